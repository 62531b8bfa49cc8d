#pragma once
// The Ui of the running application: Qt's message boxes and dialogs, our own desktop alerts and
// balloon hints.
#include "platform/vcl/Ui.h"

#include <QPointer>

#include <map>

namespace vcl {

class DesktopAlert;
class BalloonHint;

class QtUi : public Ui {
public:
    ModalResult messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
    bool openFileDialog(FileDialog& dialog) override;
    bool saveFileDialog(FileDialog& dialog) override;
    bool selectFolder(const QString& caption, QString& folder) override;
    int execModal(QDialog& form) override;

    void showAlert(AlertKind kind, const QString& title, const QString& text,
                   AlertStay stay = AlertStay::ItsTime) override;
    void closeAlert(AlertKind kind) override;
    bool isAlertShown(AlertKind kind) const override;

    void showBalloon(const Balloon& balloon) override;
    void hideBalloon(int slot) override;
    bool isBalloonShown(int slot) const override;

private:
    // The windows delete themselves when closed; QPointer notices.
    std::map<AlertKind, QPointer<DesktopAlert>> alerts_;
    std::map<int, QPointer<BalloonHint>> balloons_;
};

}  // namespace vcl
