#include "views/ZuMouseControls.h"

TZuLinkLabel::TZuLinkLabel(QWidget* Parent) : TZuMouseNotifying<QLabel>(Parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
}
