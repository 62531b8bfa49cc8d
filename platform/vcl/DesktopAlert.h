#pragma once
// A desktop alert: a small window at the screen's lower right corner with an icon, a header, a
// message and its own close button; it closes itself after its time and deletes itself on close.
#include "platform/vcl/Ui.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace vcl {

class DesktopAlert : public QWidget {
public:
    DesktopAlert(AlertKind kind, std::function<void(AlertKind)> onMessageClick);
    // Shows (or re-shows) the alert with these texts for durationMs.
    void present(const QString& header, const QString& message, int durationMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAtCorner();

    AlertKind kind_;
    std::function<void(AlertKind)> onMessageClick_;
    QLabel* header_;
    QLabel* message_;
    QTimer timer_;
};

}  // namespace vcl
