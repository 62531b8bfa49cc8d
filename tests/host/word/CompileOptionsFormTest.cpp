// The compile options dialog: the record through its controls, the enabling rules, the validation and
// the answer of ShowCompileOptions, reached as the project tree reaches it.
#include "CompileFixture.h"

#include "host/word/CompileOptionsForm.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/ScriptedUi.h"
#include "views/PrjTreeViewHooksU.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>

#include <tuple>

namespace {

using testutil::CompileFixture;

auto Flags(const TZuCompileOptions& o)
{
    return std::make_tuple(o.VisibleDocsOnly, o.ExplicitlyIncludedOnly, o.IncludeTitles, o.ApplyHeadingStyles,
                           o.GenerateTOC, o.TOCAtDocEnd, o.IncludeTexts);
}

class CompileOptionsForm : public CompileFixture {
protected:
    TfraCompileOptions frame;

    TZuCompileOptions Options(TZuDoc* root)
    {
        TZuCompileOptions options;
        options.RootDoc = root;
        return options;
    }
};

// Every filter item and every check box: the record comes back as it went in.
TEST_F(CompileOptionsForm, RecordPassesThroughTheControls)
{
    const struct {
        bool visible, included;
        int item;
    } filters[] = {{false, false, 0}, {false, true, 1}, {true, false, 2}, {true, true, 3}};
    for (const auto& f : filters) {
        for (bool flag : {false, true}) {
            SCOPED_TRACE(testing::Message() << "item " << f.item << ", flags " << flag);
            TZuCompileOptions in = Options(Drafts());
            in.VisibleDocsOnly = f.visible;
            in.ExplicitlyIncludedOnly = f.included;
            in.IncludeTitles = in.GenerateTOC = in.IncludeTexts = flag;
            in.ApplyHeadingStyles = in.TOCAtDocEnd = !flag;
            frame.SetOptions(in);
            EXPECT_EQ(frame.gbFilter->checkedId(), f.item);
            EXPECT_EQ(frame.chkHeadingStyles->isEnabled(), in.IncludeTitles);
            EXPECT_EQ(frame.chkTocAtDocEnd->isEnabled(), in.GenerateTOC);
            TZuCompileOptions out = Options(two);
            frame.GetOptions(out);
            EXPECT_EQ(out.RootDoc, two);
            EXPECT_EQ(Flags(out), Flags(in));
        }
    }
}

// Neither titles nor texts: a balloon on the texts box. No document under the branch passes the
// filter: an information box naming the branch. Otherwise the choice is valid.
TEST_F(CompileOptionsForm, ValidationExplainsWhatIsMissing)
{
    TZuCompileOptions nothing = Options(Drafts());
    nothing.IncludeTitles = nothing.IncludeTexts = false;
    frame.SetOptions(nothing);
    EXPECT_FALSE(frame.ValidateOptions(false));
    EXPECT_TRUE(testutil::Ui().calls().empty());
    EXPECT_FALSE(frame.ValidateOptions(true));
    EXPECT_EQ(testutil::Ui().lastCall().kind, vcl::UiCall::ShowBalloon);
    EXPECT_EQ(testutil::Ui().lastCall().text, GetLangStr("sMustIncTitlesOrTexts"));

    frame.SetOptions(Options(two));
    EXPECT_FALSE(frame.ValidateOptions(true));
    EXPECT_EQ(testutil::Ui().lastCall().kind, vcl::UiCall::MessageBox);
    EXPECT_EQ(testutil::Ui().lastCall().text,
              "No documents under branch [Two] meet the compilation options you choose!");

    frame.SetOptions(Options(Drafts()));
    EXPECT_TRUE(frame.ValidateOptions(true));
}

// "Compile!" hands back the choice; Cancel, or a choice that does not validate, leaves the record alone.
TEST_F(CompileOptionsForm, DialogAnswersThroughTheTreeHook)
{
    RegisterCompileForms();
    auto choose = [](bool titles, bool texts, bool cancel) {
        return [=](QDialog& dialog) {
            auto& form = static_cast<TfrmCompileOptions&>(dialog);
            form.Frame->chkIncludeTitles->setChecked(titles);
            form.Frame->chkIncludeTexts->setChecked(texts);
            (cancel ? form.bntCancel : form.btnGo)->click();
            return dialog.result() == 0 ? int(vcl::mrCancel) : dialog.result();
        };
    };
    TZuCompileOptions options = Options(Drafts());
    testutil::Ui().answerForm(choose(false, true, false));
    EXPECT_TRUE(TreeViewHooks().EditCompileOptions(project.get(), options));
    EXPECT_FALSE(options.IncludeTitles);
    EXPECT_EQ(options.RootDoc, Drafts());

    testutil::Ui().answerForm(choose(true, true, true));
    EXPECT_FALSE(TreeViewHooks().EditCompileOptions(project.get(), options));
    EXPECT_FALSE(options.IncludeTitles);

    testutil::Ui().answerForm(choose(false, false, false));
    EXPECT_FALSE(TreeViewHooks().EditCompileOptions(project.get(), options));
    EXPECT_TRUE(options.IncludeTexts);
}

}  // namespace
