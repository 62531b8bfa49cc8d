/*
 * Takes an icon from the desktop theme, else the bundled SVG of that name.
 */
#include "platform/word/ui/ThemeIcon.h"

namespace word::ui {

QIcon ThemeIcon(const QString& name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

}  // namespace word::ui
