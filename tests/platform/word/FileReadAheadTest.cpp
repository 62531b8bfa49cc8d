// A .docx file read ahead on a thread of its own is what inserting it reads there and then, and
// every text of it (main text, notes, comments, headers and footers) belongs to the thread that
// takes it, so that it lays out and edits there as a window needs.
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Comments.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/FileReadAhead.h"
#include "platform/word/Notes.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace word;

class FileReadAhead : public ::testing::Test {
protected:
    void SetUp() override
    {
        DocumentPtr part = app.documents().add(false);
        part->content().setText("Part one. Second claim.");
        Range claim = part->range(0, 9);
        part->footnotes().add(claim, "Source one.");
        part->comments().add(part->range(11, 17), "Which claim?");
        Range end = part->content();
        end.collapse(CollapseEnd);
        end.insertBreak(SectionBreakNextPage);
        end.insertAfter("tail");
        part->sections().item(1).footers().item(HeaderFooterPrimary).range().setText("First footer");
        part->sections().item(2).headers().item(HeaderFooterPrimary).range().setText("Part header");
        part->saveAs(file);
        part->close(DoNotSaveChanges);
    }

    // Every text of the content with what it reads.
    static std::vector<std::pair<const QTextDocument*, QString>> Texts(const DocumentContent& content)
    {
        std::vector<std::pair<const QTextDocument*, QString>> texts{{content.text.get(), content.text->toRawText()}};
        for (const NoteBody& note : content.notes)
            texts.emplace_back(note.text.get(), note.text->toRawText());
        for (const CommentBody& comment : content.comments)
            texts.emplace_back(comment.text.get(), comment.text->toRawText());
        QList<SectionProperties> sections{content.lastSection};
        for (const SectionSpan& span : SectionSpans(content))
            sections << span.properties;
        for (const SectionProperties& section : sections)
            for (const HeaderFooterTexts* stories : {&section.headers, &section.footers})
                for (int kind = 0; kind < 3; ++kind)
                    if (const StoryText& story = stories->kind(kind); story.text)
                        texts.emplace_back(story.text.get(), story.plainText());
        return texts;
    }

    testutil::TestFolder folder;
    Application app;
    const QString file = folder.file("part.docx");
};

TEST_F(FileReadAhead, GivesWhatAReadThereAndThenGivesWithEveryTextOnThisThread)
{
    ReadFileAhead(file);
    std::optional<DocumentContent> ahead = TakeFileReadAhead(file);
    ASSERT_TRUE(ahead);
    const DocumentContent direct = ReadDocumentFile(file);
    const auto aheadTexts = Texts(*ahead);
    const auto directTexts = Texts(direct);
    ASSERT_EQ(aheadTexts.size(), directTexts.size());
    EXPECT_GE(aheadTexts.size(), 5u);  // main text, note, comment, a header and a footer
    for (size_t i = 0; i < aheadTexts.size(); ++i) {
        EXPECT_EQ(aheadTexts[i].second, directTexts[i].second) << i;
        EXPECT_EQ(aheadTexts[i].first->thread(), QThread::currentThread()) << i;
        EXPECT_GT(aheadTexts[i].first->documentLayout()->documentSize().height(), 0) << i;
    }

    // Inserted, it brings its sections, headers, notes and comments as a file read then does.
    DocumentPtr doc = app.documents().add(false);
    ReadFileAhead(file);
    doc->content().insertFile(file);
    EXPECT_FALSE(TakeFileReadAhead(file));  // taken by the insertion
    DocumentPtr read = app.documents().add(false);
    read->content().insertFile(file);
    EXPECT_EQ(doc->content().text(), read->content().text());
    EXPECT_EQ(doc->footnotes().count(), 1);
    EXPECT_EQ(doc->comments().count(), 1);
    EXPECT_EQ(doc->sections().item(2).headers().item(HeaderFooterPrimary).range().text(), "Part header");
    EXPECT_EQ(doc->sections().item(1).footers().item(HeaderFooterPrimary).range().text(), "First footer");
}

// A file written again after it was read ahead, another file, or a kind other than .docx is read
// when asked for.
TEST_F(FileReadAhead, AChangedOrOtherFileIsReadWhenAskedFor)
{
    ReadFileAhead(file);
    EXPECT_FALSE(TakeFileReadAhead(folder.file("other.docx")));
    EXPECT_FALSE(TakeFileReadAhead(file));  // the read ahead was dropped by the wrong take

    ReadFileAhead(file);
    {
        QFile grown(file);
        ASSERT_TRUE(grown.open(QIODevice::Append));
        grown.write("\0", 1);
    }
    EXPECT_FALSE(TakeFileReadAhead(file));

    DocumentPtr plain = app.documents().add(false);
    plain->content().setText("Plain");
    plain->saveAs(folder.file("plain.rtf"), FormatRtf);
    ReadFileAhead(folder.file("plain.rtf"));
    EXPECT_FALSE(TakeFileReadAhead(folder.file("plain.rtf")));
}

}  // namespace
