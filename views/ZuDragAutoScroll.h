#pragma once
// Scrolls a scroll area while something dragged over it is held near one of its edges, so a place
// that is not in view can still be reached: the drag sends no events while the pointer rests, so
// a timer goes on scrolling until the pointer leaves the edge band or the drag ends.
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

class QAbstractScrollArea;

class TZuDragAutoScroll : public QObject {
    Q_OBJECT
public:
    static constexpr int Interval = 50;  // milliseconds between two steps
    static constexpr int Margin = 20;    // the edge band, in pixels of the viewport

    explicit TZuDragAutoScroll(QAbstractScrollArea* Area);

    // The pointer is at Pos (viewport coordinates): scrolling starts in the edge band and stops outside it.
    void Track(const QPoint& Pos);
    void Stop();
    bool Active() const { return timer_.isActive(); }
    QPoint LastPos() const { return pos_; }
    // After each step that moved the view, with the pointer still at LastPos.
    std::function<void()> OnScrolled;

private:
    QPoint Direction() const;
    void Step();

    QAbstractScrollArea* area_;  // the owner
    QTimer timer_;
    QPoint pos_;
};
