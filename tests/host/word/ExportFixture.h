#pragma once
// A stored project with documents that have content, the word processor of the test as the add-in's,
// the shared data folder where the build wrote the report template, and the export dialog driven as
// the user drives it.
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "common/WordHostDouble.h"
#include "host/word/ExportForm.h"
#include "views/ExportFormsU.h"
#include "host/word/ExportToFolderFrame.h"
#include "views/PrjTreeViewHooksU.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace testutil {

// Every file and folder below Root, as paths relative to it, sorted.
inline QStringList Listing(const QString& Root)
{
    QStringList found;
    QDirIterator it(Root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(Root).relativeFilePath(it.next());
    found.sort();
    return found;
}

class ExportFixture : public ::testing::Test, public testutil::StoredProject {
protected:
    testutil::WordHostDouble host;
    QString target = folder.file("out");

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        testutil::Shell().setSpecialFolder(vcl::sfCommonAppData, QStringLiteral(TAMBLOR_BINARY_DIR "/share"));
        RegisterExportForms();
    }

    // A document below Parent whose stored content is a file holding Text.
    TZuDoc* AddWithContent(TZuDoc* Parent, const QString& Title, const QString& Text = "text")
    {
        TZuDoc* doc = AddStored(Parent, Title);
        StoreContent(doc, WriteDocx(host.app, QString::number(doc->DocId) + ".docx", Text));
        return doc;
    }

    // Runs the export dialog for Root as Export Branch does: the target typed, "Export Now!" pressed;
    // Confirm, when given, answers the question about a non-empty target.
    void ExportThroughDialog(TZuDoc* Root, bool GenIndex, bool* Succeeded = nullptr, int Confirm = -1)
    {
        testutil::Ui().answerForm([&](QDialog& dialog) {
            auto& form = static_cast<TfrmExport&>(dialog);
            TfraExportToFolder* frame = form.fraExportToFolder();
            EXPECT_TRUE(frame->chkGenIndex()->isChecked());  // no stored choice yet
            frame->edtTarget()->setText(target);
            frame->chkGenIndex()->setChecked(GenIndex);
            form.findChild<QPushButton*>("btnExport")->click();
            if (Succeeded)
                *Succeeded = !frame->lblSuccess()->isHidden();
            return int(vcl::mrCancel);
        });
        if (Confirm >= 0)
            testutil::Ui().answer(Confirm);
        TreeViewHooks().ExportBranch(project.get(), Root, true);
    }
};

}  // namespace testutil
