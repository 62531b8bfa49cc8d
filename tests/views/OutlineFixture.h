#pragma once
// A stored project with "One" and "Two" under Drafts and the multi-column outline shown (of Drafts
// unless told), with the helpers to reach its model and its cells where they are drawn. A complaint of
// a model tester fails the test; a popup left open, the tags menu and a pending new document go with it.
#include "common/ModelTestFailures.h"
#include "common/StoredProject.h"
#include "platform/vcl/Messages.h"
#include "views/MultiColPrjTreeViewForm.h"
#include "views/ZuFrozenColumnU.h"
#include "views/ZuStickyMenu.h"

#include <QApplication>
#include <QSize>
#include <QTest>

#include <memory>

namespace testutil {

class OutlineFixture : public ::testing::Test, protected StoredProject {
protected:
    using Outline = TfrmMultiColPrjTreeView;
    ModelTestFailures failures;
    std::unique_ptr<Outline> view;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo()); }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (view) {
            view->TagsMenu()->hide();
            project->RemoveObserver(view.get());
            view.reset();
        }
        Outline::SetPendingNewDoc(nullptr);
    }
    // The outline of Root (Drafts when none) in a window of Size, settled; a second call replaces it.
    Outline& Show(TZuDoc* root = nullptr, const QSize& size = QSize(1200, 600))
    {
        view = std::make_unique<Outline>(nullptr, root ? root : Drafts(), project.get());
        project->AddObserver(view.get());
        view->Rebuild();
        view->resize(size);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        Settle();
        return *view;
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            vcl::DrainPostedMessages();
        }
    }
    TZuStringTree& tree() { return *view->treePrj; }
    TZuPrjTreeModel& model() { return *view->Model(); }
    TZuStringTree* Overlay() { return view->FrozenTitle()->Overlay(); }
    QModelIndex Cell(TZuDoc* doc, int column) { return model().IndexOfDoc(doc, column); }
    // Where the fixed title column draws the title cell, in the overlay's viewport.
    QRect TitleCell(TZuDoc* doc) { return Overlay()->CellRect(Cell(doc, 0), Outline::colTitle); }
};

}  // namespace testutil
