/*
 * Builds the link-like controls: a label with a pointing-hand cursor, and a flat, blue, underlined
 * button.
 */
#include "views/ZuMouseControls.h"

#include <QPushButton>

TZuLinkLabel::TZuLinkLabel(QWidget* Parent) : TZuMouseNotifying<QLabel>(Parent)
{
    setCursor(Qt::PointingHandCursor);
    // Plain text, so that any markup in a caption is shown as written.
    setTextFormat(Qt::PlainText);
}

QPushButton* NewLinkButton(const QString& Text, const QIcon& Icon, QWidget* Parent)
{
    auto* link = new QPushButton(Text, Parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; color: #1a5fb4; text-decoration: underline; }"));
    link->setIcon(Icon);
    return link;
}
