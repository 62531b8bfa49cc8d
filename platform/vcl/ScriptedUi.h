#pragma once
// The Ui of tests: records every call (kind, caption, text, buttons) and answers from a queue.
// Calls that offer a choice (OK/Cancel, Yes/No, input, file and folder dialogs, modal forms) take
// the next queued answer; plain OK boxes, alerts and balloons take none. A choice with no answer
// queued, or with an answer of the wrong sort, is reported to the missing-answer handler and then
// answered "cancel"; the shared test main turns that report into a test failure.
#include "platform/vcl/Ui.h"

#include <QString>

#include <deque>
#include <functional>
#include <set>
#include <vector>

namespace vcl {

struct UiCall {
    enum Kind {
        MessageBox,
        InputQuery,
        OpenFile,
        SaveFile,
        SelectFolder,
        Modal,
        Alert,
        CloseAlert,
        ShowBalloon,
        HideBalloon
    };
    Kind kind = MessageBox;
    QString caption;  // box caption, dialog title, alert or balloon header, form title
    QString text;     // box text, input prompt, alert or balloon text, form object name
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    AlertKind alert = AlertKind::Information;
    AlertStay alertStay = AlertStay::ItsTime;
    int slot = 0;    // balloon slot
    QString detail;  // file dialog filter and proposed name, folder start, input's proposed value
};

// One line describing a call, for failure messages.
QString Describe(const UiCall& call);

class ScriptedUi : public Ui {
public:
    using FormScript = std::function<int(QDialog&)>;

    // Queued answers, taken in order by the calls that offer a choice.
    void answer(int result);                                        // a box's button or a form's modal result
    void answerText(const QString& text);                           // input box or folder: confirmed with text
    void answerFile(const QString& fileName, int filterIndex = 0);  // file dialog; 0 keeps the caller's index
    void answerFiles(const QStringList& fileNames);                 // open dialog with several files
    void answerCancel();                                            // any choice: cancelled
    void answerForm(FormScript script);                             // a modal form: acts on it, returns its result
    void answerRun();                                               // a modal form: really shown until it closes

    const std::vector<UiCall>& calls() const { return calls_; }
    const UiCall& lastCall() const;  // fails loudly when nothing was called
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    void reset();  // forgets calls, answers and shown windows

    void setMissingAnswerHandler(std::function<void(const QString&)> handler) { onMissing_ = std::move(handler); }

    ModalResult messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
    bool openFileDialog(FileDialog& dialog) override;
    bool saveFileDialog(FileDialog& dialog) override;
    bool selectFolder(const QString& caption, QString& folder) override;
    int execModal(QDialog& form) override;

    void showAlert(AlertKind kind, const QString& title, const QString& text,
                   AlertStay stay = AlertStay::ItsTime) override;
    void closeAlert(AlertKind kind) override;
    bool isAlertShown(AlertKind kind) const override { return alerts_.count(kind) != 0; }

    void showBalloon(const Balloon& balloon) override;
    void hideBalloon(int slot) override;
    bool isBalloonShown(int slot) const override { return balloons_.count(slot) != 0; }

private:
    struct Answer {
        enum Sort { Result, Text, Files, Cancel, Form, Run } sort = Cancel;
        int result = mrCancel;
        QStringList texts;
        int filterIndex = 0;
        FormScript script;
    };

    // The next answer for call when it is one of the allowed sorts, else a Cancel after a report.
    Answer take(const UiCall& call, std::initializer_list<Answer::Sort> allowed);
    bool fileDialog(FileDialog& dialog, UiCall::Kind kind);
    int runForm(QDialog& form);
    void report(const QString& problem);

    std::vector<UiCall> calls_;
    std::deque<Answer> answers_;
    std::set<AlertKind> alerts_;
    std::set<int> balloons_;
    std::function<void(const QString&)> onMissing_;
};

}  // namespace vcl
