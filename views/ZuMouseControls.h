#pragma once
// A link label, a page control and a panel that tell when the pointer enters and leaves them.
#include "host/AppIdle.h"

#include <QIcon>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <utility>

using TZuMouseEvent = std::function<void(QWidget* Sender)>;

// Fires the two events when the mouse-idle hook tells the control the mouse entered or left it.
template <typename Base>
class TZuMouseNotifying : public Base {
public:
    template <typename... Args>
    explicit TZuMouseNotifying(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        this->setProperty(kMouseIdleControlProperty, true);
    }
    TZuMouseEvent OnMouseEnter;
    TZuMouseEvent OnMouseLeave;

protected:
    bool event(QEvent* event) override
    {
        if (const vcl::TMessage* message = vcl::AsMessage(event)) {
            const TZuMouseEvent& handler = message->Msg == CM_MOUSEENTER   ? OnMouseEnter
                                           : message->Msg == CM_MOUSELEAVE ? OnMouseLeave
                                                                           : NoHandler();
            if (handler)
                handler(this);
            return true;
        }
        return Base::event(event);
    }

private:
    static const TZuMouseEvent& NoHandler()
    {
        static const TZuMouseEvent none;
        return none;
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
