// A file holding what the document cannot keep says so on opening, and the window's Save asks before
// it overwrites that file.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "WordAppFixture.h"

#include "platform/word/Range.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

using testutil::Ui;

namespace {

// A drawn shape between two words, and a text box whose text must stay.
const QByteArray kShapes =
    "{\\rtf1\\ansi Before {\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}} after\\par "
    "Boxed {\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt Inside the box\\par}}}here\\par}";

// Reads the whole file, or returns an empty array when it cannot be opened, so a comparison with
// kShapes then fails.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UnkeptContent : public testutil::WordAppFixture {
protected:
    // Writes the sample to shapes.rtf, opens it, then clears the scripted UI so the notice shown
    // on opening is not counted among the calls a test checks.
    word::DocumentPtr openShapes()
    {
        path_ = folder_.write("shapes.rtf", kShapes);
        auto doc = app_.documents().open(path_);
        Ui().reset();
        return doc;
    }

    testutil::TestFolder folder_;
    QString path_;
};

}  // namespace

TEST_F(UnkeptContent, OpeningNamesEachKindWithItsCountOnce)
{
    path_ = folder_.write("shapes.rtf", kShapes);
    auto doc = app_.documents().open(path_);
    // Opening shows exactly one notice, which names each kind of content the document cannot keep,
    // with its count.
    ASSERT_EQ(Ui().calls().size(), 1u);
    const QString notice = Ui().calls().front().text;
    EXPECT_TRUE(notice.contains("drawn shapes and charts: 1")) << notice.toStdString();
    EXPECT_TRUE(notice.contains("text boxes (their text follows their paragraph): 1")) << notice.toStdString();
    const QString text = doc->content().text();
    // The text box's text survives and comes after the paragraph that held the box.
    EXPECT_GT(text.indexOf("Inside the box"), text.indexOf("Boxed here")) << text.toStdString();
}

TEST_F(UnkeptContent, SaveAsksFirstAndCancelLeavesTheFile)
{
    auto doc = openShapes();
    doc->content().insertAfter("More");
    // The queued answer goes to the question about the file's content; Cancel must stop the save.
    Ui().answer(vcl::mrCancel);
    widgetOf(doc)->actSave()->trigger();
    ASSERT_EQ(Ui().calls().size(), 1u);
    EXPECT_EQ(Ui().calls().front().buttons, vcl::MsgButtons::SaveSaveAsCancel);
    // The file still matches the sample byte for byte, so nothing was written.
    EXPECT_EQ(Bytes(path_), kShapes);
}

TEST_F(UnkeptContent, SaveAsChoiceWritesAnotherFileAndLeavesTheOriginal)
{
    auto doc = openShapes();
    const QString other = folder_.file("copy.docx");
    // mrNo picks Save As, and the queued file answer names where that copy goes.
    Ui().answer(vcl::mrNo);
    Ui().answerFile(other);
    widgetOf(doc)->actSave()->trigger();
    EXPECT_EQ(Bytes(path_), kShapes);
    EXPECT_TRUE(QFile::exists(other));
    // The document now takes the name of the new file.
    EXPECT_EQ(doc->fullName(), other);
}

TEST_F(UnkeptContent, SavingOverOnceAsksNoMore)
{
    auto doc = openShapes();
    // mrYes saves over the file, which then no longer matches the sample.
    Ui().answer(vcl::mrYes);
    widgetOf(doc)->actSave()->trigger();
    EXPECT_NE(Bytes(path_), kShapes);
    Ui().reset();
    widgetOf(doc)->actSave()->trigger();
    // After saving over once, a second Save raises no question at all.
    EXPECT_TRUE(Ui().calls().empty());
}

// Closing a changed document and saving its changes saves over the file as Save does: asked first.
TEST_F(UnkeptContent, SavingChangesOnCloseAsksFirst)
{
    struct Case {
        const char* name;
        int answer;  // to the question about what the file held
        bool fileKept, closed;
    };
    const Case cases[] = {{"cancel", vcl::mrCancel, true, false},
                          {"save as", vcl::mrNo, true, true},
                          {"save over", vcl::mrYes, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = openShapes();
        doc->content().insertAfter("More");
        const QString other = folder_.file(QStringLiteral("%1.docx").arg(c.name));
        // Answers are used in order: the first goes to the save-changes question and the second to
        // the question about the file's content; Save As also needs a file name.
        Ui().answer(vcl::mrYes);  // save the changes
        Ui().answer(c.answer);
        if (c.answer == vcl::mrNo)
            Ui().answerFile(other);
        widgetOf(doc)->actClose()->trigger();
        ASSERT_GE(Ui().calls().size(), 2u);
        // calls()[1] is the second question, the one about the file's content.
        EXPECT_EQ(Ui().calls()[1].buttons, vcl::MsgButtons::SaveSaveAsCancel);
        EXPECT_EQ(Bytes(path_) == kShapes, c.fileKept);
        EXPECT_EQ(QFile::exists(other), c.answer == vcl::mrNo);
        // Cancel keeps the document open, while Save As and save over both close it.
        EXPECT_EQ(app_.documents().count(), c.closed ? 0 : 1);
        // The still-open document is closed without saving so the next case starts with no
        // documents; openShapes then rewrites the sample and clears the calls.
        if (!c.closed)
            doc->close(word::DoNotSaveChanges);
    }
}
