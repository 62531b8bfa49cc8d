#pragma once
// A Word window with the project views around it, for tests: a real word processor, a project
// manager pane whose form is the real TfrmPrjMgr and whose editor cover is a plain widget, the real
// tab strip as the window's strip, and a stored project file Novel.zuprj with Drafts/One (content
// "Opening line of chapter one.") and Drafts/Two (content "Second chapter.").
#include "ProbeTab.h"
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "common/WordHostDouble.h"
#include "host/word/WordHelperU.h"
#include "model/RecordingObserver.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/Messages.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "views/PrjMgrForm.h"
#include "views/PrjMgrTreeU.h"
#include "views/PrjTreeViewForm.h"
#include "views/TabWindowDocContentForm.h"
#include "views/TabsForm.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace viewtest {

// The pane is an observer as the real one is: it shows the welcome page when its project closes.
class Pane : public IPrjMgrPane, public testutil::RecordingObserver {
public:
    explicit Pane(QStringList& Log) : RecordingObserver("Pane", Log), log_(Log) { cover.resize(800, 600); }

    void AfterProjectClosed(TZuProject* Project, bool Reopening) override
    {
        RecordingObserver::AfterProjectClosed(Project, Reopening);
        if (!Reopening)
            ShowWelcome(false, true);
    }

    QWidget cover;
    std::unique_ptr<TfrmPrjMgr> form;
    QString caption;

    IPrjMgrForm* GetPrjMgrForm() override
    {
        if (!form)
            form = std::make_unique<TfrmPrjMgr>();
        return form.get();
    }
    bool IsActivePane() override { return true; }
    void AttachProject(TZuProject* Project) override { Project->AddObserver(form.get()); }
    void ShowPrjMgr() override { log_ << "ShowPrjMgr"; }
    void ShowWelcome(bool, bool) override { log_ << "ShowWelcome"; }
    void SetCaption(const QString& Text) override { caption = Text; }
    QWidget* GetEditorCover() override { return &cover; }

private:
    QStringList& log_;
};

class Host : public testutil::WordHostDouble {
public:
    QStringList log;
    Pane pane{log};
    TfrmTabs tabs;
    IDocMetaDataForm* metaData = nullptr;  // the window's properties pane, when a test has one
    bool covered = false;

    Host() { tabStrip = &tabs; }
    ~Host() override
    {
        // The form lets go of its project before the strip goes.
        pane.form.reset();
    }

    IPrjMgrPane* GetPrjMgrPaneIntf() override { return &pane; }
    IZuProjectObserver* GetPrjMgrObserver() override { return &pane; }
    IDocMetaDataForm* ActiveDocMetaDataForm() override { return metaData; }
    void SetEditorCovered(bool Cover) override { covered = Cover; }
    void CloseWordDocument(const QString& FullName) override
    {
        word::DocumentPtr doc;
        if (TWordHelper::FindOpenDocument(app, FullName, doc))
            doc->close(word::DoNotSaveChanges);
        log << "CloseWordDocument";
    }
    bool GetOpenProjects(TZuProjectList& List) override
    {
        if (pane.form && pane.form->GetProject())
            List.Add(pane.form->GetProject());
        return !List.IsEmpty();
    }
};

class PrjWindowWorld : public ::testing::Test, protected testutil::StoredProject {
protected:
    Host host;
    word::Application& app = host.app;

    void SetUp() override
    {
        RegisterProbes();
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        TZuDoc* one = AddStored(Drafts(), "One");
        StoreContent(one, MakeDocx("one.docx", "Opening line of chapter one."));
        TZuDoc* two = AddStored(Drafts(), "Two");
        StoreContent(two, MakeDocx("two.docx", "Second chapter."));
        project.reset();
        db.Close();
        app.documents().add();  // the window's blank document
    }
    void TearDown() override
    {
        if (form().GetProject())
            form().CloseProject();
        vcl::DrainPostedMessages();
    }

    TfrmPrjMgr& form() { return *static_cast<TfrmPrjMgr*>(host.pane.GetPrjMgrForm()); }
    TfrmTabs& tabs() { return host.tabs; }
    TZuProject* open() { return form().GetProject(); }
    TZuDoc* Find(const QString& title) const
    {
        TZuProject* p = const_cast<PrjWindowWorld*>(this)->open();
        TZuDoc* found = nullptr;
        TZuDocList all;
        p->Root->GetDescendants(all, true, TZuDocTypes(0xFFFF));
        for (TZuDoc* doc : all)
            if (doc->Title == title)
                found = doc;
        return found;
    }
    // The project opened as the welcome page opens one: in a new Word window.
    void OpenInNewWindow()
    {
        ZuApp()->OpenProject(file);
        vcl::DrainPostedMessages();
    }
    // Makes Doc current as the project tree does.
    void SelectInTree(TZuDoc* doc)
    {
        ZuApp()->ProjectOperator()->SetCurrentDoc(nullptr, open(), doc, ssPrjMgrTree, false, true);
        vcl::DrainPostedMessages();
    }
    // Clicks Doc's row in the project manager's tree, as the writer does.
    void ClickInTree(TZuDoc* doc)
    {
        auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
        ASSERT_NE(view, nullptr);
        form().resize(300, 600);
        form().show();
        const QModelIndex node = view->Controller()->FindNodeOfDoc(view->treePrj, doc);
        ASSERT_TRUE(node.isValid());
        view->treePrj->scrollTo(node);
        QTest::mouseClick(view->treePrj->viewport(), Qt::LeftButton, {}, view->treePrj->visualRect(node).center());
        vcl::DrainPostedMessages();
    }
    // A drag that enters the project tree and drops Data on Doc's row, as the window system delivers it.
    void DropOnTreeRow(TZuDoc* doc, const QMimeData& data)
    {
        TZuStringTree* tree = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget())->treePrj;
        DeliverDrop(tree->viewport(), TreeDropPoint(doc, dmOnNode), data);
    }
    // Where a drop on Doc's row of the project tree lands in the given way (viewport coordinates).
    QPoint TreeDropPoint(TZuDoc* doc, TZuDropMode mode)
    {
        auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
        const QModelIndex row = view->Controller()->FindNodeOfDoc(view->treePrj, doc);
        const QRect cell = view->treePrj->CellRect(row, 0);
        switch (mode) {
        case dmAbove:
            return {cell.right() - 2, cell.top() + 1};
        case dmBelow:
            return {cell.right() - 2, cell.bottom() - 1};
        default:
            return {view->treePrj->ContentRect(row, 0).left() + 2, cell.center().y()};
        }
    }
    // A drag entering Target at At and dropped there, as the window system delivers it: to the first
    // widget up from Target that takes drops. The deferred drop is handled before it returns.
    static Qt::DropAction DeliverDrop(QWidget* target, QPoint at, const QMimeData& data)
    {
        for (; target && !target->acceptDrops(); target = target->parentWidget())
            at = target->mapToParent(at);
        if (!target)
            return Qt::IgnoreAction;
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        if (!move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        vcl::DrainPostedMessages();
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    QString WordText() { return app.activeDocument()->content().text(); }
    TZuDoc* TreeFocus() { return qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget())->FocusedDoc(); }

    QString MakeDocx(const QString& name, const QString& text) { return WriteDocx(app, name, text); }
};

}  // namespace viewtest
