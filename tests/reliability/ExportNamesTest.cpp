/*
 * Checks that TitleFileName turns document titles into export file names that can be seen, differ
 * from one another and hold no dot prefix, control or path characters, and that a title holding a
 * NUL, once saved, can still be found through the index.
 */
#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectU.h"

#include "common/TestFolder.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

struct NameCase {
    QString title;
    QString fileName;
};

TEST(ExportNames, AreVisibleDistinctAndSafe)
{
    // Empty titles become Untitled, and a leading dot or a bare dot becomes '_'. The U+202E
    // override, NUL and ':' each become '_'. The extension is always added last, so
    // "report…xcod.exe" ends in ".docx" and not in ".exe".
    const NameCase cases[] = {
        {"", "Untitled.docx"},
        {".", "_.docx"},
        {"..", "__.docx"},
        {".hidden", "_hidden.docx"},
        {QString::fromUtf8("report\u202Excod.exe"), "report_xcod.exe.docx"},
        {QString("A") + QChar(0) + "B", "A_B.docx"},
        {"Chapter 1: Dawn", "Chapter 1_ Dawn.docx"},
    };
    QSet<QString> names;
    for (const NameCase& c : cases) {
        const QString name = TitleFileName(c.title, ".docx");
        EXPECT_EQ(name, c.fileName) << c.title.toStdString();
        names.insert(name);
    }
    // Each case went into a set, so an equal count means no two titles produced the same file
    // name.
    EXPECT_EQ(names.size(), qsizetype(std::size(cases)));
}

TEST(ExportNames, ATitleHoldingNulCanBeSearchedFor)
{
    testutil::TestFolder folder;
    TDocsDb db;
    ASSERT_TRUE(db.Open(folder.file("n.zuprj"), true));
    TZuProject project(folder.file("n.zuprj"), &db);
    auto* doc = new TZuDoc(project.Root);
    doc->Title = QString("Night") + QChar(0) + "fall";
    project.Root->AddChild(doc, nullptr);
    ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));
    bool found = false;
    // A query holding the NUL must neither throw nor miss.
    EXPECT_NO_THROW(found = db.DocMatches(doc, "Title:" + doc->Title, false));
    EXPECT_TRUE(found);
    EXPECT_TRUE(db.DocMatches(doc, "Title:fall", false));  // the index reads past the NUL
}

}  // namespace
