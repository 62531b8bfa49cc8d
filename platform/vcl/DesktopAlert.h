#pragma once
// A desktop alert: a small window at the screen's lower right corner with an icon, a header, a
// message and its own close button; it closes itself after its time (if it has one) and deletes itself
// on close. It grows to show its whole message, a long path wrapped where it must be.
#include "platform/vcl/Ui.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace vcl {

class DesktopAlert : public QWidget {
public:
    DesktopAlert(AlertKind kind, std::function<void(AlertKind)> onMessageClick);
    // Shows (or re-shows) the alert with these texts for durationMs; 0: until it is closed.
    void present(const QString& header, const QString& message, int durationMs);
    bool closesItself() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitMessage();
    void placeAtCorner();

    AlertKind kind_;
    std::function<void(AlertKind)> onMessageClick_;
    QLabel* header_;
    QLabel* message_;
    QTimer timer_;
};

}  // namespace vcl
