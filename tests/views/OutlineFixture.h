#pragma once
// A stored project with "One" and "Two" under Drafts and the multi-column outline of Drafts shown,
// with the helpers to reach its cells where they are drawn.
#include "common/StoredProject.h"
#include "platform/vcl/Messages.h"
#include "views/MultiColPrjTreeViewForm.h"
#include "views/ZuFrozenColumnU.h"
#include "views/ZuStickyMenu.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace testutil {

class OutlineFixture : public ::testing::Test, protected StoredProject {
protected:
    using Outline = TfrmMultiColPrjTreeView;
    std::unique_ptr<Outline> view;
    TZuDoc* one = nullptr;
    TZuDoc* two = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        one = AddStored(Drafts(), "One");
        two = AddStored(Drafts(), "Two");
    }
    void TearDown() override
    {
        if (!view)
            return;
        view->TagsMenu()->hide();
        project->RemoveObserver(view.get());
        view.reset();
    }
    Outline& Show()
    {
        view = std::make_unique<Outline>(nullptr, Drafts(), project.get());
        project->AddObserver(view.get());
        view->Rebuild();
        view->resize(1200, 600);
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
    TZuStringTree* Overlay() { return view->FrozenTitle()->Overlay(); }
    QModelIndex Cell(TZuDoc* doc, int column) { return view->Model()->IndexOfDoc(doc, column); }
    // Where the fixed title column draws the title cell, in the overlay's viewport.
    QRect TitleCell(TZuDoc* doc) { return Overlay()->CellRect(Cell(doc, 0), Outline::colTitle); }
};

}  // namespace testutil
