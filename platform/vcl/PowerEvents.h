#pragma once
// The system's suspend and resume: logind's PrepareForSleep signal on the system bus, when there is
// one. Tests (and systems without logind) raise the same signals through the public calls.
#include <QObject>

namespace vcl {

class PowerEvents : public QObject {
    Q_OBJECT
public:
    explicit PowerEvents(QObject* parent = nullptr);
    // True when the system bus delivers logind's notices to this object.
    bool listening() const { return listening_; }

    void notifySuspend() { emit suspending(); }
    void notifyResume() { emit resumed(); }

signals:
    void suspending();
    void resumed();

private slots:
    void prepareForSleep(bool start);

private:
    bool listening_ = false;
};

}  // namespace vcl
