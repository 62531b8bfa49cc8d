#pragma once
// The tags of a document as chips laid out in rows. Chips are a pool: new tags reuse existing chips,
// chips beyond the current tags are hidden, not freed.
#include "model/ZuDocU.h"
#include "views/ZuTag.h"

#include <QList>
#include <QWidget>

class TfraTagPanel : public QWidget {
public:
    explicit TfraTagPanel(QWidget* Owner = nullptr);

    int SelectedTagId = -1;  // the tag of the chip clicked last, -1 for none
    TZuTagEvent OnTagClick;
    TZuTagEvent OnCloseButtonClick;
    static constexpr int HorzGap = 5;
    static constexpr int VertGap = 5;
    QList<TZuTagControl*> Chips;   // display order; owned through the Qt parent
    QWidget* TabBefore = nullptr;  // the control Tab leaves for the first chip

    void SetTags(const TZuTagArray& Tags, bool Relayout);
    void Relayout();
    void Clear();
    void ClearHover();
    // The height the visible chips take, for the section that holds the panel.
    int ContentHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ChipClick(TZuTagControl* Sender, int aTagId, const QString& aTagName);
};
