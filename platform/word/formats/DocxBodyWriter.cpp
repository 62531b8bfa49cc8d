/*
 * Writes a document's text as WordprocessingML: WalkContent drives BodyWriter, a ContentVisitor,
 * through paragraphs, runs, pictures and tables, and it appends w:p, w:r and w:tbl elements under
 * a container node. Notes and comments are written by a nested BodyWriter into the parts held in
 * one SharedParts, which also carries the revision, bookmark and list counters, so ids stay unique
 * across the text and its stories. Adjacent runs of one link share a w:hyperlink, runs of one
 * tracked change share a w:ins or w:del, and runs of one field sit between its fldChar runs; any
 * element appended to the paragraph between runs starts a new group. After the walk,
 * endParagraphRuns must run; WriteBody then adds the last w:sectPr and registers each notes,
 * comments and numbering part that received content.
 */
#include "platform/word/formats/DocxBodyWriter.h"

#include "platform/word/formats/BookmarkRuns.h"
#include "platform/word/formats/ContentWalker.h"
#include "platform/word/formats/DocxFormatting.h"
#include "platform/word/formats/DocxMath.h"
#include "platform/word/formats/DocxNumbering.h"
#include "platform/word/formats/DocxPackageWriter.h"
#include "platform/word/formats/DocxRules.h"
#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/ListInstances.h"
#include "platform/word/formats/Fields.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/formats/DocxTableLooks.h"
#include "platform/word/formats/TableHeadings.h"
#include "platform/word/formats/XmlPart.h"

#include "platform/word/CommentContent.h"
#include "platform/word/FieldContent.h"
#include "platform/word/HorizontalRules.h"
#include "platform/word/NoteContent.h"
#include "platform/word/OfficeMath.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/RevisionMarks.h"

#include <QImage>

#include <cstring>
#include <QSet>
#include <QTextDocument>
#include <QTextList>

#include <vector>

namespace word::formats::docx {

namespace {

constexpr double kDefaultTableWidthTwips = 9360;  // 6.5 inches: a Letter page's text

// xml:space="preserve" keeps the text's leading and trailing spaces when the run is read back.
void AppendText(pugi::xml_node run, const QString& text)
{
    pugi::xml_node t = run.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(xml::XmlSafeUtf8(text).c_str());
}

// Text with tabs and line breaks as a run's children.
void AppendRunContent(pugi::xml_node run, const QString& text)
{
    // The loop goes one step past the end so the last segment is flushed. Each tab becomes w:tab,
    // and each line separator or vertical tab becomes w:br. For example, "a\tb" gives w:t "a",
    // w:tab, w:t "b", while "\t" alone gives only a w:tab.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text.at(i);
        if (!end && c != QLatin1Char('\t') && c != QChar::LineSeparator && c != QLatin1Char('\v'))
            continue;
        // Two specials in a row leave an empty segment, which writes no w:t.
        if (i > start)
            AppendText(run, text.mid(start, i - start));
        if (!end)
            run.append_child(c == QLatin1Char('\t') ? "w:tab" : "w:br");
        start = i + 1;
    }
}

const char kWordNs[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A part of notes or comments, filled while the main text is written.
struct StoryPart {
    // Both namespaces are declared on the root because the stories use w: elements and r:id
    // attributes for links and pictures.
    StoryPart(const char* rootName, const char* element) : element(element)
    {
        doc = xml::NewPart();
        root = doc.append_child(rootName);
        root.append_attribute("xmlns:w") = kWordNs;
        root.append_attribute("xmlns:r") = kRelNs;
    }
    pugi::xml_document doc;
    pugi::xml_node root;
    const char* element;
    // For notes this is the last id given, counted from 1. For comments it is the next file id to
    // give, counted from 0 by commentFileId.
    int count = 0;
};

// What the main text's writer and the writers of its notes and comments share.
struct SharedParts {
    StoryPart footnotes{"w:footnotes", "w:footnote"};
    StoryPart endnotes{"w:endnotes", "w:endnote"};
    StoryPart comments{"w:comments", "w:comment"};
    // Incremented before each use, so revision ids start at 1 and never repeat across the text,
    // notes and comments.
    int revisions = 0;
    ListInstances lists;
    // The next bookmark id, starting at 0 and shared by every story.
    int bookmarks = 0;
    // When a name starts twice, the later id wins, so its end refers to the latest start.
    QHash<QString, int> bookmarkIds;  // by name, for the ends
};

// The look of a paragraph's mark, which text written into the empty paragraph takes. A cell's first
// paragraph shares its mark with the cell, whose shading is the cell's and not the text's.
QTextCharFormat MarkFormat(const QTextBlock& block)
{
    QTextCharFormat format = UnmarkedFormat(block.charFormat());
    if (format.isTableCellFormat())
        format.clearProperty(QTextFormat::BackgroundBrush);
    return format;
}

// The separator notes a notes part starts with (ids -1 and 0; notes count from 1).
void AddSeparators(StoryPart& part)
{
    // Each pair holds the note's w:type value and the element placed in its single run.
    const char* kinds[][2] = {{"separator", "w:separator"}, {"continuationSeparator", "w:continuationSeparator"}};
    for (int i = 0; i < 2; ++i) {
        pugi::xml_node note = part.root.append_child(part.element);
        note.append_attribute("w:type") = kinds[i][0];
        note.append_attribute("w:id") = i - 1;
        pugi::xml_node p = note.append_child("w:p");
        pugi::xml_node spacing = p.append_child("w:pPr").append_child("w:spacing");
        spacing.append_attribute("w:after") = 0;
        spacing.append_attribute("w:line") = 240;
        spacing.append_attribute("w:lineRule") = "auto";
        p.append_child("w:r").append_child(kinds[i][1]);
    }
}

// Writes one story (the body, a note or a comment) into container_. Nested tables save their outer
// table's state on outerTables_. Notes and comments found in the story are written at once by a
// nested BodyWriter into the shared parts.
class BodyWriter : public ContentVisitor {
public:
    BodyWriter(pugi::xml_node body, const QTextDocument& text, const DocumentContent& content,
               const QHash<QString, QString>& styleIds, DocxPackageWriter& package, const SectionWriter& writeSection,
               SharedParts& shared)
        : container_(body),
          text_(text),
          content_(content),
          styleIds_(styleIds),
          package_(package),
          writeSection_(writeSection),
          shared_(shared)
    {}

    void noteReference(const QTextCharFormat& format) override
    {
        // A reference whose body is not found writes nothing, not even the run.
        const NoteBody* note = FindNote(content_, format.intProperty(NoteIdProperty));
        if (!note)
            return;  // a reference without a body cannot be written; nothing was in it
        const bool footnote = note->kind == NoteKind::Footnote;
        StoryPart& part = footnote ? shared_.footnotes : shared_.endnotes;
        // The separators are added with a kind's first note, so a part that never receives a note
        // stays empty and WriteBody leaves it out.
        if (part.count == 0)
            AddSeparators(part);
        // With count at 0, the first footnote gets id 1, which follows the separators' -1 and 0.
        const int id = ++part.count;
        run(format).append_child(footnote ? "w:footnoteReference" : "w:endnoteReference").append_attribute("w:id") = id;
        pugi::xml_node story = part.root.append_child(part.element);
        story.append_attribute("w:id") = id;
        writeStory(story, *note->text, footnote ? "w:footnoteRef" : "w:endnoteRef");
    }

    void commentReference(const QTextCharFormat& format) override
    {
        const int ownId = format.intProperty(CommentIdProperty);
        const CommentBody* comment = FindComment(content_, ownId);
        if (!comment)
            return;
        // The file id is the one startComments gave the range start, or a new one when the range
        // was never started.
        const int id = commentFileId(ownId);
        // The range end goes straight into the paragraph. Resetting link_ and revision_ keeps the
        // reference run from joining a hyperlink or w:ins/w:del that now lies before that end.
        xml::SetAttr(paragraph_.append_child("w:commentRangeEnd"), "w:id", id);
        link_ = pugi::xml_node();
        revision_ = pugi::xml_node();
        QTextCharFormat plain = format;
        plain.clearProperty(CommentRangeProperty);
        run(plain).append_child("w:commentReference").append_attribute("w:id") = id;
        pugi::xml_node story = shared_.comments.root.append_child("w:comment");
        story.append_attribute("w:id") = id;
        xml::SetAttr(story, "w:author", comment->author);
        // The date is written in UTC in ISO form, and only when it is valid.
        if (comment->date.isValid())
            xml::SetAttr(story, "w:date", comment->date.toUTC().toString(Qt::ISODate));
        if (!comment->initials.isEmpty())
            xml::SetAttr(story, "w:initials", comment->initials);
        writeStory(story, *comment->text, "w:annotationRef");
    }

    void beginParagraph(const QTextBlock& block) override
    {
        // Links and tracked changes never group across paragraphs, so both are reset here.
        paragraph_ = container_.append_child("w:p");
        link_ = pugi::xml_node();
        revision_ = pugi::xml_node();
        styleName_ = ParagraphStyleOf(block, content_.styles);
        pugi::xml_node pPr = paragraph_.append_child("w:pPr");
        // Style ids are found by the lower-cased style name; a name with no id gives an empty
        // w:val.
        xml::SetAttr(pPr.append_child("w:pStyle"), "w:val", styleIds_.value(styleName_.toLower()));
        if (const QTextList* list = block.textList()) {
            pugi::xml_node numPr = pPr.append_child("w:numPr");
            numPr.append_child("w:ilvl").append_attribute("w:val") = ListLevelOf(list->format()).level;
            // The numId comes from shared_.lists, so one QTextList keeps one id in the body and in
            // its stories.
            numPr.append_child("w:numId").append_attribute("w:val") = listId(list);
        }
        WriteParagraphProperties(pPr, block.blockFormat(), ResolvedBlockFormat(content_.styles, styleName_));
        WriteRunProperties(pPr, MarkFormat(block), ResolvedCharFormat(content_.styles, styleName_));
        // The mark's tracked insertion or deletion is written only when another block follows, so
        // the story's last paragraph mark never carries one.
        if (const std::optional<Revision> mark = MarkRevisionOf(block); mark && block.next().isValid()) {
            // The w:rPr from WriteRunProperties is reused when present. The w:ins or w:del is
            // prepended so that it comes before the mark's other run properties.
            pugi::xml_node rPr = pPr.child("w:rPr") ? pPr.child("w:rPr") : pPr.append_child("w:rPr");
            AppendRevisionAttributes(rPr.prepend_child(mark->type == RevisionType::Insert ? "w:ins" : "w:del"), *mark);
        }
        if (const std::optional<Revision> change = FormatRevisionOf(block)) {
            pugi::xml_node pPrChange = pPr.append_child("w:pPrChange");
            AppendRevisionAttributes(pPrChange, *change);
            // The former properties are written against the same style as the current ones.
            WriteParagraphProperties(pPrChange.append_child("w:pPr"), FormerBlockFormat(block.blockFormat()),
                                     ResolvedBlockFormat(content_.styles, styleName_));
        }
        // A table of contents opens its field with the runs of its first paragraph.
        beginTocField(block);
    }

    void text(const QString& text, const QTextCharFormat& format) override
    {
        if (const QString math = format.stringProperty(OfficeMathProperty); !math.isEmpty()) {
            // Text typed next to the equation took its look: it is written around it.
            const QString own = MarkupText(math);
            // MarkupText gives the equation's own text, which is looked up in the run. When it is
            // empty or not found, the whole run is written as plain text with the math format.
            const qsizetype at = own.isEmpty() ? -1 : text.indexOf(own);
            // For example, with the run "x=1 and" and own "x=1", at is 0: no text goes before, the
            // equation is appended, then " and" is written without the math property.
            if (at >= 0) {
                QTextCharFormat plain = format;
                plain.clearProperty(OfficeMathProperty);
                if (at > 0)
                    this->text(text.left(at), plain);
                AppendMath(paragraph_, math);
                link_ = pugi::xml_node();  // what follows the equation follows it in the paragraph
                revision_ = pugi::xml_node();
                if (at + own.size() < text.size())
                    this->text(text.mid(at + own.size()), plain);
                return;
            }
        }
        // Inside a field's result, EmptyFieldResult characters are dropped from the text.
        AppendRunContent(run(format), FieldOf(format) ? QString(text).remove(QChar(EmptyFieldResult)) : text);
    }
    void tab(const QTextCharFormat& format) override { run(format).append_child("w:tab"); }
    void lineBreak(const QTextCharFormat& format) override { run(format).append_child("w:br"); }
    void pageBreak(const QTextCharFormat& format) override
    {
        run(format).append_child("w:br").append_attribute("w:type") = "page";
    }

    void picture(const QTextImageFormat& format) override
    {
        // The bytes are looked up in the text's resources by the image's name.
        const QByteArray bytes = PictureBytes(text_, format.name());
        if (bytes.isEmpty())
            return;  // a picture without bytes has nothing to show
        QSizeF size(format.width(), format.height());
        // When either size is unset, both come from the image: 200×100 pixels become 150×75
        // points.
        if (size.width() <= 0 || size.height() <= 0)
            size = QImage::fromData(bytes).size() * 0.75;  // pixels at 96 dpi, in points
        const pugi::xml_node r = run(format);
        // pictures_ numbers the drawings this writer has written, from 1; the number gives the
        // drawing's ids and names.
        AppendDrawing(r, package_.addPicture(bytes), size, ++pictures_);
        const PictureTexts texts = PictureTextsOf(format);
        const pugi::xml_node docPr = r.child("w:drawing").child("wp:inline").child("wp:docPr");
        // pic:cNvPr lies deep in the drawing, so the run's subtree is searched for it by name.
        const pugi::xml_node cNvPr = r.find_node(
            [](pugi::xml_node n) { return std::strcmp(n.name(), "pic:cNvPr") == 0; });
        // The description and title go both on wp:docPr and on pic:cNvPr; empty ones are left out.
        for (const auto& [attribute, value] : {std::pair{"descr", texts.description}, std::pair{"title", texts.title}})
            if (!value.isEmpty()) {
                xml::SetAttr(docPr, attribute, value);
                xml::SetAttr(cNvPr, attribute, value);
            }
    }

    void endParagraph(const QTextBlock& block, const SectionProperties* endsSection) override
    {
        // A field still open closes at the paragraph's end, so fields never cross paragraphs, and
        // the next paragraph's field starts anew.
        if (field_)
            appendFieldChar(paragraph_, "end");
        field_.reset();
        if (IsHorizontalRule(block.blockFormat()))
            AppendRuleRun(paragraph_);
        // Bookmarks that end at the block's end are closed after its last run.
        for (const QString& name : BookmarkRuns::atEnd(block))
            markBookmark(paragraph_, name, true, true);
        // Kept so endParagraphRuns can close bookmarks that are still open when the walk ends.
        lastParagraph_ = paragraph_;
        endTocField(block);
        // A section end is written only outside tables, as w:sectPr in the paragraph's properties.
        // It goes before a w:pPrChange, which stays last.
        if (endsSection != nullptr && !inTable_) {
            // A paragraph's tracked formatting change comes last in its properties.
            pugi::xml_node pPr = paragraph_.child("w:pPr");
            const pugi::xml_node change = pPr.child("w:pPrChange");
            writeSection_(change ? pPr.insert_child_before("w:sectPr", change) : pPr.append_child("w:sectPr"),
                          *endsSection);
        }
        paragraph_ = pugi::xml_node();
    }

    void beginTable(const QTextTable& table) override
    {
        // A table inside a cell saves the outer table, row, container and grid so endTable can
        // bring them back.
        if (inTable_)
            outerTables_.push_back({table_, row_, body_, columnTwips_});
        inTable_ = true;
        tables_.push_back(&table);
        table_ = container_.append_child("w:tbl");
        // body_ is where the table was opened: the body, or the outer cell for a nested table.
        // Each cell's end returns container_ to it.
        body_ = container_;
        WriteTableProperties(table);
    }

    void beginRow(const QTextTable& table, int row) override
    {
        row_ = table_.append_child("w:tr");
        // Rows before HeadingRows(table) are marked with w:tblHeader, which repeats them as
        // headings.
        if (row < HeadingRows(table))
            row_.append_child("w:trPr").append_child("w:tblHeader");
    }

    void beginCell(const QTextTableCell& cell) override
    {
        container_ = row_.append_child("w:tc");
        // A cell spanning several rows starts a vertical merge; the positions it covers below are
        // written by coveredCell with "continue".
        WriteCellProperties(container_, cell, cell.rowSpan() > 1 ? "restart" : nullptr);
    }

    void endCell(const QTextTableCell&) override { container_ = body_; }

    void coveredCell(const QTextTableCell& cell, int) override
    {
        // A covered position still needs its own w:tc, with an empty paragraph, since a cell holds
        // at least one paragraph.
        pugi::xml_node tc = row_.append_child("w:tc");
        WriteCellProperties(tc, cell, "continue");
        tc.append_child("w:p");
    }

    void endRow(const QTextTable&, int) override {}
    // A table in a cell ends back in that cell.
    void endTable(const QTextTable&) override
    {
        tables_.pop_back();
        // body_ still belongs to the table that is ending, so later paragraphs go to where that
        // table was opened before the outer state is restored.
        container_ = body_;
        inTable_ = !outerTables_.empty();
        if (!inTable_)
            return;
        const TableLevel& outer = outerTables_.back();
        table_ = outer.table;
        row_ = outer.row;
        body_ = outer.body;
        columnTwips_ = outer.columnTwips;
        outerTables_.pop_back();
    }

    // Runs that follow write into the text; at the end the run's deleted text becomes w:delText and
    // bookmarks still open end.
    void endParagraphRuns()
    {
        // Bookmarks still open close in the last paragraph written; with no paragraph, their ends
        // are not written.
        for (const QString& name : bookmarks_.close())
            if (lastParagraph_)
                markBookmark(lastParagraph_, name, false, true);
        // Deleted runs were written with w:t like any other run; only the direct w:r children of
        // each recorded w:del are renamed to w:delText.
        for (pugi::xml_node del : deletions_)
            for (pugi::xml_node r : del.children("w:r"))
                for (pugi::xml_node t : r.children("w:t"))
                    t.set_name("w:delText");
        deletions_.clear();
    }

private:
    pugi::xml_node run(const QTextCharFormat& marked)
    {
        // Bookmarks and comment starts are written before the parent is chosen, since they append
        // to the paragraph and reset link_ and revision_. The field characters then go into the
        // chosen parent, just before the run.
        const QTextCharFormat format = UnmarkedFormat(marked);
        markBookmarks(format);
        startComments(format);
        pugi::xml_node parent = revisionParent(runParent(format), marked);
        syncField(parent, FieldOf(format));
        pugi::xml_node r = parent.append_child("w:r");
        const QString charStyle = format.property(CharacterStyleProperty).toString();
        // Properties are written against the paragraph style's resolved format, merged with the
        // character style's when the run has one.
        QTextCharFormat base = ResolvedCharFormat(content_.styles, styleName_);
        if (!charStyle.isEmpty())
            base.merge(ResolvedCharFormat(content_.styles, charStyle));
        WriteRunProperties(r, format, base, charStyle.isEmpty() ? QString() : styleIds_.value(charStyle.toLower()));
        if (const std::optional<Revision> change = FormatRevisionOf(format))
            writeFormatChange(r, *change, FormerCharFormat(format), base);
        return r;
    }

    static void appendFieldChar(pugi::xml_node parent, const char* type)
    {
        parent.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = type;
    }

    // A field's runs lie between its begin, instruction and separator and its end.
    void syncField(pugi::xml_node parent, const std::optional<FieldCode>& field)
    {
        // Equal fields continue one result. For example, runs A and B in field F followed by C
        // with no field give begin, instruction and separate before A, nothing before B, and end
        // before C.
        if (field == field_)
            return;
        if (field_)
            appendFieldChar(parent, "end");
        field_ = field;
        if (!field)
            return;
        appendFieldChar(parent, "begin");
        if (field->locked)
            parent.last_child().child("w:fldChar").append_attribute("w:fldLock") = "true";
        pugi::xml_node instr = parent.append_child("w:r").append_child("w:instrText");
        instr.append_attribute("xml:space") = "preserve";
        // The instruction is padded with one space on each side.
        instr.text().set(xml::XmlSafeUtf8(QLatin1Char(' ') + field->instruction + QLatin1Char(' ')).c_str());
        appendFieldChar(parent, "separate");
    }

    // The run's properties before its tracked change, last in its own properties.
    void writeFormatChange(pugi::xml_node r, const Revision& change, const QTextCharFormat& former,
                           const QTextCharFormat& base)
    {
        // A missing w:rPr is prepended so it stays the run's first child.
        pugi::xml_node rPr = r.child("w:rPr") ? r.child("w:rPr") : r.prepend_child("w:rPr");
        pugi::xml_node rPrChange = rPr.append_child("w:rPrChange");
        AppendRevisionAttributes(rPrChange, change);
        WriteRunProperties(rPrChange, former, base);
        // When WriteRunProperties added no w:rPr, an empty one is appended, so the change element
        // always holds one.
        if (!rPrChange.child("w:rPr"))
            rPrChange.append_child("w:rPr");
    }

    // Runs of one tracked change go into one w:ins or w:del.
    pugi::xml_node revisionParent(pugi::xml_node parent, const QTextCharFormat& marked)
    {
        const std::optional<Revision> revision = RevisionOf(marked);
        if (!revision) {
            revision_ = pugi::xml_node();
            return parent;
        }
        const bool insert = revision->type == RevisionType::Insert;
        // The open w:ins or w:del is reused only while it is still the parent's last child and
        // records the same revision; anything appended in between starts a new one.
        if (revision_ && revision_ == parent.last_child() && revisionOf_ == *revision)
            return revision_;
        revision_ = parent.append_child(insert ? "w:ins" : "w:del");
        revisionOf_ = *revision;
        AppendRevisionAttributes(revision_, *revision);
        // Deletions are recorded so endParagraphRuns can rename their text after the walk.
        if (!insert)
            deletions_.append(revision_);
        return revision_;
    }

    void AppendRevisionAttributes(pugi::xml_node element, const Revision& revision)
    {
        // Ids come from the counter shared by every story, so none repeats.
        element.append_attribute("w:id") = ++shared_.revisions;
        xml::SetAttr(element, "w:author", revision.author);
        if (revision.date.isValid())
            xml::SetAttr(element, "w:date", revision.date.toUTC().toString(Qt::ISODate));
    }

    // A comment's range starts before the first run that lies in it.
    void startComments(const QTextCharFormat& format)
    {
        for (const int id : CommentIdsOf(format)) {
            // Each comment's start is written once per writer, and only for comments that have a
            // body.
            if (startedComments_.contains(id) || !FindComment(content_, id))
                continue;
            startedComments_.insert(id);
            // The range start goes into the paragraph itself, so it ends the current link and
            // revision groups.
            xml::SetAttr(paragraph_.append_child("w:commentRangeStart"), "w:id", commentFileId(id));
            link_ = pugi::xml_node();
            revision_ = pugi::xml_node();
        }
    }

    void markBookmarks(const QTextCharFormat& format)
    {
        // Ends come first, then zero-length bookmarks, then starts, so a bookmark ending where
        // another starts closes before the new one opens.
        const BookmarkRuns::Marks marks = bookmarks_.before(format);
        for (const QString& name : marks.ended)
            markBookmark(paragraph_, name, false, true);
        for (const QString& name : marks.points)
            markBookmark(paragraph_, name, true, true);
        for (const QString& name : marks.started)
            markBookmark(paragraph_, name, true, false);
    }

    void markBookmark(pugi::xml_node paragraph, const QString& name, bool start, bool end)
    {
        if (start) {
            // The first bookmark of the document gets id 0; the end finds its id by the name.
            const int id = shared_.bookmarks++;
            shared_.bookmarkIds.insert(name, id);
            pugi::xml_node mark = paragraph.append_child("w:bookmarkStart");
            xml::SetAttr(mark, "w:id", id);
            xml::SetAttr(mark, "w:name", name);
        }
        if (end)
            xml::SetAttr(paragraph.append_child("w:bookmarkEnd"), "w:id", shared_.bookmarkIds.value(name));
        link_ = pugi::xml_node();
        revision_ = pugi::xml_node();
    }

    int commentFileId(int ownId)
    {
        // File ids follow first use and come from the shared counter: the first comment met gets
        // 0, the next 1.
        if (!commentIds_.contains(ownId))
            commentIds_.insert(ownId, shared_.comments.count++);
        return commentIds_.value(ownId);
    }

    int listId(const QTextList* list) { return shared_.lists.idOf(list); }

    // The body of a note or comment into its element, its mark first.
    void writeStory(pugi::xml_node story, const QTextDocument& text, const char* mark)
    {
        // The nested writer shares the package and shared parts, so its ids continue the main
        // text's counters.
        BodyWriter writer(story, text, content_, styleIds_, package_, writeSection_, shared_);
        WalkContent(text, writer);
        writer.endParagraphRuns();
        pugi::xml_node first = story.child("w:p");
        if (!first)
            first = story.append_child("w:p");
        // The mark's superscript run goes right after the first paragraph's properties, ahead of
        // the story's text.
        pugi::xml_node r = first.insert_child_after("w:r", first.child("w:pPr"));
        r.append_child("w:rPr").append_child("w:vertAlign").append_attribute("w:val") = "superscript";
        r.append_child(mark);
    }

    // Runs of one link go into one w:hyperlink.
    pugi::xml_node runParent(const QTextCharFormat& format)
    {
        const std::optional<LinkTarget> link = LinkOf(format);
        if (!link) {
            link_ = pugi::xml_node();
            return paragraph_;
        }
        // Unlike revisionParent, the open hyperlink is reused on an equal target alone; each
        // element appended to the paragraph directly resets link_ first.
        if (link_ && *link == linkTarget_)
            return link_;
        link_ = paragraph_.append_child("w:hyperlink");
        linkTarget_ = *link;
        // An external address becomes a package relationship named by r:id; a place inside the
        // document becomes w:anchor.
        if (!link->address.isEmpty())
            xml::SetAttr(link_, "r:id", package_.addLink(link->address));
        if (!link->subAddress.isEmpty())
            xml::SetAttr(link_, "w:anchor", link->subAddress);
        if (!link->tip.isEmpty())
            xml::SetAttr(link_, "w:tooltip", link->tip);
        link_.append_attribute("w:history") = "1";
        return link_;
    }

    void beginTocField(const QTextBlock& block)
    {
        const auto toc = TocOf(block);
        // A table of contents spans several paragraphs; its field begins only in the first
        // paragraph that carries a new id.
        if (!toc || (tocOpen_ && toc->id == tocId_))
            return;
        tocOpen_ = true;
        tocId_ = toc->id;
        paragraph_.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = "begin";
        pugi::xml_node instr = paragraph_.append_child("w:r").append_child("w:instrText");
        instr.append_attribute("xml:space") = "preserve";
        instr.text().set(xml::Utf8(QLatin1Char(' ') + TocInstruction(*toc) + QLatin1Char(' ')).c_str());
        paragraph_.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
    }

    void endTocField(const QTextBlock& block)
    {
        // The field ends in the TOC's last paragraph, the first one after which TocGoesOn reports
        // that the TOC does not go on.
        if (!tocOpen_ || TocGoesOn(block, tocId_))
            return;
        link_ = pugi::xml_node();
        revision_ = pugi::xml_node();
        paragraph_.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = "end";
        tocOpen_ = false;
    }

    void WriteTableProperties(const QTextTable& table)
    {
        pugi::xml_node tblPr = table_.append_child("w:tblPr");
        // The column widths are kept for the grid and for each cell's width.
        // kDefaultTableWidthTwips is the width the table look gets to work with.
        columnTwips_ = WriteTableLook(tblPr, table, kDefaultTableWidthTwips);
        tblPr.append_child("w:tblLayout").append_attribute("w:type") = "autofit";
        WriteCellMargins(tblPr, table);
        pugi::xml_node grid = table_.append_child("w:tblGrid");
        for (const double twips : columnTwips_)
            grid.append_child("w:gridCol").append_attribute("w:w") = qRound64(twips);
    }

    void WriteCellProperties(pugi::xml_node tc, const QTextTableCell& cell, const char* verticalMerge)
    {
        pugi::xml_node tcPr = tc.append_child("w:tcPr");
        pugi::xml_node width = tcPr.append_child("w:tcW");
        double twips = 0;
        // A cell's width is the sum of the columns it spans, stopping at the grid's last column.
        // With columns 2000, 3000 and 4000, a cell at column 1 spanning 2 gets 7000 dxa.
        for (int i = cell.column(); i < cell.column() + cell.columnSpan() && i < int(columnTwips_.size()); ++i)
            twips += columnTwips_[size_t(i)];
        width.append_attribute("w:w") = qRound64(twips);
        width.append_attribute("w:type") = "dxa";
        if (cell.columnSpan() > 1)
            tcPr.append_child("w:gridSpan").append_attribute("w:val") = cell.columnSpan();
        if (verticalMerge != nullptr)
            tcPr.append_child("w:vMerge").append_attribute("w:val") = verticalMerge;
        // The look comes from the innermost table being written.
        WriteCellLook(tcPr, *tables_.back(), cell);
    }

    static void AppendDrawing(pugi::xml_node run, const QString& relId, QSizeF points, int id);

    // The state of an outer table, saved while a table inside one of its cells is written.
    struct TableLevel {
        pugi::xml_node table, row, body;
        std::vector<double> columnTwips;
    };
    std::vector<TableLevel> outerTables_;  // the tables whose cells hold the table being written
    // container_ receives paragraphs and tables; body_ is where the current table was opened;
    // link_ and revision_ are the open groups that further runs may join.
    pugi::xml_node container_, body_, paragraph_, lastParagraph_, link_, table_, row_, revision_;
    BookmarkRuns bookmarks_;
    const QTextDocument& text_;
    const DocumentContent& content_;
    const QHash<QString, QString>& styleIds_;
    DocxPackageWriter& package_;
    const SectionWriter& writeSection_;
    SharedParts& shared_;
    // The revision that revision_ records, compared by revisionParent before reusing it.
    Revision revisionOf_;
    QList<pugi::xml_node> deletions_;
    QSet<int> startedComments_;
    // A comment's own id mapped to its id in the file.
    QHash<int, int> commentIds_;
    QString styleName_;
    LinkTarget linkTarget_;
    std::optional<FieldCode> field_;  // the field whose result the last run belongs to
    bool inTable_ = false, tocOpen_ = false;
    int tocId_ = 0, pictures_ = 0;
    std::vector<double> columnTwips_;        // of the table being written
    std::vector<const QTextTable*> tables_;  // the tables being written, innermost last
};

// Writes an inline picture: the size in points becomes cx and cy through kEmuPerPoint and is used
// both for wp:extent and for the shape's a:ext. The id names and numbers both wp:docPr and
// pic:cNvPr as "Picture N".
void BodyWriter::AppendDrawing(pugi::xml_node run, const QString& relId, QSizeF points, int id)
{
    const long long cx = qRound64(points.width() * kEmuPerPoint);
    const long long cy = qRound64(points.height() * kEmuPerPoint);
    pugi::xml_node inline_ = run.append_child("w:drawing").append_child("wp:inline");
    inline_.append_attribute("xmlns:wp") = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
    for (const char* distance : {"distT", "distB", "distL", "distR"})
        inline_.append_attribute(distance) = 0;
    pugi::xml_node extent = inline_.append_child("wp:extent");
    extent.append_attribute("cx") = cx;
    extent.append_attribute("cy") = cy;
    pugi::xml_node docPr = inline_.append_child("wp:docPr");
    docPr.append_attribute("id") = id;
    xml::SetAttr(docPr, "name", QStringLiteral("Picture %1").arg(id));
    pugi::xml_node graphic = inline_.append_child("a:graphic");
    graphic.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    pugi::xml_node data = graphic.append_child("a:graphicData");
    data.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    pugi::xml_node pic = data.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = id;
    xml::SetAttr(cNvPr, "name", QStringLiteral("Picture %1").arg(id));
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    xml::SetAttr(fill.append_child("a:blip"), "r:embed", relId);
    // The picture is stretched to fill its whole frame.
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node spPr = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = spPr.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node ext = xfrm.append_child("a:ext");
    ext.append_attribute("cx") = cx;
    ext.append_attribute("cy") = cy;
    spPr.append_child("a:prstGeom").append_attribute("prst") = "rect";
}

}  // namespace

void WriteBody(pugi::xml_node body, const DocumentContent& content, const QHash<QString, QString>& styleIds,
               DocxPackageWriter& package, const SectionWriter& writeSection)
{
    // One SharedParts serves the body and every note and comment written from it, so all their ids
    // are counted together.
    SharedParts shared;
    BodyWriter writer(body, *content.text, content, styleIds, package, writeSection, shared);
    WalkContent(*content.text, writer);
    writer.endParagraphRuns();
    // The last section's properties follow all the content as the body's last child.
    writeSection(body.append_child("w:sectPr"), content.lastSection);
    const QString type = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml");
    // Each notes or comments part is added only when at least one entry was written into it.
    if (shared.footnotes.count > 0)
        package.addStoryPart("footnotes", QStringLiteral("footnotes.xml"), type.arg("footnotes"),
                             xml::Serialize(shared.footnotes.doc));
    if (shared.endnotes.count > 0)
        package.addStoryPart("endnotes", QStringLiteral("endnotes.xml"), type.arg("endnotes"),
                             xml::Serialize(shared.endnotes.doc));
    if (shared.comments.count > 0)
        package.addStoryPart("comments", QStringLiteral("comments.xml"), type.arg("comments"),
                             xml::Serialize(shared.comments.doc));
    // The numbering part holds every list met in the body and its stories.
    if (!shared.lists.isEmpty())
        package.addDocumentPart("numbering", QStringLiteral("numbering.xml"), type.arg("numbering"),
                                WriteNumbering(shared.lists.numberings()));
}

void WriteStory(pugi::xml_node root, const QTextDocument& text, const DocumentContent& content,
                const QHash<QString, QString>& styleIds, DocxPackageWriter& package)
{
    SharedParts shared;
    // Stories have no section ends, so section properties are ignored.
    const SectionWriter noSections = [](pugi::xml_node, const SectionProperties&) {};
    BodyWriter writer(root, text, content, styleIds, package, noSections, shared);
    WalkContent(text, writer);
    writer.endParagraphRuns();
    // A part with no content still gets an empty paragraph, so it always holds a block.
    if (!root.child("w:p") && !root.child("w:tbl"))
        root.append_child("w:p");
}

}  // namespace word::formats::docx
