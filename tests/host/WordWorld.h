#pragma once
// A word processor with the add-in's panes around it, for tests of the controller and the global
// module: a real word::Application (windows without widgets), one project manager pane per document
// window, made when first asked for as the framework makes them, and in each pane a project manager
// form that really opens, creates and closes project files through its own TDocsDb.
#include "common/FakeAddInHost.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/RecordingObserver.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/vcl/Exception.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace testutil {

class TestPane;

// The project manager form: opens and creates projects as the real one does, minus the views.
class TestForm : public IPrjMgrForm, public RecordingObserver {
public:
    TestForm(TestPane& pane, QStringList& log) : RecordingObserver("Form", log), pane_(pane) {}
    ~TestForm() override { Drop(); }

    bool failReload = false;  // the next reload finds the file unreadable

    bool OpenProject(const QString& FileName, bool Reloading) override;
    bool NewProject(const QString& FileName) override;
    IZuProjectObserver* GetObserver() override { return this; }
    TZuProject* GetProject() override { return project_.get(); }

    void AfterProjectClosed(TZuProject* Project, bool Reopening) override
    {
        RecordingObserver::AfterProjectClosed(Project, Reopening);
        if (!Reopening && Project == project_.get())
            Drop();
    }

private:
    void Drop()
    {
        project_.reset();
        db_.Close();
    }
    bool Start(const QString& FileName);

    TestPane& pane_;
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
};

class TestPane : public IPrjMgrPane {
public:
    explicit TestPane(QStringList& log) : log_(log), form_(*this, log) {}

    IPrjMgrForm* GetPrjMgrForm() override { return &form_; }
    TestForm& form() { return form_; }
    bool IsActivePane() override { return true; }
    void AttachProject(TZuProject* Project) override { Project->AddObserver(&form_); }
    void ShowPrjMgr() override { log_ << "Pane:ShowPrjMgr"; }
    void ShowWelcome(bool Update, bool Refresh) override
    {
        log_ << QStringLiteral("Pane:ShowWelcome(%1,%2)").arg(Update).arg(Refresh);
    }
    void SetCaption(const QString& Text) override { log_ << "Pane:SetCaption(" + Text + ")"; }

private:
    QStringList& log_;
    TestForm form_;
};

inline bool TestForm::Start(const QString& FileName)
{
    project_ = std::make_unique<TZuProject>(FileName, &db_);
    ZuApp()->RegisterProjectObservers(project_.get());
    return true;
}

inline bool TestForm::OpenProject(const QString& FileName, bool Reloading)
{
    if (Reloading)
        db_.Close();
    else if (project_ && !ZuApp()->ProjectOperator()->CloseProject(this, this, nullptr, project_.get(), true, false))
        return false;
    try {
        if ((Reloading && failReload) || !db_.Open(FileName, false)) {
            db_.Close();
            return false;
        }
    } catch (const std::exception& e) {
        db_.Close();
        pane_.ShowWelcome(false, true);
        throw vcl::Exception("Failed opening project: " + FileName + "\r\nError message: " + e.what());
    }
    Start(FileName);
    if (!ZuApp()->ProjectOperator()->LoadProject(this, project_.get())) {
        Drop();
        pane_.ShowWelcome(false, true);
        throw vcl::Exception("Error loading project from file: " + FileName);
    }
    ZuApp()->ProjectOperator()->NotifyProjectLoaded(this, project_.get());
    return true;
}

inline bool TestForm::NewProject(const QString& FileName)
{
    if (project_ && !ZuApp()->ProjectOperator()->CloseProject(this, this, nullptr, project_.get(), true, false))
        return false;
    if (!db_.CreateNewDb(FileName))
        return false;
    Start(FileName);
    project_->CreateDefaultFolders();
    return ZuApp()->ProjectOperator()->SaveNewProject(this, project_.get(), &db_);
}

// The add-in module of the test: Word, the panes of its windows and the projects open in them.
class TestHost : public FakeAddInHost {
public:
    word::Application app;
    QStringList log;
    bool panesEnabled = true;  // false: new windows get no panes, as with the add-in switched off

    word::Application* WordApp() override { return &app; }
    IPrjMgrPane* GetPrjMgrPaneIntf() override
    {
        if (!HasActiveDocument())
            return nullptr;
        std::unique_ptr<TestPane>& pane = panes_[app.activeDocument().get()];
        if (!pane && panesEnabled)
            pane = std::make_unique<TestPane>(log);
        return pane.get();
    }
    bool HasActiveDocument() override { return app.activeWindow() != nullptr; }
    bool ActiveDocumentIsOnDisk() override
    {
        return HasActiveDocument() && QFileInfo(app.activeDocument()->fullName()).isFile();
    }
    TZuProject* FindOpenProject(const QString& FileName) override
    {
        word::Document* doc = WindowOf(FileName);
        return doc ? panes_[doc]->form().GetProject() : nullptr;
    }
    bool GetOpenProjects(TZuProjectList& List) override
    {
        for (auto& [doc, pane] : panes_)
            if (pane && pane->form().GetProject())
                List.Add(pane->form().GetProject());
        return !List.IsEmpty();
    }
    bool ActivateProjectWindow(const QString& FileName) override
    {
        word::Document* doc = WindowOf(FileName);
        if (doc && app.activeDocument().get() != doc)
            doc->activate();
        return doc != nullptr;
    }

    // The pane of the active window (made when missing).
    TestPane* ActivePane() { return static_cast<TestPane*>(GetPrjMgrPaneIntf()); }

private:
    // The document whose window's form holds the project file.
    word::Document* WindowOf(const QString& FileName)
    {
        for (auto& [doc, pane] : panes_)
            if (pane && pane->form().GetProject() && pane->form().GetProject()->FileName == FileName)
                return doc;
        return nullptr;
    }

    std::map<word::Document*, std::unique_ptr<TestPane>> panes_;
};

// A fresh folder, the test host connected to the controller, and no hooks registered; all undone
// when the test ends.
class WordWorld : public ::testing::Test {
public:
    TestFolder folder;
    TestHost host;

    void SetUp() override { ZuApp()->SetAddInHost(&host); }
    void TearDown() override
    {
        ZuApp()->SetAddInHost(nullptr);
        ZuApp()->Hooks = TZuFormHooks{};
    }

    // A project file made in a window of its own, which stays open.
    TZuProject* OpenNewProject(const QString& name)
    {
        const QString file = folder.file(name);
        EXPECT_TRUE(ZuApp()->RunInNewWordWindow([&](IPrjMgrForm& form) { return form.NewProject(file); }));
        return ZuApp()->ActiveProject();
    }
    // A stored project file, closed again.
    QString StoredProject(const QString& name)
    {
        TZuProject* project = OpenNewProject(name);
        const QString file = project->FileName;
        ZuApp()->ProjectOperator()->CloseProject(nullptr, host.ActivePane()->GetPrjMgrForm()->GetObserver(), nullptr,
                                                 project, true, false);
        return file;
    }
    int WordDocumentCount() { return host.app.documents().count(); }
};

}  // namespace testutil
