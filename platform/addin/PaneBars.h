#pragma once
// The two small widgets at a docked pane's inner edge: the bar a collapsed or minimised pane shrinks
// to, and the splitter handle that resizes it.
#include "platform/addin/TaskPaneTypes.h"

#include <QWidget>

namespace adx {

// Hidden state: a thin bar. Minimised: a wider bar that shows the caption. A click brings the pane back.
class CollapsedBar : public QWidget {
    Q_OBJECT
public:
    explicit CollapsedBar(QWidget* parent = nullptr);
    void setLook(PanePosition side, RegionState state, const QString& caption);
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PanePosition side_ = PanePosition::Left;
    RegionState state_ = RegionState::Hidden;
    QString caption_;
};

// Dragging resizes the pane; a click without a drag is reported as a click.
class SplitterHandle : public QWidget {
    Q_OBJECT
public:
    explicit SplitterHandle(QWidget* parent = nullptr);
    void setSide(PanePosition side);
    QSize sizeHint() const override;

signals:
    void dragged(int delta);  // growth of the pane in pixels
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PanePosition side_ = PanePosition::Left;
    QPoint last_;
    bool moved_ = false;
};

}  // namespace adx
