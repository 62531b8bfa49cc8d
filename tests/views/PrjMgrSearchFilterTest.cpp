// The search filter's pass over a tree with a folder of thousands of documents: what it shows is
// exactly the documents found (in the text or in a title) and the folders above them, and an empty
// search brings the whole tree back without hits.
#include "views/PrjMgrSearchFilterU.h"

#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"

#include "common/TestFolder.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr int CrowdSize = 3000;

class SearchFilterPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Open(folder.file("filter.zuprj"), true));
        TZuDoc* book = Add(project.Root, "Book", QString(), true);
        TZuDoc* part = Add(book, "Part", QString(), true);
        TZuDoc* deep = Add(part, "Deep", QString(), true);
        Add(deep, "Harbour", "The wind was gentle that night.");
        Add(part, "Quay", "Nothing happened here.");
        TZuDoc* crowd = Add(project.Root, "Crowd", QString(), true);
        for (int i = 1; i <= CrowdSize; ++i)
            Add(crowd, QStringLiteral("Scene %1").arg(i), i == 1234 ? "A gentle rain." : "Rain on the roofs.");
        Add(crowd, "The Gentleman", "He said nothing.");  // found by its title alone
        db.BeginTransaction();
        ASSERT_TRUE(db.SaveDoc(project.Root, true, &project, -1));
        db.Commit();
    }
    TZuDoc* Add(TZuDoc* parent, const QString& title, const QString& text, bool folder = false)
    {
        auto* doc = new TZuDoc(project.Root);
        doc->SetDocType(folder ? dtUserFolder : dtDocument);
        doc->Title = title;
        doc->FtsText = text;
        doc->ContentDirty = true;  // stores the text into the index
        parent->AddChild(doc, parent->GetLastChild());
        return doc;
    }

    // Runs a pass; gives the shown nodes in tree order, each "Title" or "Title:n" with n hits.
    QString Filter(const QString& text)
    {
        bool failed = false;
        TZuSearchFilter(&db).Run(project.Root, text, failed);
        EXPECT_FALSE(failed) << text.toStdString();
        QStringList shown;
        Shown(project.Root, shown);
        return shown.join(u',');
    }
    static void Shown(const TZuDoc* parent, QStringList& out)
    {
        for (const TZuDoc* doc = parent->GetFirstChild(true); doc; doc = doc->GetNextSibling(true)) {
            out << (doc->HasSearchResults() ? QStringLiteral("%1:%2").arg(doc->Title).arg(doc->GetSearchResultCount())
                                            : doc->Title);
            Shown(doc, out);
        }
    }
    int ShownCount()
    {
        QStringList shown;
        Shown(project.Root, shown);
        return int(shown.size());
    }

    testutil::TestFolder folder;
    TDocsDb db;
    TZuProject project{folder.file("filter.zuprj"), &db};
};

TEST_F(SearchFilterPass, ShowsTheFoundDocumentsAndTheirFoldersAndNothingElse)
{
    EXPECT_EQ(Filter("gentle"), "Book,Part,Deep,Harbour:1,Crowd,Scene 1234:1,The Gentleman");
    // Another search: the earlier hits are gone, the folders of the new ones come back.
    EXPECT_EQ(Filter("happened"), "Book,Part,Quay:1");
    EXPECT_EQ(Filter("\"gentle rain\""), "Crowd,Scene 1234:1");
    EXPECT_EQ(Filter("nowhere"), "");
}

TEST_F(SearchFilterPass, AnEmptySearchRestoresTheWholeTreeWithoutHits)
{
    const int all = ShownCount();
    ASSERT_EQ(all, CrowdSize + 7);
    ASSERT_EQ(Filter("gentle"), "Book,Part,Deep,Harbour:1,Crowd,Scene 1234:1,The Gentleman");
    const QString cleared = Filter(QString());
    EXPECT_EQ(ShownCount(), all);
    EXPECT_FALSE(cleared.contains(u':')) << "hits left after clearing";
}

// The index rejects an unbalanced quote: the pass says so and shows everything, without hits.
TEST_F(SearchFilterPass, ARejectedExpressionShowsEverything)
{
    ASSERT_EQ(Filter("gentle"), "Book,Part,Deep,Harbour:1,Crowd,Scene 1234:1,The Gentleman");
    bool failed = false;
    TZuSearchFilter(&db).Run(project.Root, "\"gentle", failed);
    EXPECT_TRUE(failed);
    QStringList shown;
    Shown(project.Root, shown);
    EXPECT_EQ(int(shown.size()), CrowdSize + 7);
    EXPECT_FALSE(shown.join(u',').contains(u':'));
}

}  // namespace
