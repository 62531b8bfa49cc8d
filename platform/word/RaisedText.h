#pragma once
// Text raised above or lowered below the baseline by some points (RaisedProperty), as files keep
// it; the layout shows it through Qt's baseline offset, a share of the font's size.
#include <QTextCharFormat>

namespace word {

double RaisedPoints(const QTextCharFormat& format);
// 0 puts the text back on the baseline.
void SetRaised(QTextCharFormat& format, double points);

}  // namespace word
