// The pane registry: which panes belong to which document, never a destroyed pane, never a closed
// document's record.
#include "host/AdxPaneInstancMgrU.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh application, an empty registry and two live panes held by unique_ptr, so
// a test can destroy a pane partway through with reset().
class PaneRegistry : public ::testing::Test {
protected:
    word::Application app;
    TAdxPaneInstancMgr registry;
    std::unique_ptr<adx::WordTaskPane> left = std::make_unique<adx::WordTaskPane>();
    std::unique_ptr<adx::WordTaskPane> top = std::make_unique<adx::WordTaskPane>();
};

TEST_F(PaneRegistry, AnswersPerDocumentAndUpdatesOneRecordPerDocument)
{
    auto first = app.documents().add(false);
    auto second = app.documents().add(false);
    EXPECT_EQ(registry.GetPrjMgrPane(first), nullptr);  // never registered

    registry.SetPrjMgrPane(first, left.get());
    registry.SetTabsPane(first, top.get());
    // Setting the same slot of the same document again must not add a record: three sets on one
    // document leave exactly one record, so records are kept per document.
    registry.SetPrjMgrPane(first, left.get());
    EXPECT_EQ(registry.RecordCount(), 1);
    EXPECT_EQ(registry.GetPrjMgrPane(first), left.get());
    EXPECT_EQ(registry.GetTabsPane(first), top.get());
    // A slot that was never set reads null even though the document already has a record.
    EXPECT_EQ(registry.GetDocMetaDataPane(first), nullptr);
    EXPECT_EQ(registry.GetPrjMgrPane(second), nullptr);
}

TEST_F(PaneRegistry, NeverHandsBackADestroyedPaneOrAClosedDocumentsRecord)
{
    auto kept = app.documents().add(false);
    auto closing = app.documents().add(false);
    registry.SetPrjMgrPane(kept, left.get());
    registry.SetPrjMgrPane(closing, top.get());

    // reset() deletes the pane, and the registry must then answer null rather than the old
    // address.
    left.reset();  // its window went
    EXPECT_EQ(registry.GetPrjMgrPane(kept), nullptr);

    // Closing the document removes its whole record, so the count drops from 2 to 1 and only the
    // kept document's record remains.
    closing->close(word::DoNotSaveChanges);
    EXPECT_EQ(registry.GetPrjMgrPane(closing), nullptr);
    EXPECT_EQ(registry.FindRec(closing), nullptr);
    EXPECT_EQ(registry.RecordCount(), 1);
}

}  // namespace
