/*
 * Shows a document's tags as chips on a white panel and keeps a pool of chip controls. SetTags
 * gives the existing chips the new tags in order, creates chips only for extra tags and hides the
 * rest. Relayout then places the visible chips left to right and wraps them into rows by the panel
 * width; it also runs on every resize. A chip click sets SelectedTagId. A press on the panel, or
 * hiding the selected chip, resets it to -1. Moving over or leaving the panel clears every chip's
 * hover flags.
 */
#include "views/TagPanelFrame.h"

#include "host/ImagesModule.h"

#include <QMouseEvent>

namespace {

constexpr int kCloseImage = 30;

}  // namespace

TfraTagPanel::TfraTagPanel(QWidget* Owner) : QWidget(Owner)
{
    setObjectName(QStringLiteral("fraTagPanel"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without mouse tracking, mouseMoveEvent would only arrive with a button held, and hover would
    // not clear as the pointer goes from a chip to the bare panel.
    setMouseTracking(true);
}

void TfraTagPanel::SetTags(const TZuTagArray& Tags, bool Relayout)
{
    for (int i = 0; i < Tags.size(); ++i) {
        // A pooled chip takes the tag at the same position and is shown again if an earlier,
        // shorter tag list hid it.
        if (i < Chips.size()) {
            Chips[i]->SetTagId(Tags[i].TagId);
            Chips[i]->SetTagName(Tags[i].TagName);
            Chips[i]->show();
            continue;
        }
        // The panel is the chip's parent, so Qt frees it. The close lambda tests
        // OnCloseButtonClick at click time, so the handler can be set after the chips exist.
        // Clicks go through ChipClick, which records the selection.
        auto* chip = new TZuTagControl(
            this, [this](TZuTagControl* s, int id, const QString& name) { ChipClick(s, id, name); },
            [this](TZuTagControl* s, int id, const QString& name) {
                if (OnCloseButtonClick)
                    OnCloseButtonClick(s, id, name);
            },
            kCloseImage, &dmImages()->lstCommon, Tags[i].TagName, Tags[i].TagId);
        // Tab reaches the chips in their order, right after the control before the panel.
        if (QWidget* before = Chips.isEmpty() ? TabBefore : Chips.last())
            QWidget::setTabOrder(before, chip);
        chip->show();
        Chips.append(chip);
    }
    // Surplus chips are hidden from the end back to Tags.size(); for example, with 5 chips and 3
    // tags, chips 4 and 3 are hidden. If the hidden chip carried the selected tag, the selection
    // goes to -1.
    for (int i = int(Chips.size()) - 1; i >= int(Tags.size()); --i) {
        Chips[i]->hide();
        if (Chips[i]->TagId() == SelectedTagId)
            SelectedTagId = -1;
    }
    if (Relayout)
        this->Relayout();
}

void TfraTagPanel::Relayout()
{
    int x = HorzGap;
    int y = VertGap;
    const TZuTagControl* previous = nullptr;
    for (TZuTagControl* chip : Chips) {
        if (chip->isHidden())
            continue;
        // A chip wraps only if it would pass the right edge and it is not the very first visible
        // chip; a chip wider than the panel still sits alone on its row. Example: width 100, chips
        // 40 wide: x=5, then 50 (50+40+5=95 fits), then 95+45>100 wraps to x=5 one row down.
        if (previous && x + chip->width() + HorzGap > width()) {
            x = HorzGap;
            // The row step uses the height of the chip just placed, which is the last one on the
            // row.
            y += previous->height() + VertGap;
        }
        chip->move(x, y);
        x += chip->width() + HorzGap;
        previous = chip;
    }
}

int TfraTagPanel::ContentHeight() const
{
    int bottom = 0;
    for (const TZuTagControl* chip : Chips)
        if (!chip->isHidden())
            bottom = std::max(bottom, chip->geometry().bottom() + 1);
    return bottom + VertGap;
}

void TfraTagPanel::Clear()
{
    SelectedTagId = -1;
    // Deleting a QWidget also removes it from the panel. TabBefore and the handlers stay as they
    // are.
    while (!Chips.isEmpty())
        delete Chips.takeLast();
}

void TfraTagPanel::ClearHover()
{
    for (TZuTagControl* chip : Chips) {
        chip->SetIsHovering(false);
        chip->SetIsHoveringCloseButton(false);
    }
}

void TfraTagPanel::ChipClick(TZuTagControl* Sender, int aTagId, const QString& aTagName)
{
    SelectedTagId = aTagId;
    if (OnTagClick)
        OnTagClick(Sender, aTagId, aTagName);
}

void TfraTagPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TfraTagPanel::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Only presses that reach the panel itself deselect; the base class runs first.
    SelectedTagId = -1;
}

void TfraTagPanel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    ClearHover();
}

void TfraTagPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    ClearHover();
}
