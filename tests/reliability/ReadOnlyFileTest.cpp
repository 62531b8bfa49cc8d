// A project file that may not be changed (mode 0444) opens read-only with a word; every edit is kept
// in memory, the file is never touched, and the first save or the close offers a new file that then
// holds every edit.
#include "ReliabilityFixture.h"

#include "common/ScriptedEnv.h"

#include <QFileInfo>

namespace {

// The fixture reopens the stored project after taking every write permission from its file, so the
// connection opens read-only and shows one message. It keeps the file's bytes so each test can
// prove the file never changed, and names a second file to give as the answer to the save dialog.
// Scripted answers to the message boxes play the writer's choices.
class ReadOnlyFile : public testutil::Reliability {
protected:
    const QString chosen = folder.file("Writable.zuprj");
    QByteArray before;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Reliability::SetUp());
        // Project and connection are closed first, so the reopen below sees the new permissions.
        project.reset();
        db.Close();
        ASSERT_TRUE(
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // Taken before the read-only open, so any later write by the open itself would show as a
        // difference.
        before = Bytes(file);
        // Cleared so that the only recorded call is the one the read-only open makes.
        testutil::Ui().reset();
        ASSERT_TRUE(db.Open(file, false));
        project = std::make_unique<TZuProject>(file, &db);
        ASSERT_TRUE(op.LoadProject(nullptr, project.get()));
        one = project->GetDraftsFolder()->FirstChild;
        two = one->NextSibling;
    }
    void TearDown() override
    {
        // Gives the owner write access back, which SetUp took away.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Reliability::TearDown();
    }
};

TEST_F(ReadOnlyFile, OpensWithAWordKeepsEveryEditAndTheFirstSaveOffersANewFile)
{
    EXPECT_TRUE(db.IsReadOnly());
    // Exactly one box on opening, naming both the mode and the file.
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("read-only"));
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains(file));
    testutil::Ui().reset();

    EditEverything();
    EXPECT_TRUE(testutil::Ui().calls().empty())
        << "no edit fails with an error: " << testutil::Ui().calls().front().text.toStdString();
    EXPECT_EQ(Bytes(file), before);

    // Declining the offer leaves the save unfinished, so SaveAll returns false.
    testutil::Ui().answer(vcl::mrNo);  // not now: still open, unsaved
    EXPECT_FALSE(op.SaveAll(nullptr, project.get(), false));
    testutil::Ui().answer(vcl::mrYes);
    testutil::Ui().answerFile(chosen);
    // Yes plus a chosen file moves the project there, and the connection is then writable.
    EXPECT_TRUE(op.SaveAll(nullptr, project.get(), false));
    EXPECT_EQ(project->FileName, chosen);
    EXPECT_FALSE(db.IsReadOnly());
    EXPECT_EQ(Bytes(file), before);
    ExpectEverythingIn(chosen);
}

TEST_F(ReadOnlyFile, ClosingAsksOnlyWhenSomethingChangedAndLosesNothingUnasked)
{
    testutil::Ui().reset();
    // An unchanged project closes with no box at all.
    EXPECT_TRUE(op.CloseProject(nullptr, nullptr, nullptr, project.get(), true, false));
    EXPECT_TRUE(testutil::Ui().calls().empty()) << "nothing changed, nothing asked";

    WriteContent(one, "typed, then the program is closed");  // as the editor leaves it on closing
    testutil::Ui().answer(vcl::mrCancel);
    // Cancel keeps the project open after one Yes/No/Cancel box.
    EXPECT_FALSE(op.CloseProject(nullptr, nullptr, nullptr, project.get(), true, false));
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_EQ(testutil::Ui().calls().front().buttons, vcl::MsgButtons::YesNoCancel);

    EditEverything();

    testutil::Ui().answer(vcl::mrYes);
    testutil::Ui().answerFile(chosen);
    EXPECT_TRUE(op.CloseProject(nullptr, nullptr, nullptr, project.get(), true, false));
    EXPECT_EQ(Bytes(file), before);
    ExpectEverythingIn(chosen);
}

TEST_F(ReadOnlyFile, WhatCannotWaitIsRefusedWithWhy)
{
    testutil::Ui().reset();
    EXPECT_EQ(op.AddTag(project.get(), "blue"), -1);
    op.MoveDocToTrash(nullptr, project.get(), nullptr, two);
    EXPECT_FALSE(op.EmptyTrash(project.get()));
    // Two boxes in all across these three calls, each one giving the read-only reason.
    ASSERT_EQ(testutil::Ui().calls().size(), 2u);
    for (const vcl::UiCall& call : testutil::Ui().calls())
        EXPECT_TRUE(call.text.contains("read-only")) << call.text.toStdString();
    EXPECT_EQ(Bytes(file), before);
}

}  // namespace
