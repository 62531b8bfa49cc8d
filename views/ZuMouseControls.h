#pragma once
// A link label, a page control and a panel that tell when the pointer enters and leaves them.
#include <QIcon>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <functional>

using TZuMouseEvent = std::function<void(QWidget* Sender)>;

// Fires the two events from a control's enter and leave handling.
template <typename Base>
class TZuMouseNotifying : public Base {
public:
    using Base::Base;
    TZuMouseEvent OnMouseEnter;
    TZuMouseEvent OnMouseLeave;

protected:
    void enterEvent(QEnterEvent* event) override
    {
        Base::enterEvent(event);
        if (OnMouseEnter)
            OnMouseEnter(this);
    }
    void leaveEvent(QEvent* event) override
    {
        Base::leaveEvent(event);
        if (OnMouseLeave)
            OnMouseLeave(this);
    }
};

// Shows its image with the text beside it, as a link.
class TZuLinkLabel : public TZuMouseNotifying<QLabel> {
public:
    explicit TZuLinkLabel(QWidget* Parent = nullptr);
};

// A flat button that looks like a link (blue, underlined), with Icon before the text when it has one.
class QPushButton;
QPushButton* NewLinkButton(const QString& Text, const QIcon& Icon, QWidget* Parent);

class TZuPageControl : public TZuMouseNotifying<QTabWidget> {
public:
    using TZuMouseNotifying::TZuMouseNotifying;
};

class TZuPanel : public TZuMouseNotifying<QWidget> {
public:
    using TZuMouseNotifying::TZuMouseNotifying;
};
