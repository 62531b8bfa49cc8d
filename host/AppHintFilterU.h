#pragma once
// Control hints of the add-in's own widgets (those in its task panes and on the editor cover) come up
// after a short pause and are shown as a balloon instead of a plain tooltip, for 6 s or until the
// mouse leaves the control. The word processor's own widgets keep their tooltips and their timing.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class TZuAppHintFilter : public QObject {
public:
    static constexpr int PauseMs = 200;
    static constexpr int HideMs = 6000;
    // The balloon of control hints: one of its own, so that hints never hide a balloon shown on purpose.
    static constexpr int BalloonSlot = 2;

    // Watches every widget of the application while it lives, and times the add-in's hints.
    explicit TZuAppHintFilter(QObject* Parent = nullptr);
    ~TZuAppHintFilter() override;

    // Hides the hint it shows, so that the next control hint starts afresh.
    void Reset();
    // True for a widget inside one of the add-in's panes or on the editor cover.
    static bool IsAddInWidget(const QWidget* Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void InstallHintPause();
    void RemoveHintPause();

    QPointer<QWidget> hinted_;  // the control whose hint the balloon shows
    QString styleName_;         // the application style the hint pause wraps; empty when not installed
};
