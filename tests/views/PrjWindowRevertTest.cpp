// A project reverted (or read anew) in a writer's window, with the properties pane beside the tree:
// afterwards the editor, the tree and the pane all show one document, and what is typed in the pane
// goes to that document.
#include "PrjWindowWorld.h"

#include "views/CompileFormsU.h"
#include "views/DocMetaDataForm.h"
#include "views/KestrovaFormHooksU.h"
#include "views/TagPanelFrame.h"
#include "views/ZuStickyMenu.h"
#include "views/ZuStringTreeU.h"
#include "host/ZuAppU.h"
#include "host/ZuFlipPanel.h"
#include "platform/vcl/ScriptedUi.h"

#include <QCheckBox>
#include <functional>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace viewtest;

namespace {

class PrjWindowRevert : public PrjWindowWorld {
protected:
    std::unique_ptr<TfrmDocMetaData> props;

    void SetUp() override
    {
        PrjWindowWorld::SetUp();
        props = std::make_unique<TfrmDocMetaData>(nullptr, ZuApp()->ProjectOperator());
        props->resize(320, 700);
        props->show();
        host.metaData = props.get();
    }
    void TearDown() override
    {
        PrjWindowWorld::TearDown();
        host.metaData = nullptr;
        if (props->TagsMenu)
            props->TagsMenu->hide();
        props.reset();
    }

    TfrmPrjTreeView* View() { return qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget()); }

    // The compiled output made from the drafts and shown in the document tab, as a writer compiles.
    void Compile()
    {
        RegisterCompileForms();
        testutil::Ui().answer(vcl::mrOk);  // the options as stored
        testutil::Ui().answerRun();        // the progress form runs until it closes itself
        View()->CompileDrafts();
        vcl::DrainPostedMessages();
    }

    // A revision of the project as it stands, in an archive beside the project file.
    void MakeRevision()
    {
        ASSERT_TRUE(open()->Db->SetOptionStr(QStringLiteral("bak.target"), folder.file("Novel - backup.zip")));
        ASSERT_TRUE(ZuApp()->BackupProject(open(), false, QString()));
    }

    // Reverts to revision RevNo from the revision list, without a copy first, as the writer does.
    void RevertFromTheList(int RevNo)
    {
        RegisterKestrovaFormHooks();
        testutil::Ui().answerForm([RevNo](QDialog& list) {
            list.show();
            auto* tree = list.findChild<TZuStringTree*>(QStringLiteral("treeList"));
            EXPECT_NE(tree, nullptr);
            if (!tree)
                return int(vcl::mrCancel);
            testutil::Ui().answerForm([](QDialog& confirm) {
                confirm.findChild<QCheckBox*>(QStringLiteral("chkMakeABakFirst"))->setChecked(false);
                testutil::Ui().answer(vcl::mrOk);  // yes, without a copy
                confirm.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                return confirm.result() == QDialog::Accepted ? int(vcl::mrOk) : int(vcl::mrCancel);
            });
            const QAbstractItemModel* rows = tree->model();
            for (int row = 0; row < rows->rowCount(); ++row)
                if (rows->index(row, 0).data().toString() == QString::number(RevNo)) {
                    const QModelIndex revert = rows->index(row, 4);
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(revert).center());
                }
            return list.result() == QDialog::Accepted ? int(vcl::mrOk) : int(vcl::mrCancel);
        });
        ASSERT_TRUE(ZuApp()->ShowRevisions(open()));
        vcl::DrainPostedMessages();
    }

    // The editor's tab, the tree's row and the pane are on the current document.
    void ExpectOneDocumentShown(TZuDoc* expected)
    {
        ASSERT_NE(open(), nullptr);
        TZuDoc* current = open()->CurrentDoc;
        EXPECT_EQ(current, expected);
        EXPECT_EQ(View()->GetFocusedDoc(), current);
        ASSERT_GE(tabs().ActiveIndex(), 0);
        TZuDoc* inTab = tabs().DocOfTab(tabs().ActiveIndex());
        EXPECT_EQ(inTab, current) << (inTab ? inTab->Title.toStdString() : "none");
        EXPECT_EQ(props->Project, open());
        EXPECT_EQ(props->CurrentDoc, current);
        EXPECT_EQ(props->pnlGeneral->Caption(), expected->Title);
    }

    // Types a synopsis over the pane's one as the writer does, then leaves the pane (which commits it).
    void TypeSynopsis(const QString& text)
    {
        props->activateWindow();
        QTest::mouseClick(props->edtSynopsis->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(QApplication::focusWidget() == props->edtSynopsis);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);  // over what was there
        QTest::keyClicks(QApplication::focusWidget(), text);
        EXPECT_EQ(props->edtSynopsis->toPlainText(), text);
        props->CommitEdits();
    }
};

// The sequence: a revision made while "Two" was edited, then the drafts compiled (the compiled
// output in the tab), then the revert to that revision.
TEST_F(PrjWindowRevert, AfterARevertFromCompiledOutputTheEditorTreeAndPaneShowOneDocument)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ClickInTree(Find("Two"));
    ASSERT_NO_FATAL_FAILURE(MakeRevision());
    ZuApp()->ProjectOperator()->SetDocSynopsis(nullptr, open(), Find("Two"), QStringLiteral("Written later"));
    Compile();
    ASSERT_EQ(open()->CurrentDoc, open()->GetExportFolder());
    ASSERT_EQ(props->CurrentDoc, open()->GetExportFolder());

    ASSERT_NO_FATAL_FAILURE(RevertFromTheList(1));
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectOneDocumentShown(Find("Two")));
    EXPECT_TRUE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
    EXPECT_TRUE(Find("Two")->Synopsis.isEmpty()) << "not reverted";
    EXPECT_TRUE(props->edtSynopsis->toPlainText().isEmpty());

    TypeSynopsis(QStringLiteral("The ferry leaves"));
    EXPECT_EQ(Find("Two")->Synopsis, "The ferry leaves");
    EXPECT_TRUE(Find("One")->Synopsis.isEmpty());
}

// A revision made while the compiled output was shown, reverted to from "Two": the compiled output is
// hidden again once the project is read anew, and the editor, the tree and the pane agree on what is
// shown instead.
TEST_F(PrjWindowRevert, ARevisionMadeOnTheCompiledOutputRevertsToOneDocumentShownEverywhere)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ClickInTree(Find("One"));
    Compile();
    ASSERT_EQ(open()->CurrentDoc, open()->GetExportFolder());
    ASSERT_NO_FATAL_FAILURE(MakeRevision());
    ClickInTree(Find("Two"));
    ASSERT_EQ(props->CurrentDoc, Find("Two"));

    ASSERT_NO_FATAL_FAILURE(RevertFromTheList(1));
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(open()->CurrentDoc, open()->GetExportFolder());
    ASSERT_NO_FATAL_FAILURE(ExpectOneDocumentShown(open()->CurrentDoc));
    // The first folder is shown in its outline, as the tree shows a folder, and not over the editor.
    const auto* tab = qobject_cast<TfrmTabWindowDocContent*>(tabs().TabWindow(tabs().ActiveIndex()));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->InnerView()->IsOfType(ttWordEditor), !open()->CurrentDoc->IsFolder());
    ClickInTree(Find("Two"));
    ASSERT_NO_FATAL_FAILURE(ExpectOneDocumentShown(Find("Two")));
    EXPECT_TRUE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
}

// The other ways the project is read anew or the tree rebuilt, each from "Two" being edited: the pane
// follows the document the editor shows, and its edits go there.
TEST_F(PrjWindowRevert, AfterAReloadReopenOrTreeRebuildThePaneDescribesTheDocumentBeingEdited)
{
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"reload in place",
         [this] {
             TZuProject* project = open();
             ASSERT_TRUE(ZuApp()->ProjectOperator()->CloseProject(nullptr, form().GetObserver(),
                                                                  ZuApp()->ActiveTabsObserver(), project, false, true));
             project->Db->Close();
             ASSERT_TRUE(form().OpenProject(file, true));
         }},
        {"reopen",
         [this] {
             ASSERT_TRUE(form().CloseProject());
             OpenInNewWindow();
         }},
        {"search typed and cleared",
         [this] {
             form().SetSearchText(QStringLiteral("opening"));
             vcl::DrainPostedMessages();
             form().SetSearchText(QString());
         }},
    };
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickInTree(Find("Two"));
        ASSERT_EQ(props->CurrentDoc, Find("Two"));
        ASSERT_NO_FATAL_FAILURE(c.act());
        vcl::DrainPostedMessages();
        ASSERT_NE(open(), nullptr);
        ASSERT_NO_FATAL_FAILURE(ExpectOneDocumentShown(open()->CurrentDoc));
        if (open()->CurrentDoc != Find("Two"))
            continue;  // a project read anew may open on its first folder, which takes no synopsis
        const QString synopsis = QStringLiteral("Typed after the %1").arg(QString::fromLatin1(c.name));
        TypeSynopsis(synopsis);
        EXPECT_EQ(Find("Two")->Synopsis, synopsis);
    }
}

}  // namespace
