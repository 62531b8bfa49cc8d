/*
 * Stands in for the Ui in tests: each call is recorded as a UiCall, and modal calls are answered
 * in order from a queue the test fills beforehand. take() pops the next answer and checks that its
 * sort fits the call. An empty queue or an answer that does not fit is reported through
 * onMissing_, or qCritical when none is set, and is then treated like answerCancel's answer.
 * Ok-only message boxes, alerts and balloons take no answer; the alerts and balloons shown are
 * tracked in sets.
 */
#include "platform/vcl/ScriptedUi.h"

#include "platform/vcl/Exception.h"

#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>

namespace vcl {

namespace {

constexpr int kRunWatchdogMs = 30000;

const char* KindName(UiCall::Kind kind)
{
    // Indexed by UiCall::Kind, so this list must keep that enum's order.
    static const char* const names[] = {"message box", "input box", "open dialog", "save dialog", "folder dialog",
                                        "modal form",  "alert",     "close alert", "balloon",     "hide balloon"};
    return names[kind];
}

ModalResult CancelFor(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return mrOk;
    case MsgButtons::YesNo:
        return mrNo;
    // The result of closing the box without a choice: Ok for an Ok box, No for Yes/No, and Cancel
    // otherwise.
    default:
        return mrCancel;
    }
}

UiCall MakeCall(UiCall::Kind kind, const QString& caption = QString(), const QString& text = QString())
{
    UiCall call;
    call.kind = kind;
    call.caption = caption;
    call.text = text;
    return call;
}

}  // namespace

QString Describe(const UiCall& call)
{
    // An input box with caption "Name", prompt "Who?" and detail "Bob" reads: input box "Name":
    // "Who?" [Bob].
    QString line = QString::fromLatin1(KindName(call.kind)) + QStringLiteral(" \"") + call.caption +
                   QStringLiteral("\": \"") + call.text + u'"';
    if (!call.detail.isEmpty())
        line += QStringLiteral(" [") + call.detail + u']';
    return line;
}

void ScriptedUi::answer(int result)
{
    Answer a;
    a.sort = Answer::Result;
    a.result = result;
    answers_.push_back(a);
}

void ScriptedUi::answerText(const QString& text)
{
    Answer a;
    a.sort = Answer::Text;
    a.texts = {text};
    answers_.push_back(a);
}

void ScriptedUi::answerFile(const QString& fileName, int filterIndex)
{
    Answer a;
    a.sort = Answer::Files;
    a.texts = {fileName};
    a.filterIndex = filterIndex;
    answers_.push_back(a);
}

void ScriptedUi::answerFiles(const QStringList& fileNames)
{
    Answer a;
    a.sort = Answer::Files;
    a.texts = fileNames;
    answers_.push_back(a);
}

void ScriptedUi::answerCancel() { answers_.push_back(Answer{}); }

void ScriptedUi::answerForm(FormScript script)
{
    Answer a;
    a.sort = Answer::Form;
    a.script = std::move(script);
    answers_.push_back(a);
}

void ScriptedUi::answerRun()
{
    Answer a;
    a.sort = Answer::Run;
    answers_.push_back(a);
}

const UiCall& ScriptedUi::lastCall() const
{
    if (calls_.empty())
        throw Exception(QStringLiteral("ScriptedUi: no call was made"));
    return calls_.back();
}

void ScriptedUi::reset()
{
    calls_.clear();
    answers_.clear();
    alerts_.clear();
    balloons_.clear();
}

void ScriptedUi::report(const QString& problem)
{
    if (onMissing_)
        onMissing_(problem);
    else
        qCritical("ScriptedUi: %s", qPrintable(problem));
}

ScriptedUi::Answer ScriptedUi::take(const UiCall& call, std::initializer_list<Answer::Sort> allowed)
{
    calls_.push_back(call);
    if (answers_.empty()) {
        report(QStringLiteral("no answer queued for ") + Describe(call));
        // Answer{} is what answerCancel queues, so a missing answer acts as a cancel.
        return Answer{};
    }
    Answer next = answers_.front();
    answers_.pop_front();
    // A queued cancel fits any call. An answer that does not fit is still popped and not put back.
    if (next.sort != Answer::Cancel && std::find(allowed.begin(), allowed.end(), next.sort) == allowed.end()) {
        report(QStringLiteral("the queued answer does not fit ") + Describe(call));
        return Answer{};
    }
    return next;
}

ModalResult ScriptedUi::messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    UiCall call = MakeCall(UiCall::MessageBox, caption, text);
    call.icon = icon;
    call.buttons = buttons;
    if (buttons == MsgButtons::Ok) {
        // Recorded without touching the queue, so tests queue nothing for Ok-only boxes.
        calls_.push_back(call);
        return mrOk;
    }
    const Answer a = take(call, {Answer::Result});
    // A cancel or a missing answer gives the button the box would close with, through CancelFor.
    return a.sort == Answer::Result ? static_cast<ModalResult>(a.result) : CancelFor(buttons);
}

bool ScriptedUi::inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    UiCall call = MakeCall(UiCall::InputQuery, caption, prompt);
    call.detail = value;
    const Answer a = take(call, {Answer::Text});
    if (a.sort != Answer::Text)
        return false;
    // Only answerText makes a Text answer, and it holds exactly one text.
    value = a.texts.first();
    return true;
}

bool ScriptedUi::fileDialog(FileDialog& dialog, UiCall::Kind kind)
{
    UiCall call = MakeCall(kind, dialog.title, dialog.fileName);
    call.detail = dialog.filter;
    // Text is accepted too, so answerText can supply a single file name.
    const Answer a = take(call, {Answer::Files, Answer::Text});
    if (a.sort != Answer::Files && a.sort != Answer::Text)
        return false;
    dialog.files = a.texts;
    if (!dialog.defaultExt.isEmpty()) {
        for (QString& name : dialog.files)
            if (QFileInfo(name).suffix().isEmpty())
                name += u'.' + dialog.defaultExt;
    }
    // value(0) gives an empty name when answerFiles was given an empty list.
    dialog.fileName = dialog.files.value(0);
    // An index of 0 or less keeps the dialog's own filterIndex.
    if (a.filterIndex > 0)
        dialog.filterIndex = a.filterIndex;
    return true;
}

bool ScriptedUi::openFileDialog(FileDialog& dialog) { return fileDialog(dialog, UiCall::OpenFile); }

bool ScriptedUi::saveFileDialog(FileDialog& dialog) { return fileDialog(dialog, UiCall::SaveFile); }

bool ScriptedUi::selectFolder(const QString& caption, QString& folder)
{
    UiCall call = MakeCall(UiCall::SelectFolder, caption, QString());
    call.detail = folder;
    const Answer a = take(call, {Answer::Text, Answer::Files});
    if (a.sort != Answer::Text && a.sort != Answer::Files)
        return false;
    folder = a.texts.first();
    return true;
}

int ScriptedUi::execModal(QDialog& form)
{
    // The form's object name goes in the text field, so tests can tell forms apart by name.
    const UiCall call = MakeCall(UiCall::Modal, form.windowTitle(), form.objectName());
    const Answer a = take(call, {Answer::Result, Answer::Form, Answer::Run});
    switch (a.sort) {
    case Answer::Result:
        return a.result;
    case Answer::Form:
        // The script works on the real form, and its return value is the modal result.
        return a.script(form);
    case Answer::Run:
        return runForm(form);
    default:
        return mrCancel;
    }
}

// Shows the form for real; a form that never closes is rejected after a while and reported, so that a
// test fails instead of hanging.
int ScriptedUi::runForm(QDialog& form)
{
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The timer's connection has the form as its context. On timeout, reject() ends exec with
    // Rejected.
    QObject::connect(&watchdog, &QTimer::timeout, &form, [&] {
        timedOut = true;
        form.reject();
    });
    watchdog.start(kRunWatchdogMs);
    const int result = form.exec();
    // Reported after exec returns; the result is still mrCancel, so the caller carries on as if
    // the form were cancelled.
    if (timedOut)
        report(QStringLiteral("the form did not close by itself: ") + form.objectName());
    return result == QDialog::Rejected ? mrCancel : result;
}

void ScriptedUi::showAlert(AlertKind kind, const QString& title, const QString& text, AlertStay stay)
{
    UiCall call = MakeCall(UiCall::Alert, title, text);
    call.alert = kind;
    call.alertStay = stay;
    calls_.push_back(call);
    // A set, so a kind shown twice and closed once counts as not shown.
    alerts_.insert(kind);
}

void ScriptedUi::closeAlert(AlertKind kind)
{
    UiCall call = MakeCall(UiCall::CloseAlert);
    call.alert = kind;
    calls_.push_back(call);
    alerts_.erase(kind);
}

void ScriptedUi::showBalloon(const Balloon& balloon)
{
    UiCall call = MakeCall(UiCall::ShowBalloon, balloon.header, balloon.text);
    call.slot = balloon.slot;
    // detail holds the anchor widget's object name, or is empty when there is no anchor or it was
    // already deleted.
    call.detail = balloon.anchor.isNull() ? QString() : balloon.anchor->objectName();
    calls_.push_back(call);
    balloons_.insert(balloon.slot);
}

void ScriptedUi::hideBalloon(int slot)
{
    UiCall call = MakeCall(UiCall::HideBalloon);
    call.slot = slot;
    calls_.push_back(call);
    balloons_.erase(slot);
}

}  // namespace vcl
