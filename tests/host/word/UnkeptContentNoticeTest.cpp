// A file holding what the word processor cannot keep (here a drawn shape and a text box) says so
// when the add-in brings it in, by import or in the Word editor, and the window's Save on the
// editor's document asks before it writes the document without them.
#include "ImportFixture.h"
#include "InWordWindows.h"
#include "WordEditorFixture.h"

#include "host/word/ImportFilesForm.h"
#include "platform/word/Window.h"
#include "platform/word/ui/WordWindow.h"
#include "platform/word/ui/WordWindowView.h"

#include <QAction>

namespace {

using testutil::Ui;

const QByteArray kShapes =
    "{\\rtf1\\ansi Before {\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}} after\\par "
    "Boxed {\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt Inside the box\\par}}}here\\par}";

// The warnings shown so far that name what was not kept.
QStringList Notices()
{
    QStringList notices;
    for (const vcl::UiCall& call : Ui().calls())
        if (call.text.contains(QLatin1String("drawn shapes and charts: 1")))
            notices.append(call.text);
    return notices;
}

class ImportNotice : public testutil::ImportFixture {};

TEST_F(ImportNotice, ImportingAFileWithAShapeNamesWhatWasLeftOut)
{
    const QString shapes = WriteBytes("shapes.rtf", kShapes);
    Ui().reset();
    Ui().answerRun();
    ASSERT_TRUE(::ImportFiles(project.get(), Drafts(), nullptr, {shapes}, true));
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices().first().contains(QLatin1String("text boxes (their text follows their paragraph): 1")));
}

class EditorNotice : public testutil::WordEditorFixture {
protected:
    testutil::InWordWindows windows{app, blank};
};

TEST_F(EditorNotice, OpeningSaysWhatWasLeftOutAndSaveAsksFirst)
{
    two->Ext = ".rtf";
    two->ContentFileName.clear();
    const QString source = folder.file("shapes.rtf");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kShapes);
    }
    StoreContent(two, source);
    Ui().reset();
    OpenEditor(two);
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(WorkingText().contains(QLatin1String("Inside the box")));

    const QByteArray working = Bytes(blank->fullName());
    blank->content().insertAfter("More");
    Ui().reset();
    Ui().answer(vcl::mrCancel);
    auto* view = dynamic_cast<word::ui::WordWindowView*>(blank->activeWindow()->view());
    ASSERT_NE(view, nullptr);
    view->widget()->actSave()->trigger();
    ASSERT_EQ(Ui().calls().size(), 1u);
    EXPECT_EQ(Ui().calls().front().buttons, vcl::MsgButtons::SaveSaveAsCancel);
    EXPECT_EQ(Bytes(blank->fullName()), working);
}

}  // namespace
