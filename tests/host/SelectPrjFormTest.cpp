// The project chooser: the project picked in its list is the one handed back; cancelling gives none.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "host/OpenPrjFrame.h"
#include "host/SelectPrjForm.h"
#include "host/ZuAppU.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuUserDataU.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(ProjectChooser, HandsBackThePickedProjectAndNothingWhenCancelled)
{
    testutil::TestFolder folder;
    TZuProjectInfo info;
    info.FileName = folder.write("Picked.zuprj", "x");
    // Saving the info puts the file among the projects the chooser can offer; it is removed again
    // at the end.
    ASSERT_TRUE(ZuApp()->UserData().GetProjectInfoList().SaveInfo(info));

    QString file;
    // The scripted answer runs while the dialog is shown. Typing "picked" into the filter and
    // pressing Return there picks the matching project, and the dialog's own result becomes the
    // answer.
    testutil::Ui().answerForm([](QDialog& dialog) {
        auto& chooser = static_cast<TfrmSelectPrj&>(dialog);
        EXPECT_EQ(chooser.lblHint->text(), "Import into which project?");
        chooser.fraOpenPrj->edtFilter->setText("picked");
        chooser.fraOpenPrj->FilterKey(Qt::Key_Return);
        return dialog.result();
    });
    EXPECT_TRUE(TfrmSelectPrj().Execute("Import into which project?", file));
    EXPECT_EQ(file, info.FileName);

    testutil::Ui().answerCancel();
    // file still holds the first call's result here, so finding it empty shows that a cancelled
    // chooser clears it.
    EXPECT_FALSE(TfrmSelectPrj().Execute({}, file));
    EXPECT_TRUE(file.isEmpty());
    ZuApp()->UserData().GetProjectInfoList().RemoveInfo(info);
}

}  // namespace
