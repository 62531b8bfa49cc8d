#pragma once
// Every button of a dialog answers to a letter: the standard buttons ("OK", "Cancel", "Close") come
// without one on some desktops.
#include <QList>

class QAbstractButton;

namespace vcl {

// Each button without an accelerator gets the first letter of its caption that no other button of
// the list has.
void GiveAccelerators(const QList<QAbstractButton*>& Buttons);

}  // namespace vcl
