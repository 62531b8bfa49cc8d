#pragma once
// A balloon hint: a rounded box with a header, an optional icon and a text, pointing at a widget or a
// screen rectangle; a click or its time closes it, and it deletes itself on close. It may grow from its
// centre as it appears.
#include "platform/vcl/Ui.h"

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace vcl {

class BalloonHint : public QWidget {
public:
    BalloonHint();
    void present(const Balloon& balloon);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize contentSize() const;
    void placeAt(const QRect& target, BalloonPosition position);
    void growFromCentre(int durationMs);
    void showPart(double part);

    Balloon balloon_;
    QTimer timer_;
    QPointer<QVariantAnimation> growth_;
};

}  // namespace vcl
