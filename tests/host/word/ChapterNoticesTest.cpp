// A novelist's chapters, made by pandoc and by LibreOffice, each with a scene break (and the
// LibreOffice one with a shape that cannot be kept), go through import, the editor and a compile:
// the writer is told once, when the chapter is brought in, naming it by its title; showing it again
// says nothing; a compile never stops for it and lists what its output could not carry at the end.
#include "CompileFixture.h"

#include "host/word/ImportFilesForm.h"
#include "platform/word/FileNotices.h"
#include "views/ImportHooksU.h"
#include "views/PrjTreeViewHooksU.h"

#include <QDir>
#include <QFile>

namespace {

using testutil::Ui;

const QString kNotice = QStringLiteral("cannot be kept");

// The modal boxes shown so far that tell what a file could not keep.
QStringList Notices()
{
    QStringList notices;
    for (const vcl::UiCall& call : Ui().calls())
        if (call.text.contains(kNotice))
            notices.append(call.text);
    return notices;
}

class ChapterNotices : public testutil::CompileFixture {
protected:
    QString Chapter(const QString& dataName)
    {
        const QString path = folder.file(dataName);
        EXPECT_TRUE(QFile::copy(testutil::DataFile(QStringLiteral("word/") + dataName), path));
        return path;
    }
    TZuDoc* Imported(const QString& title) const
    {
        for (TZuDoc* doc = Drafts()->FirstChild; doc != nullptr; doc = doc->NextSibling)
            if (doc->Title == title)
                return doc;
        return nullptr;
    }
};

TEST_F(ChapterNotices, AreToldOnceByTitleWhenBroughtInAndNeverDuringLaterViewsOrACompile)
{
    RegisterImportHooks();
    Ui().reset();
    Ui().answerRun();
    ASSERT_TRUE(::ImportFiles(project.get(), Drafts(), nullptr,
                              {Chapter("lo-chapter.docx"), Chapter("pandoc-scene.docx")}, true));
    ASSERT_EQ(Notices().size(), 1) << Notices().join("\n---\n").toStdString();
    EXPECT_TRUE(Notices().first().contains(QLatin1String("drawn shapes and charts: 1")));
    EXPECT_TRUE(Notices().first().contains(QLatin1String("(lo-chapter)")));
    EXPECT_FALSE(Notices().first().contains(QDir::tempPath()));

    TZuDoc* lo = Imported("lo-chapter");
    TZuDoc* pandoc = Imported("pandoc-scene");
    ASSERT_TRUE(lo && pandoc);
    Ui().reset();
    OpenEditor(lo);
    Select(pandoc);
    Select(lo);
    Select(pandoc);
    EXPECT_TRUE(Notices().isEmpty()) << Notices().join("\n---\n").toStdString();

    Ui().reset();
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    Compile(options);
    ASSERT_EQ(Notices().size(), 1) << Notices().join("\n---\n").toStdString();
    EXPECT_TRUE(Notices().first().contains(QStringLiteral("(%1)").arg(Output()->Title)));
}

// A chapter first shown in the editor (put into the project by another way) is told once there.
TEST_F(ChapterNotices, AreToldOnceWhenFirstShown)
{
    StoreContent(two, Chapter("lo-chapter.docx"));
    Ui().reset();
    OpenEditor(two);
    Select(one);
    Select(two);
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices().first().contains(QLatin1String("(Two)")));
}

// Shown while a Replace All (which holds notices) is at work, the chapter says nothing; shown by itself
// afterwards, it is told once.
TEST_F(ChapterNotices, WaitWhileNoticesAreHeldAndAreToldWhenNextShown)
{
    StoreContent(two, Chapter("lo-chapter.docx"));
    Ui().reset();
    {
        const word::FileNoticeHold replacing;
        OpenEditor(two);
        Select(one);
        Select(two);
        EXPECT_TRUE(Notices().isEmpty());
    }
    Select(one);
    Select(two);
    Select(one);
    Select(two);
    EXPECT_EQ(Notices().size(), 1);
}

// A chapter first shown while a Replace All holds notices, then changed and saved back, would lose
// what its file held with no word: the notice comes before that save, once, by title.
TEST_F(ChapterNotices, AHeldNoticeIsToldBeforeAChangeIsSavedOverTheChapter)
{
    StoreContent(two, Chapter("lo-chapter.docx"));
    Ui().reset();
    {
        const word::FileNoticeHold replacing;
        OpenEditor(two);
        EXPECT_TRUE(Notices().isEmpty());
        blank->content().insertAfter(QStringLiteral("Replaced."));
        op.SaveAll(nullptr, project.get(), false);
        ASSERT_EQ(Notices().size(), 1);
        EXPECT_TRUE(Notices().first().contains(QLatin1String("(Two)")));
    }
    Select(one);
    Select(two);
    EXPECT_EQ(Notices().size(), 1);
}

// A chapter's equations go through a compile (the output keeps them, so it says nothing of them);
// exported into a format that cannot hold them, the file written says once how many became text.
TEST_F(ChapterNotices, EquationsTurnedIntoTextAreToldOnceForTheFileWritten)
{
    RegisterImportHooks();
    StoreContent(two, Chapter("pandoc-math.docx"));
    const QString said = QStringLiteral("2 equations were saved as their text");
    const auto told = [&said] {
        QStringList calls;
        for (const vcl::UiCall& call : Ui().calls())
            if (call.text.contains(said))
                calls.append(call.text);
        return calls;
    };
    Ui().reset();
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    Compile(options);
    EXPECT_TRUE(told().isEmpty()) << told().join("\n---\n").toStdString();

    for (const auto& [name, count] : {std::pair{"book.docx", 0}, std::pair{"book.rtf", 1}, std::pair{"book.htm", 1}}) {
        Ui().reset();
        const QString target = folder.file(name);
        ASSERT_TRUE(TreeViewHooks().ConvertFile(Output()->GetContentFileName(), target)) << name;
        ASSERT_EQ(told().size(), count) << name;
        if (count > 0) {
            EXPECT_TRUE(told().first().contains(target)) << told().first().toStdString();
        }
    }
}

}  // namespace
