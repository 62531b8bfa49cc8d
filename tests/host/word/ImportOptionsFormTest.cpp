// The "Import Documents" dialog.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "host/ZuAppU.h"
#include "host/word/ImportOptionsForm.h"
#include "platform/vcl/IniFile.h"
#include "host/ZuFlipPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testutil::Ui;

TEST(ImportOptions, ShowsTheFilesAndKeepsConversionOn)
{
    testutil::TestFolder folder;
    const QStringList files{folder.write("Chapter one.docx", "x"), folder.write("notes.txt", "y")};
    // mkpath creates the ini file's folder first, so that the write below has a place to go in a
    // fresh test environment.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ZuApp()->WinStateIniFile()).path()));
    // Conversion is stored as off beforehand, so the checks below show that the form overrides the
    // stored value and writes true back on Go.
    vcl::IniFile(ZuApp()->WinStateIniFile()).writeString("frmImportOptions", "chkConvertToNative.Checked", "0");
    Ui().answerForm([&](QDialog& dialog) {
        auto& form = static_cast<TfrmImportOptions&>(dialog);
        EXPECT_EQ(form.windowTitle(), "Import Documents");
        EXPECT_EQ(form.hdrOptions->text(), "Import Options");
        EXPECT_EQ(form.pnlFiles->Caption(), "About to import 2 files.");
        EXPECT_FALSE(form.pnlFiles->Expanded());
        EXPECT_EQ(form.treeFiles->topLevelItemCount(), 2);
        EXPECT_EQ(form.treeFiles->topLevelItem(1)->text(0), files[1]);
        EXPECT_FALSE(form.treeFiles->topLevelItem(1)->icon(0).isNull());
        // The stored "off" and the user's unchecking both give way: nothing imports without converting.
        EXPECT_TRUE(form.chkConvertToNative->isChecked());
        form.chkConvertToNative->click();
        EXPECT_TRUE(form.chkConvertToNative->isChecked());
        const int height = form.height();
        // Expanding the file panel grows the dialog by exactly 100 pixels, and collapsing it gives
        // the same height back.
        form.pnlFiles->SetExpanded(true);
        EXPECT_EQ(form.height(), height + 100);
        form.pnlFiles->SetExpanded(false);
        EXPECT_EQ(form.height(), height);
        form.btnGo->click();
        return form.result();
    });
    // Starts false, so the true checked afterwards can only come from ShowImportOptions.
    bool convert = false;
    EXPECT_TRUE(ShowImportOptions(files, convert));
    EXPECT_TRUE(convert);
    EXPECT_TRUE(
        vcl::IniFile(ZuApp()->WinStateIniFile()).readBool("frmImportOptions", "chkConvertToNative.Checked", false));

    // On the second run Cancel is clicked, and ShowImportOptions returns false.
    Ui().answerForm([](QDialog& dialog) {
        static_cast<TfrmImportOptions&>(dialog).btnCancel->click();
        return dialog.result();
    });
    EXPECT_FALSE(ShowImportOptions(files, convert));
}

}  // namespace
