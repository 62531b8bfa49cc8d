#pragma once
// The add-in module connected to a word processor with real windows, as the plug-in runs it, with a
// project manager form of the test's own in every left pane: it opens, creates and closes project
// files through its own TDocsDb, keeps its window's document as the project's working document (as
// the Word editor does), and records the messages it is posted.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "host/AdxPaneInstancMgrU.h"
#include "host/KestrovaPaneClassesU.h"
#include "host/Kestrova_IMPL.h"
#include "host/PanPrjMgrU.h"
#include "host/PaneFormsU.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/addin/TaskPaneItem.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/vcl/Messages.h"
#include "platform/wordui/WordAppFixture.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace testutil {

class TestPrjMgrForm : public QWidget, public IPrjMgrForm, public IPrjMgrFormSteps, public TZuNullProjectObserver {
public:
    explicit TestPrjMgrForm(QStringList& log) : log_(log) { setWindowTitle("Project Manager"); }
    ~TestPrjMgrForm() override { Drop(); }

    bool OpenProject(const QString& FileName, bool) override
    {
        if (!db_.Open(FileName, false))
            return false;
        Start(FileName);
        if (!ZuApp()->ProjectOperator()->LoadProject(this, project_.get()))
            return false;
        ZuApp()->ProjectOperator()->NotifyProjectLoaded(this, project_.get());
        TakeWorkingDoc();
        return true;
    }
    bool NewProject(const QString& FileName) override
    {
        if (!db_.CreateNewDb(FileName))
            return false;
        Start(FileName);
        project_->CreateDefaultFolders();
        const bool saved = ZuApp()->ProjectOperator()->SaveNewProject(this, project_.get(), &db_);
        TakeWorkingDoc();
        return saved;
    }
    IZuProjectObserver* GetObserver() override { return this; }
    TZuProject* GetProject() override { return project_.get(); }

    void ShowWindow() override {}
    void FocusTree(bool) override { log_ << "FocusTree"; }
    void PaneEntered() override {}
    void PaneExited() override {}
    void SaveProject() override { log_ << "SaveProject"; }

    void AfterProjectClosed(TZuProject* Project, bool Reopening) override
    {
        if (!Reopening && Project == project_.get())
            Drop();
    }

protected:
    bool event(QEvent* e) override
    {
        vcl::TMessage* m = vcl::AsMessage(e);
        if (!m)
            return QWidget::event(e);
        if (m->Msg == vcl::WM_USER + 2)
            log_ << "NextDoc";
        else if (m->Msg == vcl::WM_USER + 3)
            log_ << "PrevDoc";
        else if (m->Msg == vcl::WM_USER + 5)
            CloseForWord();
        return true;
    }

private:
    void Start(const QString& FileName)
    {
        project_ = std::make_unique<TZuProject>(FileName, &db_);
        ZuApp()->RegisterProjectObservers(project_.get());
    }
    // The window's document becomes the working document, saved under its name.
    void TakeWorkingDoc()
    {
        workingDoc_ = project_->GetWorkingDocFileName();
        AddInModule->wordApp()->activeDocument()->saveAs(workingDoc_);
    }
    // Word is closing the working document: the project closes, then the document.
    void CloseForWord()
    {
        log_ << "CloseForWord";
        if (project_ && ZuApp()->ProjectOperator()->CloseProject(this, this, nullptr, project_.get(), true, false))
            AddInModule->CloseWordDocument(workingDoc_);
    }
    void Drop()
    {
        project_.reset();
        db_.Close();
    }

    QStringList& log_;
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
    QString workingDoc_;
};

class KestrovaWorld : public WordAppFixture {
protected:
    void SetUp() override
    {
        module = std::make_unique<TAddInModule>();
        module->create();
        module->initialize(&app_);
        PaneForms().CreatePrjMgrForm.Register([this](QWidget*) { return new TestPrjMgrForm(log); });
    }
    void TearDown() override
    {
        module->finalize();
        module->destroy();
        module.reset();
        PaneForms().CreatePrjMgrForm.Register(nullptr);
        PaneInstanceMgr()->Reset();
        vcl::DrainPostedMessages();
    }

    // A project made in a new window, as "Create A Project" does.
    TZuProject* NewProjectInNewWindow(const QString& name)
    {
        const QString file = folder.file(name);
        EXPECT_TRUE(ZuApp()->RunInNewWordWindow([&](IPrjMgrForm& form) { return form.NewProject(file); }));
        return ZuApp()->ActiveProject();
    }
    adx::TaskPaneItem* item(int index) { return module->PanesMgr->item(index); }

    TestFolder folder;
    QStringList log;
    TKestrovaPaneClasses paneClasses;
    std::unique_ptr<TAddInModule> module;
};

}  // namespace testutil
