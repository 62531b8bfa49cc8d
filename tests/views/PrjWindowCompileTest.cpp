// Compiling from the project tree in a writer's window: the options dialog, the progress form, the
// compiled output shown in its tab and the tree, and every document's own text left as it was.
#include "PrjWindowWorld.h"

#include "views/CompileFormsU.h"
#include "platform/vcl/ScriptedUi.h"

using namespace viewtest;

namespace {

class PrjWindowCompile : public PrjWindowWorld {};

TEST_F(PrjWindowCompile, DraftsBecomeTheCompiledOutput)
{
    RegisterCompileForms();
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ClickInTree(Find("One"));
    auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
    ASSERT_NE(view, nullptr);
    TZuDoc* output = open()->GetExportFolder();
    output->Visible = false;

    testutil::Ui().answer(vcl::mrOk);  // the options as stored: "Compile!"
    testutil::Ui().answerRun();        // the progress form runs until it closes itself
    view->CompileDrafts();
    vcl::DrainPostedMessages();

    EXPECT_TRUE(output->Visible);
    EXPECT_TRUE(view->Controller()->FindNodeOfDoc(view->treePrj, output).isValid());
    EXPECT_EQ(open()->CurrentDoc, output);
    const QString compiled = WordText();
    EXPECT_TRUE(compiled.contains("One\rOpening line of chapter one.\rTwo\rSecond chapter.")) << compiled.toStdString();

    // Going to One and back: One keeps its text, the output keeps the compilation.
    ClickInTree(Find("One"));
    EXPECT_TRUE(WordText().startsWith("Opening line of chapter one.\r")) << WordText().toStdString();
    ClickInTree(output);
    EXPECT_EQ(WordText(), compiled);
}

}  // namespace
