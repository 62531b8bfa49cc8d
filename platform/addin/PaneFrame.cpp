/*
 * Docks a task pane along one side of a word-processor window: an optional header, the pane, a
 * collapsed bar and an optional splitter sit in a box that runs inward from the docked side. Side,
 * region state, shown flag, peek flag and extent are the frame's state. Each setter stores its
 * value and reruns relayout or applyState, which fix the pane's size across the docking axis and
 * pick which parts are visible. The extent starts from the settings or a default, and splitter
 * drags store it with the window placement under a name per pane class and axis.
 */
#include "platform/addin/PaneFrame.h"

#include "platform/addin/PaneBars.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/word/ui/WindowPlacement.h"
#include "platform/word/ui/WordWindow.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace adx {

namespace {

constexpr int kMinExtent = 20;

// Left and right panes default to 260 pixels wide, top and bottom panes to 120 high.
int DefaultExtent(PanePosition side) { return word::ui::IsVerticalSide(side) ? 260 : 120; }

// Under which name the user's width (or height) of a pane is remembered.
QString ExtentName(const QString& paneClass, PanePosition side)
{
    // A class "Notes" docked left is stored as "Notes/Width", and docked at the top as
    // "Notes/Height", so the two axes keep separate sizes.
    return paneClass + (word::ui::IsVerticalSide(side) ? "/Width" : "/Height");
}

int InitialExtent(const TaskPaneItemSettings& settings)
{
    // A non-positive size in the settings falls back to the default. When a placement exists, that
    // value is passed to its lookup, and the lookup's result is used.
    const int extent = settings.size > 0 ? settings.size : DefaultExtent(settings.position);
    const auto* placement = word::ui::WindowPlacement::current();
    return placement != nullptr
               ? placement->paneExtent(ExtentName(settings.taskPaneClassName, settings.position), extent)
               : extent;
}

QBoxLayout::Direction InwardDirection(PanePosition side)
{
    switch (side) {
    case PanePosition::Left:
        return QBoxLayout::LeftToRight;
    case PanePosition::Right:
        // Running right to left puts a right-docked pane at the window edge, with the bar and
        // splitter on its inner side; bottom to top does the same for the bottom side.
        return QBoxLayout::RightToLeft;
    case PanePosition::Top:
        return QBoxLayout::TopToBottom;
    case PanePosition::Bottom:
        return QBoxLayout::BottomToTop;
    }
    return QBoxLayout::LeftToRight;
}

QString SideName(PanePosition side)
{
    switch (side) {
    case PanePosition::Left:
        return PaneFrame::tr("Dock Left");
    case PanePosition::Right:
        return PaneFrame::tr("Dock Right");
    case PanePosition::Top:
        return PaneFrame::tr("Dock Top");
    case PanePosition::Bottom:
        return PaneFrame::tr("Dock Bottom");
    }
    return {};
}

void ClearFixedSize(QWidget* w)
{
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace

PaneFrame::PaneFrame(WordTaskPane* pane, const TaskPaneItemSettings& settings)
    : pane_(pane),
      settings_(settings),
      side_(settings.position),
      state_(settings.defaultRegionState),
      extent_(InitialExtent(settings))
{
    // The pane is a direct child of the frame, and the frame of the window: the pane's parent's
    // parent is the word-processor window, wherever the pane is docked.
    setObjectName("adxPaneFrame_" + settings.taskPaneClassName);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (settings.alwaysShowHeader) {
        buildHeader();
        column->addWidget(header_);
    }
    pane_->setParent(this);
    column->addWidget(pane_, 1);
    if (settings.useOfficeThemeForBackground) {
        QPalette pal = pane_->palette();
        pal.setColor(QPalette::Window, word::ui::WordWindow::themeColor());
        pane_->setPalette(pal);
        pane_->setAutoFillBackground(true);
    }
    bar_ = new CollapsedBar(this);
    connect(bar_, &CollapsedBar::clicked, this, &PaneFrame::barClicked);
    if (settings.splitter) {
        splitter_ = new SplitterHandle(this);
        connect(splitter_, &SplitterHandle::clicked, this, &PaneFrame::splitterClicked);
        connect(splitter_, &SplitterHandle::dragged, this, &PaneFrame::splitterDragged);
    }
    box_ = new QBoxLayout(InwardDirection(side_), this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(0);
    box_->addLayout(column, 1);
    box_->addWidget(bar_, 1);
    if (splitter_ != nullptr)
        box_->addWidget(splitter_);
    setCaption(settings.caption);
    relayout();
}

void PaneFrame::buildHeader()
{
    header_ = new QWidget(this);
    header_->setObjectName("adxPaneHeader");
    header_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header_, &QWidget::customContextMenuRequested, this, &PaneFrame::headerMenu);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(6, 2, 2, 2);
    caption_ = new QLabel(header_);
    auto* minimize = new QToolButton(header_);
    minimize->setObjectName("adxMinimizeButton");
    minimize->setText(QStringLiteral("\u2013"));
    minimize->setToolTip(tr("Minimise"));
    minimize->setAutoRaise(true);
    auto* close = new QToolButton(header_);
    close->setObjectName("adxCloseButton");
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(tr("Close"));
    close->setAutoRaise(true);
    row->addWidget(caption_, 1);
    row->addWidget(minimize);
    row->addWidget(close);
    connect(minimize, &QToolButton::clicked, this, [this] { pane_->setRegionState(RegionState::Minimized); });
    connect(close, &QToolButton::clicked, this, [this] { pane_->userClickedClose(); });
}

void PaneFrame::setSide(PanePosition side)
{
    side_ = side;
    box_->setDirection(InwardDirection(side));
    relayout();
}

void PaneFrame::setRegionState(RegionState state)
{
    state_ = state;
    peeking_ = false;
    applyState();
}

void PaneFrame::setShown(bool shown)
{
    shown_ = shown;
    applyState();
}

void PaneFrame::setPeeking(bool on)
{
    // Peeking is possible only while minimised; a request in any other state clears it.
    peeking_ = on && state_ == RegionState::Minimized;
    applyState();
}

void PaneFrame::setExtent(int extent)
{
    // Extents below 20 pixels are raised to 20, so a drag cannot shrink the pane away; an extent
    // of 30 dragged by -25 becomes 20.
    extent_ = qMax(kMinExtent, extent);
    relayout();
}

void PaneFrame::setCaption(const QString& caption)
{
    if (caption_ != nullptr)
        caption_->setText(caption);
    // The collapsed bar takes its text from the pane's caption when applyState updates it.
    applyState();
}

void PaneFrame::relayout()
{
    // Constraints from the previous side are cleared first, since fixing the width leaves an old
    // fixed height in place and vice versa.
    ClearFixedSize(pane_);
    ClearFixedSize(this);
    if (header_ != nullptr)
        ClearFixedSize(header_);
    if (word::ui::IsVerticalSide(side_)) {
        pane_->setFixedWidth(extent_);
        if (header_ != nullptr)
            header_->setFixedWidth(extent_);
        // The frame takes its width from the pane and stretches along the window edge; the
        // horizontal case mirrors this.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        pane_->setFixedHeight(extent_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    if (splitter_ != nullptr)
        splitter_->setSide(side_);
    applyState();
}

void PaneFrame::applyState()
{
    const bool expanded = isExpanded();
    pane_->setVisible(expanded);
    if (header_ != nullptr)
        header_->setVisible(expanded);
    bar_->setLook(side_, state_, pane_->caption());
    bar_->setVisible(!expanded);
    if (splitter_ != nullptr)
        splitter_->setVisible(expanded);
    // The frame's own visibility follows only the shown flag, while the state chooses between pane
    // and bar inside it.
    setVisible(shown_);
    // The window recomputes its layout because the frame's size hint changes with what is visible.
    if (auto* window = parentWidget())
        window->updateGeometry();
}

void PaneFrame::barClicked()
{
    // Without restoreFromMinimizedState, clicking a minimised bar only peeks at the pane and
    // activates it, and the pane stays minimised. Otherwise, including from the hidden state, the
    // pane returns to normal.
    if (state_ == RegionState::Minimized && !settings_.restoreFromMinimizedState) {
        setPeeking(true);
        pane_->activatePane();
        return;
    }
    pane_->setRegionState(RegionState::Normal);
}

void PaneFrame::splitterClicked()
{
    if (settings_.allowHiddenState)
        pane_->setRegionState(RegionState::Hidden);
}

void PaneFrame::splitterDragged(int delta)
{
    setExtent(extent_ + delta);
    // The clamped extent is stored under the same name that InitialExtent looks up for this pane
    // class and axis.
    if (auto* placement = word::ui::WindowPlacement::current())
        placement->rememberPaneExtent(ExtentName(settings_.taskPaneClassName, side_), extent_);
}

void PaneFrame::headerMenu(const QPoint& pos)
{
    QMenu menu;
    for (PanePosition side : {PanePosition::Left, PanePosition::Top, PanePosition::Right, PanePosition::Bottom}) {
        if (side == side_)
            continue;
        // An empty list of allowed positions allows every side, and the current side is never
        // offered.
        if (!settings_.allowedPositions.isEmpty() && !settings_.allowedPositions.contains(side))
            continue;
        menu.addAction(SideName(side), this, [this, side] { pane_->moveTo(side); });
    }
    if (!menu.isEmpty())
        menu.exec(header_->mapToGlobal(pos));
}

}  // namespace adx
