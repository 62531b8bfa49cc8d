// Every dialog of the add-in can be worked from the keyboard: each button, check box and choice
// has an accelerator letter that no other control of its dialog has.
#include "common/Accelerators.h"
#include "common/CaseNames.h"
#include "common/KeptHooks.h"
#include "common/StoredProject.h"
#include "host/AboutForm.h"
#include "host/SelectPrjForm.h"
#include "host/word/CompileOptionsForm.h"
#include "host/word/ExportForm.h"
#include "host/word/FinishExportForm.h"
#include "host/word/ImportFilesForm.h"
#include "host/word/ImportOptionsForm.h"
#include "host/word/NativeDocCompilerBaseForm.h"
#include "views/BackupOptionsForm.h"
#include "views/BackupRemarksForm.h"
#include "views/ConfirmRestorePrjForm.h"
#include "views/EditListForms.h"
#include "views/EditTagsForm.h"
#include "views/InputReplaceStrForm.h"
#include "views/KestrovaFormHooksU.h"
#include "views/RevListForm.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each case pairs the test name, which NameBy turns into the instance name, with a function that
// builds the dialog for the fixture's project and returns its accelerator faults; an empty list
// means the dialog passes.
struct DialogCase {
    const char* name;
    // The dialog's faults, made for the project.
    std::function<QStringList(TZuProject* Project)> faults;
};

// StoredProject supplies the project; SetUp creates a fresh one for every case before the case's
// faults function runs.
class DialogAccelerators : public ::testing::TestWithParam<DialogCase>, public testutil::StoredProject {
protected:
    testutil::KeptHooks keptHooks;
    void SetUp() override
    {
        // A fatal failure inside CreateProject stops SetUp here, and gtest then skips the test
        // body, so no faults function runs without a project.
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        // The hooks are registered before the test body constructs any form.
        RegisterKestrovaFormHooks();
    }
};

TEST_P(DialogAccelerators, EveryControlHasALetterOfItsOwn)
{
    // Comparing with an empty list makes a failure print every fault that was found.
    EXPECT_EQ(GetParam().faults(project.get()), QStringList());
}

// The form lives on the stack, so it is built from the arguments, checked and destroyed within
// this call.
template <typename Form, typename... Args>
QStringList FaultsOf(Args... args)
{
    Form form(args...);
    return testutil::DialogAcceleratorFaults(form);
}

template <typename Form>
DialogCase Plain(const char* name)
{
    // For dialogs whose constructor takes no arguments; the project is ignored.
    return {name, [](TZuProject*) { return FaultsOf<Form>(); }};
}

template <typename Form>
DialogCase OfProject(const char* name)
{
    // For dialogs whose constructor takes the project pointer.
    return {name, [](TZuProject* P) { return FaultsOf<Form>(P); }};
}

// Three cases are written out by hand: FinishExport is given a file path, ConfirmRestore a number,
// and EditTags is checked through the instance GetInstance returns rather than through one built
// here.
INSTANTIATE_TEST_SUITE_P(
    All, DialogAccelerators,
    ::testing::Values(
        Plain<TfrmAbout>("About"), Plain<TfrmSelectPrj>("SelectProject"), Plain<TfrmCompileOptions>("CompileOptions"),
        Plain<TfrmExport>("Export"), Plain<TfrmImportFiles>("ImportFiles"), Plain<TfrmImportOptions>("ImportOptions"),
        Plain<TfrmNativeDocCompilerBase>("Compiling"), Plain<TfrmBackupRemarks>("BackupRemarks"),
        Plain<TfrmRevList>("RevisionList"), Plain<TfrmInputReplaceStr>("InputReplaceText"),
        OfProject<TfrmBackupOptions>("BackupOptions"), OfProject<TfrmEditStatusList>("EditStatusList"),
        OfProject<TfrmEditLabelList>("EditLabelList"),
        DialogCase{"FinishExport", [](TZuProject*) { return FaultsOf<TfrmFinishExportDlg>(QString("/tmp/a.docx")); }},
        DialogCase{"ConfirmRestore", [](TZuProject*) { return FaultsOf<TfrmConfirmRestorePrj>(3); }},
        DialogCase{"EditTags",
                   [](TZuProject*) { return testutil::DialogAcceleratorFaults(*TfrmEditTags::GetInstance()); }}),
    testutil::NameBy(&DialogCase::name));

}  // namespace
