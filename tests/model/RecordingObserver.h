/*
 * Turns every IZuProjectObserver notice into one entry in a list owned by the test, so several
 * observers sharing that list record the order in which the project notified them. Each notice is
 * logged before anything else happens. The hook runs inside Log, right after the entry is added,
 * so it sees the triggering notice already in the log. BeforeProjectClose and BeforeDocRemove copy
 * the fixture's cancel flag into the caller's reference only after logging. GetActive always
 * answers false and SetActive ignores its argument.
 */
#pragma once
// A project observer for tests: writes every notice with its arguments into a shared log
// ("name:Notice(args)", nodes by title) and can run a hook or object when asked.
#include "model/ZuProjectU.h"

#include <QStringList>

#include <functional>

namespace testutil {

class RecordingObserver : public IZuProjectObserver {
public:
    // The log is held by reference, so it must outlive the observer.
    RecordingObserver(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}

    bool cancelClose = false;                         // answer to BeforeProjectClose
    bool cancelRemove = false;                        // answer to BeforeDocRemove
    std::function<void(const QString& notice)> hook;  // runs after each notice is logged

    void AfterProjectLoaded(TZuProject*) override { Log("AfterProjectLoaded"); }
    void AfterDocTrashed(TZuDoc* Doc) override { Log("AfterDocTrashed", {T(Doc)}); }
    void AfterProjectSelectionChanged(TZuProject*) override { Log("AfterProjectSelectionChanged"); }
    void AfterDocMoved(TZuDoc* Doc, TZuDoc* NewParent, TZuDoc* OldParent, TZuDoc* InsertAfter,
                       TZuDoc* OldPrevSibling) override
    {
        Log("AfterDocMoved", {T(Doc), T(NewParent), T(OldParent), T(InsertAfter), T(OldPrevSibling)});
    }
    void AfterNewDocInserted(TZuDoc* Doc) override { Log("AfterNewDocInserted", {T(Doc)}); }
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override
    {
        // Source and Mask are logged as plain numbers.
        Log("AfterDocSelected", {T(Doc), QString::number(Source)});
    }
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override
    {
        Log("AfterDocPropsChanged", {T(Doc), QString::number(Mask)});
    }
    void AfterDocAddedToInbox(TZuProject*) override { Log("AfterDocAddedToInbox"); }
    void AfterProjectClosed(TZuProject*, bool Reopening) override { Log("AfterProjectClosed", {B(Reopening)}); }
    void AfterProjectCreated(TZuProject*) override { Log("AfterProjectCreated"); }
    void ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info) override
    {
        // Only the hit's start offset is logged, not its length.
        Log("ShowSearchResult", {T(Doc), QString::number(Info.Start)});
    }
    void BeforeProjectClose(bool& Cancel) override
    {
        Log("BeforeProjectClose");
        // Cancel is read after Log has run the hook, so a hook can set cancelClose and change the
        // answer to this very notice.
        Cancel = cancelClose;
    }
    void BeforeDocRemove(TZuDoc* Doc, bool& Cancel) override
    {
        Log("BeforeDocRemove", {T(Doc)});
        Cancel = cancelRemove;
    }
    void BeforeSavingToDb(bool Closing) override { Log("BeforeSavingToDb", {B(Closing)}); }
    bool GetActive() override { return false; }
    void AfterSearchTextChanged(TZuProject*, const QString& Text) override { Log("AfterSearchTextChanged", {Text}); }
    QString GetObserverName() override { return name_; }
    void AfterAttached(TZuProject*) override { Log("AfterAttached"); }
    void AfterDetached(TZuProject*) override { Log("AfterDetached"); }
    void SetActive(bool) override {}

private:
    // A null document pointer is logged as 'nil' instead of a title.
    static QString T(const TZuDoc* doc) { return doc ? doc->Title : QStringLiteral("nil"); }
    static QString B(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    void Log(const QString& notice, const QStringList& args = {})
    {
        // For example, observer 'A' getting AfterDocMoved for 'Ch1' into 'Part', with null old
        // parent and neighbours, logs 'A:AfterDocMoved(Ch1,Part,nil,nil,nil)'.
        log_ << name_ + ":" + notice + "(" + args.join(u',') + ")";
        if (hook)
            hook(notice);
    }

    QString name_;
    QStringList& log_;
};

}  // namespace testutil
