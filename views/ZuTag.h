#pragma once
// One tag as a coloured chip: its name and a close link that removes the tag. The chip darkens
// while the pointer is over its body; the close link darkens while the pointer is over it. The chip
// takes the focus by Tab, framed while it has it, and Enter, Space or the menu key does what a click
// does.
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class TPngImageList;
class TZuTagControl;

using TZuTagEvent = std::function<void(TZuTagControl* Sender, int aTagId, const QString& aTagName)>;

class TZuTagControl : public QWidget {
public:
    // Owner is also the parent.
    TZuTagControl(QWidget* AOwner, TZuTagEvent OnTagClick, TZuTagEvent OnCloseButtonClick, int CloseImageIndex,
                  const TPngImageList* Images, const QString& TagName, int TagId);

    int TagId() const { return tagId_; }
    void SetTagId(int Value) { tagId_ = Value; }
    QString TagName() const { return tagName_; }
    void SetTagName(const QString& Value);

    bool IsHovering() const { return hovering_; }
    void SetIsHovering(bool Value);
    bool IsHoveringCloseButton() const { return hoveringClose_; }
    void SetIsHoveringCloseButton(bool Value);

    TZuTagEvent OnTagClick;
    TZuTagEvent OnCloseButtonClick;

    QLabel* CloseLink() const { return closeLink_; }
    QColor FillColor() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fire(const TZuTagEvent& handler);
    void UpdateCloseLinkColor();
    void FitToName();

    int tagId_ = -1;
    QString tagName_;
    bool hovering_ = false;
    bool hoveringClose_ = false;
    QLabel* closeLink_;  // owned through the Qt parent
};
