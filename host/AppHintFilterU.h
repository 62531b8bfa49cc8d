#pragma once
// Control hints of the add-in's own widgets (those in its task panes and on the editor cover) shown
// as the first balloon hint instead of a plain tooltip, for 6 s or until the mouse leaves the control.
// The word processor's own widgets keep their tooltips.
#include <QObject>
#include <QPointer>
#include <QWidget>

class TZuAppHintFilter : public QObject {
public:
    static constexpr int HideMs = 6000;

    // Watches every widget of the application while it lives.
    explicit TZuAppHintFilter(QObject* Parent = nullptr);
    ~TZuAppHintFilter() override;

    // Hides the hint it shows, so that the next control hint starts afresh.
    void Reset();
    // True for a widget inside one of the add-in's panes or on the editor cover.
    static bool IsAddInWidget(const QWidget* Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QPointer<QWidget> hinted_;   // the control whose hint the balloon shows
};
