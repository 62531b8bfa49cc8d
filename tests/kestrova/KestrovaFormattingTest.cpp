// What a writer formatted stays formatted whichever way they leave a document and come back to it: the
// project tree, the tabs, the keys for the next and previous document, a compile, a document of the
// Research folder or of the Trash. The look of the document (paragraph styles, lists, bold and italic
// words, note references) is compared each time it is back, and at the end in the project file.
#include "KestrovaSessionFixture.h"

#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"
#include "platform/word/ListFormat.h"
#include "platform/word/Notes.h"
#include "platform/word/Paragraphs.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

using testutil::KestrovaSession;
using testutil::Settle;

// One line per paragraph with text: its style, whether it is in a list, and its bold, italic and note
// reference parts.
QString Look(const QTextDocument& text)
{
    QStringList lines;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        QString line = block.blockFormat().property(word::ParagraphStyleProperty).toString();
        if (block.textList())
            line += " list";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.objectType() == word::NoteObjectType)
                line += " [note]";
            else if (format.fontWeight() >= QFont::Bold && !line.startsWith("Heading"))
                line += " *" + it.fragment().text().trimmed() + "*";
            else if (format.fontItalic())
                line += " /" + it.fragment().text().trimmed() + "/";
        }
        lines << line;
    }
    return lines.join('\n');
}

class KestrovaFormatting : public KestrovaSession {
protected:
    // A new project with Alpha (see WriteAlpha) and Beta under the Drafts Folder.
    void CreateAlphaAndBeta()
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject(file_));
        ClickRow("Drafts Folder");
        AddDocument("actAddChild", "Alpha");
        ASSERT_NO_FATAL_FAILURE(WriteAlpha());
        alphaLook_ = ShownLook();
        ClickRow("Drafts Folder");
        AddDocument("actAddChild", "Beta");
        Type("Beta's text.");
    }
    QTextEdit* Editor() { return static_cast<word::ui::WordWindow*>(window())->editor(); }
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(Editor(), key, modifiers);
        Settle();
    }
    // Alpha as a writer makes it: a heading, a sentence with a bold and an italic word typed with the
    // keys, a footnote on it, and a list of two items.
    void WriteAlpha()
    {
        Editor()->setFocus();
        Editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Editor(), "Alpha has one ");
        Keys(Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(Editor(), "bold");
        Keys(Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(Editor(), " word and one ");
        Keys(Qt::Key_I, Qt::ControlModifier);
        QTest::keyClicks(Editor(), "italic");
        Keys(Qt::Key_I, Qt::ControlModifier);
        QTest::keyClicks(Editor(), " word.");
        Settle();
        word::DocumentPtr doc = app_.activeDocument();
        word::Range start = doc->range(0, 0);
        start.insertBefore("Chapter One\r");
        doc->range(0, 0).setStyle(word::StyleHeading1);
        word::Range end = doc->content();
        end.insertParagraphAfter();
        end.insertAfter("First item\rSecond item");
        word::Paragraphs paragraphs = doc->paragraphs();
        doc->range(paragraphs.item(3).range().start(), paragraphs.item(4).range().end())
            .listFormat()
            .applyBulletDefault();
        word::Range noteAt = doc->range(doc->paragraphs().item(2).range().end() - 1,
                                        doc->paragraphs().item(2).range().end() - 1);
        doc->footnotes().add(noteAt, "A note.");
        Settle();
    }
    QString ShownLook() { return Look(*app_.activeDocument()->textDocument()); }
    void TriggerTreeAction(const char* name)
    {
        tree()->setFocus();
        testutil::Idle();
        // The action of the project tree's own view (other views have actions of that name too).
        QAction* action = nullptr;
        for (QObject* owner = tree(); owner && !action; owner = owner->parent())
            action = owner->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(action && action->isEnabled()) << name;
        action->trigger();
        Settle();
    }

    // A document's text and look as the project file holds it.
    QString StoredLook(const std::function<TZuDoc*(TZuProject&)>& which, QString* text = nullptr)
    {
        TDocsDb db;
        EXPECT_TRUE(db.Open(file_, false));
        TZuProject project(file_, &db);
        QString look;
        TZuDoc* doc = ZuApp()->ProjectOperator()->LoadProject(nullptr, &project) ? which(project) : nullptr;
        if (doc) {
            bool none = false;
            db.ExtractDocContent(doc, none);
            const word::DocumentContent content = word::ReadDocumentFile(doc->GetContentFileName());
            look = Look(*content.text);
            if (text)
                *text = content.text->toPlainText();
        }
        db.Close();
        return look;
    }
    QString StoredLook(const QString& title)
    {
        return StoredLook([&](TZuProject& project) {
            for (TZuDoc* doc = project.GetDraftsFolder()->GetFirstChild(true); doc; doc = doc->GetNextSibling(true))
                if (doc->Title == title)
                    return doc;
            return static_cast<TZuDoc*>(nullptr);
        });
    }

    const QString file_ = folder.file("Novel.zuprj");
    QString alphaLook_;
};

TEST_F(KestrovaFormatting, EverySwitchPathBringsTheWholeDocumentBack)
{
    ASSERT_NO_FATAL_FAILURE(CreateAlphaAndBeta());
    const QString look = alphaLook_;
    ASSERT_EQ(look, "Heading 1\n"
                    "Normal *bold* /italic/ [note]\n"
                    "Normal list\n"
                    "Normal list");
    ClickRow("Research Folder");
    AddDocument("actAddChild", "Notes on rain");
    Type("Rain falls.");

    const struct {
        const char* path;
        std::function<void()> leaveAndComeBack;
    } paths[] = {
        {"project tree",
         [&] {
             ClickRow("Beta");
             ClickRow("Alpha");
         }},
        {"next and previous document keys",
         [&] {
             Keys(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
             Keys(Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"a document of the Research folder",
         [&] {
             ClickRow("Notes on rain");
             ClickRow("Alpha");
         }},
        {"tabs",
         [&] {
             ClickRow("Beta");
             TriggerTreeAction("actOpenInNewTab");
             QTabBar* bar = find<QTabBar>("PageCtrl");
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
             Settle();
             ClickRow("Alpha");
         }},
        {"a compile of the Drafts Folder",
         [&] {
             ClickRow("Drafts Folder");
             testutil::Ui().answer(vcl::mrOk);  // the options as stored: "Compile!"
             testutil::Ui().answerRun();        // the progress form runs until it closes itself
             TriggerTreeAction("actCompileBranch");
             ClickRow("Alpha");
         }},
        {"a document of the Trash",
         [&] {
             ClickRow("Notes on rain");
             testutil::Ui().answer(vcl::mrYes);  // moved to the Trash
             TriggerTreeAction("actTrashDoc");
             ClickRow("Notes on rain");
             ClickRow("Alpha");
         }},
    };
    for (const auto& path : paths) {
        path.leaveAndComeBack();
        EXPECT_TRUE(Text().startsWith("Chapter One")) << path.path << ": " << Text().toStdString();
        EXPECT_EQ(ShownLook(), look) << path.path;
    }

    // Written on and left: the project file holds the whole of it.
    Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Editor(), " Third");
    ClickRow("Beta");
    app_.activeDocument()->close();
    Settle();
    EXPECT_EQ(StoredLook("Alpha"), look);
}

// What a compile shows is what the project file keeps: after the project is closed, the compiled
// output holds the shown text with its look.
TEST_F(KestrovaFormatting, TheStoredCompiledOutputIsTheShownOne)
{
    ASSERT_NO_FATAL_FAILURE(CreateAlphaAndBeta());

    ClickRow("Drafts Folder");
    testutil::Ui().answer(vcl::mrOk);
    testutil::Ui().answerRun();
    ASSERT_NO_FATAL_FAILURE(TriggerTreeAction("actCompileBranch"));
    const QString shownText = app_.activeDocument()->textDocument()->toPlainText();
    const QString shownLook = ShownLook();
    EXPECT_TRUE(shownText.contains("Alpha has one bold word")) << shownText.toStdString();
    EXPECT_TRUE(shownLook.contains("*bold* /italic/ [note]")) << shownLook.toStdString();

    app_.activeDocument()->close();
    Settle();
    QString storedText;
    EXPECT_EQ(StoredLook([](TZuProject& project) { return project.GetExportFolder(); }, &storedText), shownLook);
    EXPECT_EQ(storedText, shownText);
}

}  // namespace
