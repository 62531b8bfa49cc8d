#pragma once
// Icons by their freedesktop names: the desktop's icon theme's, else our own drawing of the same name.
#include <QIcon>
#include <QString>

namespace word::ui {

QIcon ThemeIcon(const QString& name);

}  // namespace word::ui
