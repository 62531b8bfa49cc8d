// The word processor's files under a power cut: a document saved (in place, or under a name that is
// taken or new) and the recovery copies kept while a document is unsaved. Every state a cut can leave
// holds the file before or after, whole, and once the save was reported, after.
#include "common/CaseNames.h"
#include "common/PowerCutDisk.h"
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Recovery.h"
#include "platform/word/WordConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using testutil::PowerCutDisk;

// The main text of a document file; what is wrong with it when it does not read.
QString TextOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return "(no file)";
    try {
        return word::ReadDocumentFile(path).text->toPlainText().trimmed();
    } catch (const word::OleError& e) {
        return "(unreadable: " + e.message() + ")";
    }
}

// The text found must be After, or before the report Before.
QString OneOf(const QString& found, bool reported, const QString& before, const QString& after)
{
    return found == after || (!reported && found == before) ? QString() : "holds " + found;
}

struct SaveCase {
    const char* name;
    bool existing;  // the document was opened from the file it is saved to
    const char* target;
};

class PowerCutWordSave : public ::testing::TestWithParam<SaveCase> {
protected:
    testutil::TestFolder folder;
    word::Application app;
};

TEST_P(PowerCutWordSave, ASavedDocumentIsWholeAndOnceReportedKept)
{
    const QString chapter = folder.file("Chapter.docx");
    const QString target = folder.file(GetParam().target);
    {
        word::DocumentPtr first = app.documents().add(false);
        first->content().insertAfter("Before.");
        first->saveAs(chapter, word::FormatXmlDocument);
        first->close(word::DoNotSaveChanges);
    }
    const QString before = target == chapter ? QString("Before.") : QString("(no file)");
    word::DocumentPtr doc = GetParam().existing ? app.documents().open(chapter) : app.documents().add(false);
    doc->content().setText("After.");
    PowerCutDisk disk(folder.path());
    if (GetParam().existing)
        doc->save();
    else
        doc->saveAs(target, word::FormatXmlDocument);
    ASSERT_TRUE(doc->saved());
    disk.cutNow();
    doc->close(word::DoNotSaveChanges);
    disk.checkEveryState(disk.cuts() - 1,
                         [&](bool reported) { return OneOf(TextOf(target), reported, before, "After."); });
}

INSTANTIATE_TEST_SUITE_P(All, PowerCutWordSave,
                         ::testing::Values(SaveCase{"Save", true, "Chapter.docx"},
                                           SaveCase{"SaveAsOverAnother", false, "Chapter.docx"},
                                           SaveCase{"SaveAsNew", false, "New.docx"}),
                         testutil::NameBy(&SaveCase::name));

// Each copy replaces the last one: a cut leaves the earlier copy or the later one, whole, with its
// description; once the later was written, the later.
TEST(PowerCutRecovery, ARecoveryCopyIsWholeAndOnceWrittenKept)
{
    testutil::TestFolder folder;
    word::Application app;
    word::Recovery& recovery = word::Recovery::instance();
    recovery.start(app, folder.file("recovery"));
    word::DocumentPtr doc = app.documents().add(false);
    recovery.setTag(doc, "chapter 5");
    doc->content().insertAfter("Typed first.");
    recovery.keepNow();
    doc->content().setText("Typed first, then more.");
    const QDir session(recovery.sessionFolder());
    {
        PowerCutDisk disk(session.path());
        recovery.keepNow();
        disk.cutNow();
        disk.checkEveryState(disk.cuts() - 1, [&](bool reported) -> QString {
            const QStringList copies = session.entryList({"*.docx"}, QDir::Files);
            if (copies.size() != 1)
                return QString("%1 copies").arg(copies.size());
            QFile info(session.filePath(QFileInfo(copies.front()).completeBaseName() + ".json"));
            if (!info.open(QIODevice::ReadOnly) ||
                QJsonDocument::fromJson(info.readAll()).object().value("tag").toString() != "chapter 5")
                return "its description is lost";
            return OneOf(TextOf(session.filePath(copies.front())), reported, "Typed first.", "Typed first, then more.");
        });
    }
    doc->close(word::DoNotSaveChanges);
    recovery.stop();
}

}  // namespace
