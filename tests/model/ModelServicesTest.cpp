// The model stands on its own services interface: a project is made, written, read back and emptied
// of its Trash with only a double of the application's services installed.
#include "common/ModelServicesDouble.h"
#include "common/TestFolder.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelServices, AProjectIsWrittenAndReadBackOnTheModelsOwnServices)
{
    testutil::TestFolder folder;
    testutil::ModelServicesDouble services(folder.file("user_options.zufile"));
    TZuProjectOperator op;

    const QString file = folder.file("Novel.zuprj");
    {
        TDocsDb db;
        ASSERT_TRUE(db.CreateNewDb(file));
        TZuProject project(file, &db);
        project.CreateDefaultFolders();
        ASSERT_TRUE(op.SaveNewProject(nullptr, &project, nullptr));
        TZuDoc* drafts = project.GetDraftsFolder();
        TZuDoc* doc = op.NewDoc(&project, drafts, drafts->GetLastChild(), false);
        doc->Title = QStringLiteral("Chapter One");
        ASSERT_TRUE(op.SaveDoc(nullptr, &project, doc, nullptr, false));
        EXPECT_EQ(doc->Ext, QStringLiteral(".docx"));
        db.Close();
    }

    TDocsDb db;
    ASSERT_TRUE(db.Open(file, false));
    TZuProject project(file, &db);
    ASSERT_TRUE(op.LoadProject(nullptr, &project));
    TZuDoc* chapter = project.GetDraftsFolder()->GetFirstChild(false);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->Title, QStringLiteral("Chapter One"));

    op.EmptyTrash(&project);
    EXPECT_EQ(services.alerts.size(), 1) << "an empty Trash is told through the services";
    db.Close();
}

}  // namespace
