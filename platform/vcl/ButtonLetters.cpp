/*
 * Gives each caption in a button list a keyboard accelerator. Letters already marked with '&' are
 * reserved first, then each unmarked caption takes its first letter not yet taken, compared in
 * lower case. Example: "OK", "Cancel" and "&Close" reserve c, then give "&OK" and "C&ancel".
 */
#include "platform/vcl/ButtonLetters.h"

#include <QAbstractButton>

namespace vcl {

void GiveAccelerators(const QList<QAbstractButton*>& Buttons)
{
    QString taken;
    for (const QAbstractButton* button : Buttons)
        if (const int at = button->text().indexOf(u'&'); at >= 0 && at + 1 < button->text().size())
            taken += button->text().at(at + 1).toLower();
    for (QAbstractButton* button : Buttons) {
        const QString text = button->text();
        if (text.contains(u'&'))
            continue;
        for (int i = 0; i < text.size(); ++i)
            if (text.at(i).isLetter() && !taken.contains(text.at(i).toLower())) {
                taken += text.at(i).toLower();
                button->setText(text.left(i) + u'&' + text.mid(i));
                break;
            }
    }
}

}  // namespace vcl
