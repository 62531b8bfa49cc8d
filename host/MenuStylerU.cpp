/*
 * Recolours the menu's window and base palette roles and swaps its font family, keeping the font's
 * size and style.
 */
#include "host/MenuStylerU.h"

#include <QWidget>
#include <QPalette>

void TZuMenuStyler::Apply(QWidget& Menu) const
{
    QPalette palette = Menu.palette();
    palette.setColor(QPalette::Window, MenuBackground);
    palette.setColor(QPalette::Base, MenuBackground);
    Menu.setPalette(palette);
    QFont font = Menu.font();
    font.setFamily(FontName);
    Menu.setFont(font);
}
