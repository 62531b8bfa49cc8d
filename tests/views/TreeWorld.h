#pragma once
// A stored project shown in a project tree view, as the project manager shows it: the view made for
// the root, added as the project's observer and rebuilt. Outline() writes the rows as text, so a test
// compares the whole tree at once: "Drafts[Chapter 1[Scene]]|Research|Notes|Trash".
#include "common/StoredProject.h"
#include "platform/vcl/Messages.h"
#include "views/PrjTreeViewForm.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace testutil {

class TreeWorld : public StoredProject, public ::testing::Test {
public:
    std::unique_ptr<TfrmPrjTreeView> view;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject());
    }
    void TearDown() override
    {
        view.reset();
        TfrmPrjTreeView::IsHostForeground = [] { return false; };
    }

    // The view over the project as it is now.
    TfrmPrjTreeView& Show()
    {
        view = std::make_unique<TfrmPrjTreeView>(nullptr, project->Root, ssPrjMgrTree, project.get());
        project->AddObserver(view.get());
        view->Rebuild();
        view->resize(320, 480);
        view->show();
        return *view;
    }
    TZuStringTree& tree() { return *view->treePrj; }
    TZuPrjTreeModel& model() { return *view->Model(); }

    QString Outline(const QModelIndex& parent = {})
    {
        QStringList rows;
        for (int row = 0; row < model().rowCount(parent); ++row) {
            const QModelIndex node = model().index(row, 0, parent);
            QString text = node.data().toString();
            if (model().rowCount(node) > 0)
                text += "[" + Outline(node) + "]";
            rows << text;
        }
        return rows.join(parent.isValid() ? "," : "|");
    }
    QModelIndex Row(TZuDoc* doc, int column = 0) { return model().IndexOfDoc(doc, column); }
    // Processes posted messages and events until none is left.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            vcl::DrainPostedMessages();
        }
    }
};

}  // namespace testutil
