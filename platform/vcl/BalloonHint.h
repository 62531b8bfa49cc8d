#pragma once
// A balloon hint: a rounded box with a header, an optional icon and a text, pointing at a widget or a
// screen rectangle; a click or its time closes it, and it deletes itself on close.
#include "platform/vcl/Ui.h"

#include <QTimer>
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

    Balloon balloon_;
    QTimer timer_;
};

}  // namespace vcl
