#include "platform/word/formats/DocxBodyReader.h"

#include "platform/word/formats/ContentBuilder.h"
#include "platform/word/formats/DocxChunks.h"
#include "platform/word/formats/DocxFormatting.h"
#include "platform/word/formats/DocxTableLooks.h"
#include "platform/word/formats/DocxMath.h"
#include "platform/word/formats/DocxRules.h"
#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/Fields.h"
#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/MissingPicture.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/formats/XmlPart.h"

#include "platform/word/FieldContent.h"
#include "platform/word/NoteContent.h"
#include "platform/word/OfficeMath.h"

#include <QDateTime>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace word::formats::docx {

namespace {

bool Is(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// Markup-compatibility choices: the fallback is what a reader of the base schema takes.
pugi::xml_node ChosenContent(pugi::xml_node alternate)
{
    if (const pugi::xml_node fallback = alternate.child("mc:Fallback"))
        return fallback;
    return alternate.child("mc:Choice");
}

// A picture's description and title: DrawingML's (a markup-compatibility choice holds them beside
// the VML fallback that is read), else VML's.
PictureTexts PictureTextsIn(pugi::xml_node whole, pugi::xml_node blip)
{
    if (const pugi::xml_node docPr = whole.find_node([](pugi::xml_node n) { return Is(n, "wp:docPr"); }))
        return {xml::Str(docPr.attribute("descr").value()), xml::Str(docPr.attribute("title").value())};
    return {xml::Str(blip.parent().attribute("alt").value()), xml::Str(blip.attribute("o:title").value())};
}

// Reads sizes such as "36pt", "0.5in" or "48px" from a VML style; a missing or negative size is 0.
double VmlLength(const QString& style, const QString& property)
{
    return std::max(0.0, VmlStyleLength(style, property).value_or(0));
}

// Content nested deeper than this is no real document; refusing it keeps the readers' recursion
// far from the end of the stack.
constexpr int kMaxNesting = 256;

// Counts one level of nesting for its life; throws the read error past the limit.
class Nesting {
public:
    explicit Nesting(int& depth) : depth_(depth)
    {
        if (++depth_ > kMaxNesting) {
            --depth_;
            ThrowReadError(QStringLiteral("The document is damaged and cannot be read (its content is nested "
                                          "more than %1 levels deep).")
                               .arg(kMaxNesting));
        }
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

class BodyReader {
public:
    BodyReader(const BodyContext& context, ContentBuilder& builder) : context_(context), builder_(builder)
    {
        rels_ = context.package.relationshipsOf(sourcePart());
    }

    void readBlocks(pugi::xml_node parent, bool tablesAllowed)
    {
        const Nesting level(depth_);
        for (pugi::xml_node node : parent.children()) {
            if (Is(node, "w:p"))
                readParagraph(node);
            else if (Is(node, "w:tbl"))
                tablesAllowed ? readTable(node) : readBlocksOfTable(node);
            else if (Is(node, "w:sdt"))
                readBlocks(node.child("w:sdtContent"), tablesAllowed);
            else if (Is(node, "w:customXml") || Is(node, "w:ins") || Is(node, "w:moveTo") || Is(node, "w:smartTag"))
                readBlocks(node, tablesAllowed);
            else if (Is(node, "mc:AlternateContent"))
                readBlocks(ChosenContent(node), tablesAllowed);
            else if (Is(node, "w:altChunk"))
                readChunk(node);
            else
                readBookmark(node);
        }
    }

private:
    QString sourcePart() const { return context_.part.isEmpty() ? context_.package.mainPart() : context_.part; }

    struct Field {
        QString instruction;
        bool inResult = false;
        std::optional<LinkTarget> link;
        bool tableOfContents = false;
        int keptId = 0;        // a field kept as a field (not a link or a table of contents): its id
        bool hadText = false;  // its result put characters in
        bool locked = false;   // w:fldLock: keeps its result when fields are updated
    };

    void readParagraph(pugi::xml_node p)
    {
        const pugi::xml_node pPr = p.child("w:pPr");
        if (pPr.child("w:framePr"))
            builder_.content().unkept.add(QStringLiteral("frame positions (their paragraphs stay in the text's flow)"));
        builder_.beginParagraph(
            context_.styleNamesById.value(xml::Str(pPr.child("w:pStyle").attribute("w:val").value())),
            ReadParagraphProperties(pPr));
        if (toc_)
            builder_.setParagraphProperty(TableOfContentsProperty, QVariant::fromValue(*toc_));
        readList(pPr);
        readMarkRevision(pPr.child("w:rPr"));
        builder_.setParagraphMarkFormat(ReadRunProperties(pPr.child("w:rPr")));
        if (const pugi::xml_node change = pPr.child("w:pPrChange"))
            builder_.setParagraphFormatChange(RevisionOfElement(change),
                                              ReadParagraphProperties(change.child("w:pPr")));
        readInline(p, std::nullopt);
        readBoxes();
        if (const pugi::xml_node sectPr = pPr.child("w:sectPr"); sectPr && !builder_.inTable())
            builder_.endSection(context_.readSection(sectPr));
    }

    void readInline(pugi::xml_node parent, const std::optional<LinkTarget>& link)
    {
        const Nesting level(depth_);
        for (pugi::xml_node node : parent.children()) {
            if (Is(node, "w:r"))
                readRun(node, link);
            else if (Is(node, "w:hyperlink"))
                readInline(node, hyperlinkElement(node));
            else if (Is(node, "w:fldSimple"))
                readSimpleField(node, link);
            else if (Is(node, "w:ins") || Is(node, "w:moveTo") || Is(node, "w:del") || Is(node, "w:moveFrom"))
                readRevision(node, link);
            else if (Is(node, "w:smartTag") || Is(node, "w:customXml"))
                readInline(node, link);
            else if (Is(node, "w:commentRangeStart"))
                builder_.beginComment(xml::Str(node.attribute("w:id").value()));
            else if (Is(node, "w:commentRangeEnd"))
                builder_.endComment(xml::Str(node.attribute("w:id").value()));
            else if (Is(node, "w:sdt"))
                readInline(node.child("w:sdtContent"), link);
            else if (Is(node, "mc:AlternateContent"))
                readInline(ChosenContent(node), link);
            else if (IsMath(node))
                readMath(node, link);
            else
                readBookmark(node);
        }
    }

    // A chunk in another format gives its paragraphs' text; its formatting is not kept, and the writer
    // is told; one we cannot read is named as left out.
    void readChunk(pugi::xml_node chunk)
    {
        const Relationship* rel = rels_.byId(xml::Str(chunk.attribute("r:id").value()));
        const QString part = rel && !rel->external ? ResolvePartName(sourcePart(), rel->target) : QString();
        QStringList paragraphs;
        try {
            if (!part.isEmpty() && context_.package.hasPart(part))
                paragraphs = ChunkParagraphs(part, context_.package.part(part));
        } catch (const std::exception&) {
            paragraphs.clear();  // a damaged chunk's part: named below as one that could not be read
        }
        if (paragraphs.isEmpty()) {
            builder_.content().unkept.add(QStringLiteral("parts in other formats that could not be read"));
            return;
        }
        builder_.content().unkept.add(QStringLiteral("parts in other formats (their text is kept, not their look)"));
        for (const QString& text : paragraphs) {
            builder_.beginParagraph(QString());
            builder_.addText(text);
        }
    }

    // An equation's text stands in the paragraph, carrying its markup.
    void readMath(pugi::xml_node math, const std::optional<LinkTarget>& link)
    {
        const QString text = MathText(math);
        if (text.isEmpty()) {
            builder_.content().unkept.add(QStringLiteral("empty equations"));
            return;
        }
        QTextCharFormat format = runFormat({}, link);
        format.setProperty(OfficeMathProperty, MathMarkup(math));
        builder_.addText(text, format);
    }

    // Ruby: the base text stays in the text, the reading above it is left out and the writer told.
    void readRuby(pugi::xml_node ruby, const std::optional<LinkTarget>& link)
    {
        if (ruby.child("w:rt"))
            builder_.content().unkept.add(QStringLiteral("ruby readings (their base text is kept)"));
        readInline(ruby.child("w:rubyBase"), link);
    }

    void readBookmark(pugi::xml_node node)
    {
        const QString id = xml::Str(node.attribute("w:id").value());
        if (Is(node, "w:bookmarkStart")) {
            const QString name = xml::Str(node.attribute("w:name").value());
            bookmarkNames_.insert(id, name);
            builder_.beginBookmark(name);
        } else if (Is(node, "w:bookmarkEnd")) {
            builder_.endBookmark(bookmarkNames_.take(id));
        }
    }

    // The text boxes the paragraph anchored, as paragraphs of their own (tables in them flattened).
    void readBoxes()
    {
        std::vector<pugi::xml_node> boxes;
        boxes.swap(boxes_);
        for (pugi::xml_node box : boxes)
            readBlocks(box, false);
    }

    // The paragraph's own numbering, else its style's.
    void readList(pugi::xml_node pPr)
    {
        const pugi::xml_node numPr = pPr.child("w:numPr");
        const StyleNumbering byStyle = context_.styleNumbering.value(
            xml::Str(pPr.child("w:pStyle").attribute("w:val").value()));
        const QString numId = numPr.child("w:numId") ? xml::Str(numPr.child("w:numId").attribute("w:val").value())
                                                     : byStyle.numId;
        const int level = std::clamp(numPr.child("w:ilvl") ? IntAttr(numPr.child("w:ilvl"), "w:val", 0) : byStyle.level,
                                     0, 8);
        if (numId.isEmpty() || !context_.numbering.contains(numId))
            return;  // numId 0 takes a style's numbering away
        ListLevel format = context_.numbering.value(numId).value(level);
        if (format.style == QTextListFormat::ListStyleUndefined)
            return;  // a level without numbers (an outline's)
        format.level = level;
        builder_.setParagraphNumbering(numberingGroup(numId, level), format, context_.numbering.value(numId));
    }

    // The counter the instance counts on at that level, restarted at its first paragraph there when
    // the instance starts the level anew.
    QString numberingGroup(const QString& numId, int level)
    {
        const auto counter = context_.numberingCounters.constFind(numId);
        if (counter == context_.numberingCounters.cend())
            return numId;
        if (counter->restarts.contains(level) && !restartedLevels_.contains({numId, level})) {
            restartedLevels_.insert({numId, level});
            builder_.restartNumbering(counter->group, level);
        }
        return counter->group;
    }

    // A run's tracked formatting change holds for that run alone.
    struct FormatChangeScope {
        FormatChangeScope(ContentBuilder& builder, pugi::xml_node change) : builder_(builder)
        {
            if (change)
                builder_.setFormatChange(RevisionOfElement(change), ReadRunProperties(change.child("w:rPr")));
        }
        ~FormatChangeScope() { builder_.setFormatChange(std::nullopt); }
        ContentBuilder& builder_;
    };

    static Revision RevisionOfElement(pugi::xml_node node)
    {
        Revision revision;
        revision.type = Is(node, "w:ins") || Is(node, "w:moveTo") ? RevisionType::Insert : RevisionType::Delete;
        revision.author = xml::Str(node.attribute("w:author").value());
        revision.date = QDateTime::fromString(xml::Str(node.attribute("w:date").value()), Qt::ISODate);
        return revision;
    }

    // Runs inside w:ins or w:del are a tracked change; moves count as deletion and insertion.
    void readRevision(pugi::xml_node node, const std::optional<LinkTarget>& link)
    {
        if (Is(node, "w:moveTo"))  // each move's destination counts it once
            builder_.content().unkept.add(QStringLiteral("moved text (kept as a deletion and an insertion)"));
        builder_.setRevision(RevisionOfElement(node));
        readInline(node, link);
        builder_.setRevision(std::nullopt);
    }

    // The paragraph's mark was inserted or deleted (not in tables, whose cells keep their ends).
    void readMarkRevision(pugi::xml_node rPr)
    {
        for (const char* name : {"w:ins", "w:del", "w:moveTo", "w:moveFrom"})
            if (const pugi::xml_node change = rPr.child(name); change && !builder_.inTable()) {
                builder_.setParagraphProperty(ParagraphMarkRevisionProperty,
                                              QVariant::fromValue(RevisionOfElement(change)));
                return;
            }
    }

    LinkTarget hyperlinkElement(pugi::xml_node node) const
    {
        LinkTarget link;
        if (const Relationship* rel = rels_.byId(xml::Str(node.attribute("r:id").value())))
            link.address = rel->target;
        link.subAddress = xml::Str(node.attribute("w:anchor").value());
        link.tip = xml::Str(node.attribute("w:tooltip").value());
        return link;
    }

    static bool IsLocked(pugi::xml_node fieldChar)
    {
        const std::string lock = fieldChar.attribute("w:fldLock").value();
        return lock == "true" || lock == "1" || lock == "on";
    }

    void readSimpleField(pugi::xml_node node, const std::optional<LinkTarget>& outer)
    {
        const QString instruction = xml::Str(node.attribute("w:instr").value());
        const std::optional<LinkTarget> link = HyperlinkField(FieldWords(instruction));
        if (link) {
            readInline(node, link);
            return;
        }
        fields_.push_back(Field{instruction, true, std::nullopt, false, ++fieldCount_, false, IsLocked(node)});
        readInline(node, outer);
        endField(outer);
    }

    // The outermost field kept as a field whose result is being read: its characters are its.
    const Field* keptField() const
    {
        for (const Field& field : fields_)
            if (field.keptId > 0 && field.inResult)
                return &field;
        return nullptr;
    }

    // A kept field whose result was empty still needs a character to hold its instruction.
    void endField(const std::optional<LinkTarget>& link)
    {
        const Field field = fields_.back();
        if (field.keptId > 0 && !field.hadText && keptField() == &fields_.back())
            builder_.addText(QString(QChar(EmptyFieldResult)), runFormat({}, link));
        fields_.pop_back();
    }

    // Text shows only where every open field is past its instruction.
    bool showingText() const
    {
        for (const Field& field : fields_)
            if (!field.inResult)
                return false;
        return true;
    }

    std::optional<LinkTarget> activeLink(const std::optional<LinkTarget>& element) const
    {
        for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
            if (it->link)
                return it->link;
        return element;
    }

    // A run's own properties with the link that is active where its text stands.
    QTextCharFormat runFormat(const QTextCharFormat& own, const std::optional<LinkTarget>& element) const
    {
        QTextCharFormat format = own;
        if (const std::optional<LinkTarget> link = activeLink(element))
            ApplyLink(format, *link);
        if (const Field* field = keptField())
            ApplyField(format, FieldCode{field->instruction.trimmed(), field->keptId, field->locked});
        return format;
    }

    void readRun(pugi::xml_node run, const std::optional<LinkTarget>& link)
    {
        // Read once per run: a run may hold hundreds of thousands of children.
        const pugi::xml_node rPr = run.child("w:rPr");
        const QTextCharFormat own = ReadRunProperties(rPr);
        const QString charStyle = context_.styleNamesById.value(
            xml::Str(rPr.child("w:rStyle").attribute("w:val").value()));
        const FormatChangeScope formatChange(builder_, rPr.child("w:rPrChange"));
        QString pending;
        auto flush = [&] {
            if (!pending.isEmpty()) {
                builder_.addText(pending, runFormat(own, link), charStyle);
                markFieldText();
            }
            pending.clear();
        };
        for (pugi::xml_node child : run.children()) {
            if (Is(child, "w:fldChar") || Is(child, "w:instrText")) {
                flush();
                fieldPart(child, link);
                continue;
            }
            if (!showingText())
                continue;
            if (Is(child, "w:t") || Is(child, "w:delText"))
                pending += xml::Str(child.text().get());
            else if (Is(child, "w:tab"))
                pending += QLatin1Char('\t');
            else if (Is(child, "w:cr"))
                pending += QChar::LineSeparator;
            else if (Is(child, "w:noBreakHyphen"))
                pending += QChar(0x2011);
            else if (Is(child, "w:softHyphen"))
                pending += QChar(0x00AD);
            else if (Is(child, "w:sym")) {
                // The symbol in its own font, as other word processors write it (the font's character).
                flush();
                QTextCharFormat symbol = own;
                if (const QString font = xml::Str(child.attribute("w:font").value()); !font.isEmpty())
                    symbol.setFontFamilies(QStringList{font});
                builder_.addText(
                    QChar(static_cast<char16_t>(xml::Str(child.attribute("w:char").value()).toUInt(nullptr, 16))),
                    runFormat(symbol, link), charStyle);
                markFieldText();
            } else if (Is(child, "w:footnoteReference") || Is(child, "w:endnoteReference")) {
                flush();
                readNote(child, runFormat(own, link));
            } else if (Is(child, "w:commentReference")) {
                flush();
                readComment(child, runFormat(own, link));
            } else if (Is(child, "w:br")) {
                const std::string type = child.attribute("w:type").value();
                if (type == "page" || type == "column") {
                    flush();
                    builder_.addPageBreak(runFormat(own, link));
                } else {
                    pending += QChar::LineSeparator;
                }
            } else if (Is(child, "w:drawing") || Is(child, "w:pict") || Is(child, "mc:AlternateContent")) {
                flush();
                readDrawing(Is(child, "mc:AlternateContent") ? ChosenContent(child) : child, runFormat(own, link),
                            child);
            } else if (Is(child, "w:ruby")) {
                flush();
                readRuby(child, link);
            } else if (Is(child, "w:object")) {
                // Its preview picture is what other readers show in its place.
                flush();
                builder_.content().unkept.add(readPicture(child, runFormat(own, link), child)
                                                  ? QStringLiteral("embedded objects (their last look is kept)")
                                                  : QStringLiteral("embedded objects"));
            }
        }
        flush();
    }

    void markFieldText()
    {
        for (Field& field : fields_)
            if (field.keptId > 0 && field.inResult) {
                field.hadText = true;
                return;
            }
    }

    void readNote(pugi::xml_node reference, const QTextCharFormat& format)
    {
        const bool footnote = Is(reference, "w:footnoteReference");
        const auto& notes = footnote ? context_.footnotes : context_.endnotes;
        const NoteKind kind = footnote ? NoteKind::Footnote : NoteKind::Endnote;
        const pugi::xml_node note = notes.value(xml::Str(reference.attribute("w:id").value()));
        if (!note)
            return;  // a reference to nothing has no text to keep
        builder_.addNote(kind, readStory(note, footnote ? "footnotes" : "endnotes", kind), format);
    }

    void readComment(pugi::xml_node reference, const QTextCharFormat& format)
    {
        const QString key = xml::Str(reference.attribute("w:id").value());
        const pugi::xml_node comment = context_.comments.value(key);
        if (!comment)
            return;
        CommentBody body;
        body.author = xml::Str(comment.attribute("w:author").value());
        body.initials = xml::Str(comment.attribute("w:initials").value());
        body.date = QDateTime::fromString(xml::Str(comment.attribute("w:date").value()), Qt::ISODate);
        body.text = readStory(comment, "comments", std::nullopt);
        builder_.addComment(key, std::move(body), format);
    }

    // The paragraphs of a note or comment as a text of their own.
    std::shared_ptr<QTextDocument> readStory(pugi::xml_node story, const char* relType, std::optional<NoteKind> kind)
    {
        DocumentContent& content = builder_.content();
        std::shared_ptr<QTextDocument> text = NewNoteText(content, kind.value_or(NoteKind::Footnote));
        text->setUndoRedoEnabled(false);
        BodyContext context{context_.package,
                            context_.styleNamesById,
                            context_.readSection,
                            {},
                            {},
                            {},
                            context_.numbering,
                            context_.styleNumbering,
                            context_.package.relatedPart(context_.package.mainPart(), relType),
                            context_.tableStyleLines,
                            context_.numberingCounters};
        ContentBuilder builder(content, text.get());
        BodyReader(context, builder).readBlocks(story, true);
        text->setUndoRedoEnabled(true);
        return text;
    }

    void fieldPart(pugi::xml_node node, const std::optional<LinkTarget>& link)
    {
        if (Is(node, "w:instrText")) {
            if (!fields_.empty() && !fields_.back().inResult)
                fields_.back().instruction += xml::Str(node.text().get());
            return;
        }
        const std::string type = node.attribute("w:fldCharType").value();
        if (type == "begin") {
            fields_.push_back(Field{});
            fields_.back().locked = IsLocked(node);
        } else if (type == "separate" && !fields_.empty()) {
            Field& field = fields_.back();
            field.inResult = true;
            const QStringList words = FieldWords(field.instruction);
            field.link = HyperlinkField(words);
            if (const auto toc = TocField(words)) {
                field.tableOfContents = true;
                toc_ = *toc;
                toc_->id = ++tocCount_;
                builder_.setParagraphProperty(TableOfContentsProperty, QVariant::fromValue(*toc_));
            } else if (!field.link) {
                field.keptId = ++fieldCount_;
            }
        } else if (type == "end" && !fields_.empty()) {
            Field& field = fields_.back();
            if (!field.inResult && !HyperlinkField(FieldWords(field.instruction)) &&
                !TocField(FieldWords(field.instruction))) {
                field.inResult = true;  // a field without a result keeps its instruction all the same
                field.keptId = ++fieldCount_;
            }
            if (fields_.back().tableOfContents)
                toc_.reset();
            endField(link);
        }
    }

    // A text box's text is kept as paragraphs after the paragraph that anchors it; a picture stays
    // where it is; anything else drawn is left out, and the writer told. The holder is what is read
    // of the whole (a markup-compatibility choice's fallback, or the whole itself).
    void readDrawing(pugi::xml_node holder, const QTextCharFormat& format, pugi::xml_node whole)
    {
        if (IsRuleDrawing(holder))
            builder_.setHorizontalRule();
        else if (const pugi::xml_node box = holder.find_node([](pugi::xml_node n) { return Is(n, "w:txbxContent"); })) {
            builder_.content().unkept.add(QStringLiteral("text boxes (their text follows their paragraph)"));
            boxes_.push_back(box);
        } else if (!readPicture(holder, format, whole)) {
            builder_.content().unkept.add(QStringLiteral("drawn shapes and charts"));
        }
    }

    // Whether the holder had a picture (one whose bytes are missing counts: its loss is told apart).
    bool readPicture(pugi::xml_node holder, const QTextCharFormat& format, pugi::xml_node whole)
    {
        const pugi::xml_node blip = holder.find_node(
            [](pugi::xml_node n) { return Is(n, "a:blip") || Is(n, "v:imagedata"); });
        const char* idAttribute = Is(blip, "a:blip") ? "r:embed" : "r:id";
        const Relationship* rel = rels_.byId(xml::Str(blip.attribute(idAttribute).value()));
        if (!blip)
            return false;
        if (rel == nullptr || rel->external)
            return true;  // a linked picture has no bytes in the package
        const QString part = ResolvePartName(sourcePart(), rel->target);
        if (context_.package.lost(part))
            return true;  // the repair note names what a repaired package lost
        const QByteArray bytes = context_.package.hasPart(part) ? context_.package.part(part) : missingPicture(part);
        double width = 0, height = 0;
        if (const pugi::xml_node extent = holder.find_node([](pugi::xml_node n) { return Is(n, "wp:extent"); })) {
            width = extent.attribute("cx").as_double() / kEmuPerPoint;
            height = extent.attribute("cy").as_double() / kEmuPerPoint;
        } else if (const pugi::xml_node shape = blip.parent()) {
            const QString style = xml::Str(shape.attribute("style").value());
            width = VmlLength(style, QStringLiteral("width"));
            height = VmlLength(style, QStringLiteral("height"));
        }
        QTextCharFormat described = format;
        SetPictureTexts(described, PictureTextsIn(whole, blip));
        builder_.addPicture(bytes, width, height, described);
        return true;
    }

    // A picture whose part the package lacks shows a placeholder in its place, and the writer is told.
    QByteArray missingPicture(const QString& part)
    {
        context_.package.noteMissing(part);
        builder_.content().unkept.add(
            QStringLiteral("pictures missing from the file (a placeholder shows where each was)"));
        return MissingPicturePlaceholder();
    }

    // Table cells as the grid sees them: where each cell starts and how far it spans.
    struct CellPlace {
        pugi::xml_node cell;
        int row, column, rowSpan, columnSpan;
    };

    void CollectChildren(pugi::xml_node parent, const char* name, std::vector<pugi::xml_node>& out)
    {
        const Nesting level(depth_);
        for (pugi::xml_node node : parent.children()) {
            if (Is(node, name))
                out.push_back(node);
            else if (Is(node, "w:sdt"))
                CollectChildren(node.child("w:sdtContent"), name, out);
            else if (Is(node, "w:customXml") || Is(node, "w:ins"))
                CollectChildren(node, name, out);
        }
    }

    std::vector<CellPlace> PlaceCells(pugi::xml_node table, int& rows, int& columns)
    {
        std::vector<pugi::xml_node> trs;
        CollectChildren(table, "w:tr", trs);
        std::vector<CellPlace> places;
        rows = static_cast<int>(trs.size());
        const auto gridColumns = table.child("w:tblGrid").children("w:gridCol");
        columns = static_cast<int>(
            std::min<qint64>(std::distance(gridColumns.begin(), gridColumns.end()), ContentBuilder::kMaxTableColumns));
        std::vector<int> lastPlaceAt(ContentBuilder::kMaxTableColumns,
                                     -1);  // per column, the last cell that starts there
        for (int r = 0; r < rows; ++r) {
            std::vector<pugi::xml_node> tcs;
            CollectChildren(trs[r], "w:tc", tcs);
            const int cells = static_cast<int>(tcs.size());
            int column = std::clamp(IntAttr(trs[r].child("w:trPr").child("w:gridBefore"), "w:val", 0), 0,
                                    ContentBuilder::kMaxTableColumns - 1);
            ContentBuilder::CheckTableSize(1, column + cells);
            for (int i = 0; i < cells; ++i) {
                const pugi::xml_node tcPr = tcs[i].child("w:tcPr");
                // A span never pushes the row's later cells past the widest table.
                const int room = ContentBuilder::kMaxTableColumns - column - (cells - i - 1);
                const int span = std::clamp(IntAttr(tcPr.child("w:gridSpan"), "w:val", 1), 1, room);
                const pugi::xml_node vMerge = tcPr.child("w:vMerge");
                const bool continues = vMerge && std::string(vMerge.attribute("w:val").value()) != "restart";
                const int last = lastPlaceAt[column];
                if (continues && last >= 0 && places[last].row + places[last].rowSpan == r) {
                    ++places[last].rowSpan;
                } else {
                    lastPlaceAt[column] = static_cast<int>(places.size());
                    places.push_back({tcs[i], r, column, 1, span});
                }
                column += span;
            }
            columns = std::max(columns, column);
        }
        ContentBuilder::CheckTableSize(rows, columns);
        return places;
    }

    // Only leading rows repeat on later pages; a heading row further down is an ordinary row.
    int HeaderRows(pugi::xml_node table)
    {
        std::vector<pugi::xml_node> trs;
        CollectChildren(table, "w:tr", trs);
        int count = 0;
        while (count < int(trs.size()) && IsOn(trs[count].child("w:trPr").child("w:tblHeader")))
            ++count;
        return count;
    }

    void readTable(pugi::xml_node table)
    {
        int rows = 0, columns = 0;
        const std::vector<CellPlace> places = PlaceCells(table, rows, columns);
        if (rows == 0 || columns == 0)
            return;
        builder_.beginTable(rows, columns);
        builder_.setHeaderRows(HeaderRows(table));
        for (const CellPlace& place : places)
            if (place.rowSpan > 1 || place.columnSpan > 1)
                builder_.mergeCells(place.row, place.column, place.rowSpan, place.columnSpan);
        readTableLook(table, places, rows, columns);
        ++tableDepth_;
        for (const CellPlace& place : places) {
            builder_.enterCell(place.row, place.column);
            readBlocks(place.cell, tableDepth_ < ContentBuilder::kMaxTableDepth);
        }
        --tableDepth_;
        builder_.endTable();
    }

    // The table's widths, and each cell's lines (its own, else the table's where it stands) and shading.
    void readTableLook(pugi::xml_node table, const std::vector<CellPlace>& places, int rows, int columns)
    {
        builder_.setTableLook(ReadTableLook(table));
        const TableLines lines = ReadTableLines(table.child("w:tblPr"), context_.tableStyleLines);
        for (const CellPlace& place : places) {
            const std::array<bool, 4> atEdge{place.row == 0, place.column == 0, place.row + place.rowSpan >= rows,
                                             place.column + place.columnSpan >= columns};
            builder_.setCellLook(place.row, place.column, ReadCellLook(place.cell.child("w:tcPr"), lines, atEdge));
        }
    }

    // A table nested deeper than this, or in a text box: its cells' paragraphs, one after the other.
    void readBlocksOfTable(pugi::xml_node table)
    {
        std::vector<pugi::xml_node> trs;
        CollectChildren(table, "w:tr", trs);
        for (pugi::xml_node tr : trs) {
            std::vector<pugi::xml_node> tcs;
            CollectChildren(tr, "w:tc", tcs);
            for (pugi::xml_node tc : tcs)
                readBlocks(tc, false);
        }
    }

    const BodyContext& context_;
    ContentBuilder& builder_;
    Relationships rels_;
    std::vector<Field> fields_;
    std::optional<TableOfContentsSettings> toc_;
    int tocCount_ = 0;
    int fieldCount_ = 0;
    std::vector<pugi::xml_node> boxes_;      // text boxes of the paragraph being read
    QHash<QString, QString> bookmarkNames_;  // of the open bookmarks, by the file's id
    int depth_ = 0;
    int tableDepth_ = 0;                             // tables around what is being read
    QSet<std::pair<QString, int>> restartedLevels_;  // numbering instances' levels already restarted
};

void AppendRunText(pugi::xml_node run, QString& text)
{
    for (pugi::xml_node child : run.children()) {
        if (Is(child, "w:t"))
            text += xml::Str(child.text().get());
        else if (Is(child, "w:tab"))
            text += QLatin1Char('\t');
        else if (Is(child, "w:br") || Is(child, "w:cr"))
            text += QLatin1Char('\v');
    }
}

}  // namespace

void ReadBody(pugi::xml_node body, const BodyContext& context, ContentBuilder& builder)
{
    BodyReader reader(context, builder);
    reader.readBlocks(body, true);
    builder.finish(context.readSection(body.child("w:sectPr")));
}

void ReadStoryPart(pugi::xml_node root, const BodyContext& context, ContentBuilder& builder)
{
    BodyReader(context, builder).readBlocks(root, true);
}

QString PlainParagraphsText(pugi::xml_node root)
{
    QStringList paragraphs;
    for (pugi::xpath_node found : root.select_nodes(".//*[local-name()='p']")) {
        const pugi::xml_node p = found.node();
        if (!Is(p, "w:p"))
            continue;
        QString text;
        for (pugi::xpath_node run : p.select_nodes(".//*[local-name()='r']"))
            if (Is(run.node(), "w:r") && !Is(run.node().parent(), "w:del"))
                AppendRunText(run.node(), text);
        paragraphs.append(text);
    }
    return paragraphs.join(QLatin1Char('\r'));
}

}  // namespace word::formats::docx
