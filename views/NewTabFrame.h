#pragma once
// One tile of the start page: a picture, a title and a description on a panel that lights up while
// the mouse is over it or it has the focus; a click anywhere on it, or Enter or Space, runs OnClick.
#include "views/ZuMouseControls.h"

#include <QFrame>

#include <functional>

class TfraNewTab : public QFrame {
    Q_OBJECT
public:
    static constexpr int BodyColor = 0xE9E9E9;
    static constexpr int HotBodyColor = 0xF1F1F1;
    static constexpr int BorderColor = 0xD4D4D4;

    TfraNewTab(const QString& Title, const QString& Description, const QPixmap& Image, QWidget* Parent = nullptr);

    TZuPanel* Body;
    TZuLinkLabel* Image;
    TZuLinkLabel* Title;
    QLabel* Description;
    std::function<void()> OnClick;

    bool IsHot() const { return hot_; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void SetHot(bool Hot);
    bool hot_ = false;
};
