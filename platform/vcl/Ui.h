#pragma once
// One seam for everything modal or floating: message boxes, questions, input boxes, file and folder
// dialogs, modal forms, desktop alerts and balloon hints. Code never calls QMessageBox, QFileDialog
// or QDialog::exec itself: it calls GetUi(). The application runs QtUi; tests install a ScriptedUi
// that records every call and answers from a queue.
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;

namespace vcl {

// Modal results and message-box answers keep the Windows numbers that stored code compares with.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

enum class MsgIcon { None, Information, Warning, Error, Question };
// SaveSaveAsCancel: "Save" answers mrYes, "Save As..." mrNo, "Cancel" mrCancel.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveSaveAsCancel };

// An open or save dialog. The filter is written "Name|pattern|Name|pattern" (patterns separated by
// ";"); filterIndex is 1-based. On acceptance fileName, files and filterIndex hold the choice.
struct FileDialog {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString fileName;    // proposed name in, chosen name out
    QStringList files;   // every chosen name (several only with multiSelect)
    QString defaultExt;  // without the dot; added when the chosen name has no extension
    bool overwritePrompt = false;
    bool multiSelect = false;
};

enum class AlertKind { Information, Warning, Error };
constexpr int kAlertDurationMs = 5000;
// How long an alert stays: its time, or until the writer closes it (a message they must be able to read
// to the end, such as where a file was put).
enum class AlertStay { ItsTime, UntilClosed };

enum class BalloonPosition { Auto, LeftUp, LeftDown, RightUp, RightDown };

// A balloon hint points at a widget or, without one, at a rectangle in screen coordinates. Slots
// are independent balloons: showing one replaces what its slot showed.
struct Balloon {
    int slot = 0;
    QString header;
    QString text;
    QPointer<QWidget> anchor;
    QRect screenRect;
    QIcon icon;
    BalloonPosition position = BalloonPosition::Auto;
    int durationMs = 5000;
    int animationMs = 0;  // the balloon grows from its centre over this time; 0 shows it at once
};

class Ui {
public:
    virtual ~Ui() = default;

    // Message boxes have no owner window; the texts are shown as they are, as plain text.
    virtual ModalResult messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) = 0;
    // True when confirmed; value holds the proposed text in and the entered text out.
    virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    virtual bool openFileDialog(FileDialog& dialog) = 0;
    virtual bool saveFileDialog(FileDialog& dialog) = 0;
    // True when chosen; folder holds the start folder in and the chosen folder out.
    virtual bool selectFolder(const QString& caption, QString& folder) = 0;
    // Shows the form modally and returns its modal result (a rejected dialog gives mrCancel).
    virtual int execModal(QDialog& form) = 0;

    // Desktop alerts: one per kind, shown whole for kAlertDurationMs or until closed, each with its own
    // close button.
    virtual void showAlert(AlertKind kind, const QString& title, const QString& text,
                           AlertStay stay = AlertStay::ItsTime) = 0;
    virtual void closeAlert(AlertKind kind) = 0;
    virtual bool isAlertShown(AlertKind kind) const = 0;

    virtual void showBalloon(const Balloon& balloon) = 0;
    virtual void hideBalloon(int slot) = 0;
    virtual bool isBalloonShown(int slot) const = 0;

    // A click on an alert's message goes to one handler, set by whoever owns the alerts.
    void setAlertClickHandler(std::function<void(AlertKind)> handler) { alertClick_ = std::move(handler); }
    void alertMessageClicked(AlertKind kind)
    {
        if (alertClick_)
            alertClick_(kind);
    }

    // The boxes the system uses everywhere, captioned with the application title.
    void showInfo(const QString& text);
    void showWarning(const QString& text);
    void showError(const QString& text);
    bool confirm(const QString& text);                // warning icon, OK and Cancel: true on OK
    bool askYesNo(const QString& text);               // question icon: true on Yes
    ModalResult askYesNoCancel(const QString& text);  // question icon: mrYes, mrNo or mrCancel

private:
    std::function<void(AlertKind)> alertClick_;
};

// The caption of message boxes and the default header of alerts: the application's display name.
QString ApplicationTitle();

Ui& GetUi();
// Installs ui for every later GetUi(); nullptr goes back to the Qt dialogs. The caller keeps ownership.
void SetUi(Ui* ui);

}  // namespace vcl
