#pragma once
// A stored project shown in a project tree view, as the project manager shows it: the view made for
// the root, added as the project's observer and rebuilt. Outline() writes the rows as text, so a test
// compares the whole tree at once: "Drafts[Chapter 1[Scene]]|Research|Notes|Trash". Qt's model tester
// watches the tree model from Show() on, and any complaint of it fails the test.
#include "common/ModelTestFailures.h"
#include "common/StoredProject.h"
#include "platform/vcl/Messages.h"
#include "views/PrjTreeViewForm.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace testutil {

class TreeWorld : public StoredProject, public ::testing::Test {
public:
    ModelTestFailures failures;
    std::unique_ptr<TfrmPrjTreeView> view;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<QSignalSpy> resets;  // of the tree model, since Show()

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(CreateProject()); }
    void TearDown() override
    {
        tester.reset();
        resets.reset();
        view.reset();
        TfrmPrjTreeView::IsHostForeground = [] { return false; };
    }

    // The view over the project as it is now.
    TfrmPrjTreeView& Show()
    {
        view = std::make_unique<TfrmPrjTreeView>(nullptr, project->Root, ssPrjMgrTree, project.get());
        project->AddObserver(view.get());
        view->Rebuild();
        tester = std::make_unique<QAbstractItemModelTester>(view->Model(),
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
        resets = std::make_unique<QSignalSpy>(view->Model(), &QAbstractItemModel::modelAboutToBeReset);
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
