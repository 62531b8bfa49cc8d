/*
 * Turns a DocumentContent into RTF bytes. WriteRtf writes the stylesheet first, which starts
 * filling the shared font and colour Tables. It then walks the main text with RtfBodyWriter, a
 * ContentVisitor that appends control words for sections, paragraphs, runs, pictures, tables,
 * fields, links, bookmarks, notes and comments to its out buffer. Notes, comments, headers and
 * footers are written by nested writers that share the same Tables and RtfShared. The font,
 * colour, list and revision tables are complete only after the walk, so the header is assembled
 * last and placed in front of the body.
 */
#include "platform/word/formats/RtfWriter.h"

#include "platform/word/formats/StyleNames.h"
#include "platform/word/formats/ListCounter.h"
#include "platform/word/formats/ListInstances.h"
#include "platform/word/formats/ListLevels.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/CommentContent.h"
#include "platform/word/FieldContent.h"
#include "platform/word/HorizontalRules.h"
#include "platform/word/NoteContent.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/formats/BookmarkRuns.h"
#include "platform/word/formats/ContentWalker.h"
#include "platform/word/formats/Fields.h"
#include "platform/word/formats/FormatDiff.h"
#include "platform/word/formats/MissingPicture.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/RaisedText.h"
#include "platform/word/TableLooks.h"
#include "platform/word/formats/RtfBorders.h"
#include "platform/word/formats/RtfRules.h"
#include "platform/word/formats/RtfVocabulary.h"
#include "platform/word/formats/TabStops.h"
#include "platform/word/formats/TableHeadings.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextList>

namespace word::formats {

namespace {

using namespace rtf;

constexpr double kTableWidthTwips = 9360;  // 6.5 inches: a Letter page's text

// Gives the word with its number and no delimiter after it; for example, Word("fs", 24) is \fs24.
// The next word's backslash, or a blank that run() adds, ends it.
QByteArray Word(const char* word, long long value) { return QByteArray("\\") + word + QByteArray::number(value); }

QByteArray Word(const char* word) { return QByteArray("\\") + word; }

// RTF measures these in twentieths of a point; for example, 12.5 points gives 250, so Twips("li",
// 12.5) is \li250.
QByteArray Twips(const char* word, double points) { return Word(word, qRound64(points * 20)); }

// A picture as RTF holds it: PNG and JPEG as they are, metafiles as metafiles, other images as PNG,
// and bytes that are no picture as the placeholder of a missing one (the save says so first).
struct RtfPicture {
    const char* kind;  // nullptr: the placeholder (a PNG)
    QByteArray bytes;
    QSize pixels;  // empty for a metafile
};

// The checks run in order. Metafiles recognised by their suffix come first, then bare metafile
// bytes, then PNG and JPEG, which are kept byte for byte. Anything else Qt can decode is
// re-encoded as PNG. Only bytes that fail to decode get a null kind, which is how
// PicturesRtfCannotHold tells them apart.
RtfPicture RtfPictureOf(const QByteArray& bytes)
{
    const QString suffix = PictureSuffix(bytes);
    if (suffix == QLatin1String("emf"))
        return {"emfblip", bytes, {}};
    if (suffix == QLatin1String("wmf"))
        return {"wmetafile8", bytes.mid(22), {}};  // RTF's metafiles lack the placeable header
    if (bytes.startsWith(QByteArray("\x01\0\x09\0", 4)) || bytes.startsWith(QByteArray("\x02\0\x09\0", 4)))
        return {"wmetafile8", bytes, {}};  // one read from RTF
    if (suffix == QLatin1String("png") || suffix == QLatin1String("jpeg")) {
        QBuffer buffer;
        buffer.setData(bytes);
        // QImageReader gives the size from the image header, without decoding the whole picture.
        return {suffix == QLatin1String("png") ? "pngblip" : "jpegblip", bytes, QImageReader(&buffer).size()};
    }
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return {nullptr, MissingPicturePlaceholder(), QSize(48, 48)};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {"pngblip", png, image.size()};
}

// Text as RTF holds it: ASCII as it is, everything else as \uN with "?" for older readers.
QByteArray Escaped(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // These three are RTF's own syntax characters, so each is written as a control symbol.
        if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u == '\t')
            out += "\\tab ";
        else if (u == QChar::LineSeparator || u == '\v')
            out += "\\line ";
        else if (u >= 0x20 && u < 0x80)
            out += char(u);
        else if (u != BreakCharacter)  // control characters too: RTF holds any 16-bit unit
            out += Word("u", u > 32767 ? int(u) - 65536 : int(u)) + "?";
    }
    return out;
}

// A picture's description and title, as its shape properties.
QByteArray PictureProperties(const PictureTexts& texts)
{
    QByteArray properties;
    // Only texts that are not empty become properties; with both empty, no picprop group is
    // written at all.
    for (const auto& [name, value] : {std::pair{"wzDescription", texts.description}, std::pair{"wzName", texts.title}})
        if (!value.isEmpty())
            properties += "{\\sp{\\sn " + QByteArray(name) + "}{\\sv " + Escaped(value) + "}}";
    return properties.isEmpty() ? properties : "{\\*\\picprop" + properties + "}";
}

// The font and colour tables, filled while the rest is written.
class Tables {
public:
    // A family's index is its position in first-use order, so a repeated family reuses its number.
    // The first family registered becomes f0, which the header's \deff0 names.
    int font(const QString& family)
    {
        qsizetype i = fonts_.indexOf(family);
        if (i < 0) {
            fonts_.append(family);
            i = fonts_.size() - 1;
        }
        return int(i);
    }
    // 0 is the automatic colour.
    int color(const QColor& color)
    {
        if (!color.isValid())
            return 0;
        // Colours are compared by rgb(), which drops alpha, so colours that differ only in
        // transparency share one entry.
        qsizetype i = colors_.indexOf(color.rgb());
        if (i < 0) {
            colors_.append(color.rgb());
            i = colors_.size() - 1;
        }
        // The result is one more than the list position, because the colour table opens with an
        // empty entry; the first colour added is \cf1.
        return int(i) + 1;
    }
    QByteArray toRtf() const
    {
        QByteArray out = "{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i)
            out += "{" + Word("f", i) + "\\fnil " + Escaped(fonts_[i]) + ";}";
        // The lone ";" after \colortbl is entry 0, the automatic colour.
        out += "}\n{\\colortbl;";
        for (QRgb rgb : colors_)
            out += Word("red", qRed(rgb)) + Word("green", qGreen(rgb)) + Word("blue", qBlue(rgb)) + ";";
        return out + "}\n";
    }

private:
    QStringList fonts_;
    QList<QRgb> colors_;
};

// Only the properties the diff holds are written. A false value is written as an explicit off
// word, such as \b0, so that it overrides an inherited setting.
QByteArray CharWords(const CharDiff& diff, Tables& tables)
{
    QByteArray out;
    if (diff.family)
        out += Word("f", tables.font(*diff.family));
    if (diff.bold)
        out += *diff.bold ? Word("b") : Word("b", 0);
    if (diff.italic)
        out += *diff.italic ? Word("i") : Word("i", 0);
    if (diff.capitalization) {
        const QFont::Capitalization c = *diff.capitalization;
        out += c == QFont::AllUppercase ? Word("caps")
               : c == QFont::SmallCaps  ? Word("scaps")
                                        : Word("caps", 0) + Word("scaps", 0);
    }
    if (diff.strikeOut)
        out += *diff.strikeOut ? Word("strike") : Word("strike", 0);
    if (diff.doubleStrike)
        out += Word("striked", *diff.doubleStrike ? 1 : 0);
    if (diff.background) {
        const QColor& c = *diff.background;
        // An invalid background colour clears both highlighting and character shading.
        if (!c.isValid())
            out += Word("highlight", 0) + Word("chcbpat", 0);
        else
            out += Word(HighlightIndexOf(c) != NoHighlight ? "highlight" : "chcbpat", tables.color(c));
    }
    if (diff.spacing)
        out += Twips("expndtw", *diff.spacing);
    if (diff.underline)
        out += *diff.underline ? Word("ul") : Word("ulnone");
    if (diff.raised)
        out += *diff.raised < 0 ? Word("dn", qRound64(-*diff.raised * 2)) : Word("up", qRound64(*diff.raised * 2));
    if (diff.pointSize)
        out += Word("fs", qRound64(*diff.pointSize * 2));
    if (diff.color)
        out += Word("cf", tables.color(*diff.color));
    if (diff.verticalAlignment)
        out += *diff.verticalAlignment == QTextCharFormat::AlignSuperScript ? Word("super")
               : *diff.verticalAlignment == QTextCharFormat::AlignSubScript ? Word("sub")
                                                                            : Word("nosupersub");
    if (diff.rightToLeft)
        out += Word(*diff.rightToLeft ? "rtlch" : "ltrch");
    if (diff.hidden)
        out += *diff.hidden ? Word("v") : Word("v", 0);
    return out;
}

// Each stop's kind and leader, then its place.
QByteArray TabWords(const QList<QTextOption::Tab>& tabs)
{
    QByteArray out;
    for (const QTextOption::Tab& tab : tabs) {
        // Left stops get no kind word, since left is RTF's default.
        if (tab.type == QTextOption::RightTab || tab.type == QTextOption::CenterTab)
            out += Word(tab.type == QTextOption::RightTab ? "tqr" : "tqc");
        // The leader values are distinct characters, so at most one leader word is written per
        // stop.
        for (const Term& leader : kTabLeaders)
            if (tab.delimiter == QChar(leader.value))
                out += Word(leader.word);
        out += Word("tx", TabTwips(tab));
    }
    return out;
}

QByteArray BlockWords(const BlockDiff& diff, Tables& tables)
{
    // Gives the border and shading helpers access to this writer's colour table.
    const auto colorIndex = [&tables](const QColor& c) { return tables.color(c); };
    QByteArray out;
    if (diff.alignment)
        out += Word(WordFor(kAlignment, int(*diff.alignment)));
    if (diff.leftMargin)
        out += Twips("li", *diff.leftMargin);
    if (diff.rightMargin)
        out += Twips("ri", *diff.rightMargin);
    if (diff.textIndent)
        out += Twips("fi", *diff.textIndent);
    if (diff.topMargin)
        out += Twips("sb", *diff.topMargin);
    if (diff.bottomMargin)
        out += Twips("sa", *diff.bottomMargin);
    if (diff.lineHeightPercent)
        out += Word("sl", qRound64(*diff.lineHeightPercent * 240 / 100)) + Word("slmult", 1);
    // A false setting writes nothing, so page break before, keep together and keep with next can
    // only be switched on here.
    if (diff.pageBreakBefore && *diff.pageBreakBefore)
        out += Word("pagebb");
    if (diff.rightToLeft)
        out += Word(*diff.rightToLeft ? "rtlpar" : "ltrpar");
    if (diff.keepTogether && *diff.keepTogether)
        out += Word("keep");
    if (diff.keepWithNext && *diff.keepWithNext)
        out += Word("keepn");
    if (diff.borders)
        out += BorderWords(*diff.borders, colorIndex);
    if (diff.shading)
        out += ShadingWords(*diff.shading, colorIndex);
    if (diff.tabs)
        out += TabWords(*diff.tabs);
    return out;
}

// A style's number is its position in the list, and \s, \cs and \ts all use that number.
// Paragraphs refer to it through styleIndex.
QByteArray Stylesheet(const QList<StyleDefinition>& styles, Tables& tables)
{
    QByteArray out = "{\\stylesheet";
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const StyleDefinition& style = styles[i];
        out += "{";
        if (style.type == StyleType::Character)
            out += "\\*" + Word("cs", i);
        else if (style.type == StyleType::Paragraph)
            out += Word("s", i);
        else
            out += "\\*" + Word("ts", i);
        for (const auto& [word, target] : {std::pair{"sbasedon", style.basedOn}, std::pair{"snext", style.next}}) {
            // The based-on and next styles become list positions; a name FindStyle does not
            // resolve writes no word.
            const StyleDefinition* other = FindStyle(styles, target);
            if (other != nullptr)
                out += Word(word, other - styles.constData());
        }
        if (style.outlineLevel > 0)
            out += Word("outlinelevel", style.outlineLevel - 1);
        // Both formats are diffed against empty formats, so every property the style sets is
        // written.
        out += BlockWords(DiffBlocks(style.blockFormat, QTextBlockFormat()), tables);
        out += CharWords(DiffChars(style.charFormat, QTextCharFormat()), tables);
        const char* fileName = BuiltInStyleFileName(style.builtIn);
        // Built-in styles are written under the name BuiltInStyleFileName gives, and other styles
        // under their own name.
        out += " " + Escaped(fileName ? QString::fromLatin1(fileName) : style.name) + ";}\n";
    }
    return out + "}\n";
}

// Unlike PackedDate, this keeps seconds; the fields are local time, and an invalid date writes no
// group.
QByteArray Date(const char* destination, const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    return "{" + Word(destination) + Word("yr", local.date().year()) + Word("mo", local.date().month()) +
           Word("dy", local.date().day()) + Word("hr", local.time().hour()) + Word("min", local.time().minute()) +
           Word("sec", local.time().second()) + "}";
}

QByteArray Information(const DocumentProperties& p)
{
    QByteArray out = "{\\info";
    const std::pair<const char*, const QString*> texts[] = {
        {"title", &p.title},      {"subject", &p.subject},        {"author", &p.author},     {"manager", &p.manager},
        {"company", &p.company},  {"operator", &p.lastAuthor},    {"category", &p.category}, {"keywords", &p.keywords},
        {"doccomm", &p.comments}, {"hlinkbase", &p.hyperlinkBase}};
    // Empty texts are skipped. The last author's name goes into \operator.
    for (const auto& [word, text] : texts)
        if (!text->isEmpty())
            out += "{" + Word(word) + " " + Escaped(*text) + "}";
    out += Date("creatim", p.created) + Date("revtim", p.modified) + Date("printim", p.lastPrinted);
    if (p.revision > 0)
        out += "{" + Word("version", p.revision) + "}";
    // The editing minutes are always written, even when they are 0.
    out += "{" + Word("edmins", p.totalEditingMinutes) + "}";
    return out + "}\n";
}

QByteArray NoteWords(const NoteOptions& footnotes, const NoteOptions& endnotes)
{
    return Word(WordFor(kFootnotePosition, footnotes.location)) + Word("ftnstart", footnotes.startingNumber) +
           Word(WordFor(kFootnoteRule, footnotes.numberingRule)) +
           Word(WordFor(kFootnoteStyle, footnotes.numberStyle)) + Word(WordFor(kEndnotePosition, endnotes.location)) +
           Word("aftnstart", endnotes.startingNumber) + Word(WordFor(kEndnoteRule, endnotes.numberingRule)) +
           Word(WordFor(kEndnoteStyle, endnotes.numberStyle));
}

QByteArray PageWords(const PageSetup& p)
{
    // Every section starts with its break kind and full page geometry in twips, so it does not
    // depend on the previous section's values.
    QByteArray out = Word(WordFor(kSectionStart, p.sectionStart)) + Twips("pgwsxn", p.pageWidth) +
                     Twips("pghsxn", p.pageHeight) + Twips("marglsxn", p.leftMargin) +
                     Twips("margrsxn", p.rightMargin) + Twips("margtsxn", p.topMargin) +
                     Twips("margbsxn", p.bottomMargin) + Twips("guttersxn", p.gutter) +
                     Twips("headery", p.headerDistance) + Twips("footery", p.footerDistance);
    if (p.orientation == 1)
        out += Word("lndscpsxn");
    // When either tray is set, both are written.
    if (p.firstPageTray != 0 || p.otherPagesTray != 0)
        out += Word("binfsxn", p.firstPageTray) + Word("binsxn", p.otherPagesTray);
    if (p.lineNumbering.active != 0)
        out += Word("linemod", p.lineNumbering.countBy) + Word("linestarts", p.lineNumbering.startingNumber) +
               Twips("linex", p.lineNumbering.distanceFromText) +
               Word(WordFor(kLineNumberRestart, p.lineNumbering.restartMode));
    if (p.textColumns.count > 1) {
        out += Word("cols", p.textColumns.count) + Twips("colsx", p.textColumns.spacing);
        // Columns that are not evenly spaced are each given the same width and spacing, numbered
        // from 1.
        if (p.textColumns.evenlySpaced == 0)
            for (int i = 1; i <= p.textColumns.count; ++i)
                out += Word("colno", i) + Twips("colw", p.textColumns.width) + Twips("colsr", p.textColumns.spacing);
    }
    if (p.textColumns.lineBetween != 0)
        out += Word("linebetcol");
    // Value 0, top alignment, is left out.
    if (p.verticalAlignment != 0)
        out += Word(WordFor(kVerticalAlignment, p.verticalAlignment));
    if (p.differentFirstPageHeaderFooter != 0)
        out += Word("titlepg");
    if (p.gutterPos == GutterPosRight)
        out += Word("rtlgutter");
    if (p.layoutMode != 0)
        out += Word(WordFor(kLayoutMode, p.layoutMode));
    return out;
}

// Paper size and margins come from the first section, which must exist because first() is called
// on the list. Facing pages, mirrored margins, two pages on one and top gutter are document-wide
// in RTF, so each is set when any section has it.
QByteArray DocumentWords(const DocumentContent& content, const QList<SectionSpan>& sections)
{
    const PageSetup& first = sections.first().properties.pageSetup;
    QByteArray out = Twips("paperw", first.pageWidth) + Twips("paperh", first.pageHeight) +
                     Twips("margl", first.leftMargin) + Twips("margr", first.rightMargin) +
                     Twips("margt", first.topMargin) + Twips("margb", first.bottomMargin);
    bool facing = false, mirror = false, twoOnOne = false, top = false;
    for (const SectionSpan& span : sections) {
        facing |= span.properties.pageSetup.oddAndEvenPagesHeaderFooter != 0;
        mirror |= span.properties.pageSetup.mirrorMargins != 0;
        twoOnOne |= span.properties.pageSetup.twoPagesOnOne;
        top |= span.properties.pageSetup.gutterPos == GutterPosTop;
    }
    for (const auto& [word, on] :
         {std::pair{"facingp", facing}, std::pair{"margmirror", mirror}, std::pair{"twoonone", twoOnOne},
          std::pair{"gutterprl", top}, std::pair{"revisions", content.trackRevisions}})
        if (on)
            out += Word(word);
    // A negative protection type means none and writes nothing.
    if (content.protectionType >= 0)
        out += Word(WordFor(kProtection, content.protectionType));
    return out + NoteWords(content.footnoteOptions, content.endnoteOptions) + "\n";
}

// \levelnfc codes as text; every bullet style uses "23".
constexpr Term kLevelNumberFormats[] = {
    {int(QTextListFormat::ListDecimal), "0"},    {int(QTextListFormat::ListUpperRoman), "1"},
    {int(QTextListFormat::ListLowerRoman), "2"}, {int(QTextListFormat::ListUpperAlpha), "3"},
    {int(QTextListFormat::ListLowerAlpha), "4"}, {int(QTextListFormat::ListDisc), "23"}};

// Gives \'hh in lowercase hex, with at least two digits; for example, 10 gives \'0a.
QByteArray Hex(qsizetype value) { return "\\'" + QByteArray::number(value, 16).rightJustified(2, '0'); }

// A level text in RTF's way: its length, the text with a level's code (0..8) where that level's
// number stands, and where those codes stand.
QByteArray LevelTextWords(const QString& text)
{
    // Each %N is replaced by the byte N-1, and \levelnumbers records its 1-based position in the
    // text. For "%1.%2.", the body is \'00.\'01. and the length is 4, with positions \'01\'03.
    // Lengths count UTF-16 units before escaping.
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    QByteArray body, numbers;
    qsizetype length = 0, from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString literal = text.mid(from, m.capturedStart() - from);
        body += Escaped(literal) + Hex(m.captured(1).toInt() - 1);
        length += literal.size() + 1;
        numbers += Hex(length);
        from = m.capturedEnd();
    }
    const QString rest = text.mid(from);
    body += Escaped(rest);
    length += rest.size();
    return "{\\leveltext" + Hex(length) + body + ";}{\\levelnumbers" + numbers + ";}";
}

// The list table: one list per numbering, its nine levels.
QByteArray ListTable(const QList<ListNumbering>& lists, Tables& tables)
{
    if (lists.isEmpty())
        return {};
    QByteArray out = "{\\*\\listtable";
    for (int i = 0; i < lists.size(); ++i) {
        // List i is written as template id and list id i+1, and override i+1 refers to the same
        // list, so a paragraph's \ls and its list share one number.
        out += "{\\list" + Word("listtemplateid", i + 1) + "\\listhybrid";
        for (const ListLevel& level : lists[i]) {
            const bool bullet = IsBullet(level.style);
            out += "{\\listlevel\\levelnfc" +
                   QByteArray(
                       WordFor(kLevelNumberFormats, bullet ? int(QTextListFormat::ListDisc) : int(level.style))) +
                   "\\leveljc0" + Word("levelstartat", level.start) + "\\levelfollow0" +
                   (level.legal ? Word("levellegal", 1) : QByteArray());
            if (bullet)
                out += "{\\leveltext" + Hex(level.bullet.size()) + Escaped(level.bullet) + ";}{\\levelnumbers;}" +
                       (level.bulletFont.isEmpty() ? QByteArray() : Word("f", tables.font(level.bulletFont)));
            else
                out += LevelTextWords(LevelText(level));
            // Each level hangs 360 twips and is indented 720 more than the level before: level 0
            // gives \li720, and level 2 gives \li2160.
            out += Word("fi", -360) + Word("li", 720 * (level.level + 1)) + "}";
        }
        out += Word("listid", i + 1) + "}\n";
    }
    out += "}\n{\\*\\listoverridetable";
    for (int i = 0; i < lists.size(); ++i)
        out += "{\\listoverride" + Word("listid", i + 1) + "\\listoverridecount0" + Word("ls", i + 1) + "}";
    return out + "}\n";
}

// What the writers of the main text and of its notes and comments share: the authors of tracked
// changes and the lists, whose tables come before the text.
struct RtfShared {
    // "Unknown" holds index 0, so real authors start at 1. While it is the only entry, no revision
    // table is written.
    QStringList authors{QStringLiteral("Unknown")};
    ListInstances lists;
    // Counts comment keys across all writers, so each comment's key is unique in the file.
    int comments = 0;

    int author(const QString& name)
    {
        if (!authors.contains(name))
            authors.append(name);
        return int(authors.indexOf(name));
    }

    QByteArray revisionTable() const
    {
        if (authors.size() == 1)
            return {};
        QByteArray out = "{\\*\\revtbl";
        for (const QString& name : authors)
            out += "{" + Escaped(name) + ";}";
        return out + "}\n";
    }
};

// Appends to out as the walker calls it. It keeps track of the link, field, table of contents,
// bookmarks and tables still open, and closes them in order: a link before its field, and both at
// a paragraph's end.
class RtfBodyWriter : public ContentVisitor {
public:
    RtfBodyWriter(const QTextDocument& text, const DocumentContent& content, Tables& tables, RtfShared& shared)
        : text_(text),
          content_(content),
          tables_(tables),
          shared_(shared),
          spans_(SectionSpans(content))
    {}

    QByteArray out;
    // Holds the reference mark that a note's first paragraph starts with.
    QByteArray firstMark;  // written at the start of the first paragraph: a note's own mark

    void noteReference(const QTextCharFormat& format) override
    {
        // A reference whose note cannot be found writes nothing, not even the mark.
        const NoteBody* note = FindNote(content_, format.intProperty(NoteIdProperty));
        if (!note)
            return;
        // The reference mark is written as a run, so it takes the run's format, bookmarks, field
        // and link.
        run(format, "\\chftn");
        out += "{\\footnote" + QByteArray(note->kind == NoteKind::Endnote ? "\\ftnalt" : "") + "\n" +
               story(*note->text, "{\\super\\chftn}") + "}";
    }

    void commentReference(const QTextCharFormat& format) override
    {
        const int ownId = format.intProperty(CommentIdProperty);
        const CommentBody* comment = FindComment(content_, ownId);
        if (!comment)
            return;
        // Closes any open link so the annotation groups are not written inside its result.
        closeLink();
        // The same key ties this \atrfend and \atnref to the \atrfstart that startComments wrote
        // earlier.
        const QByteArray key = QByteArray::number(commentKey(ownId));
        out += "{\\*\\atrfend " + key + "}{\\*\\atnid " + Escaped(comment->initials) + "}{\\*\\atnauthor " +
               Escaped(comment->author) + "}\\chatn{\\*\\annotation{\\*\\atnref " + key + "}";
        if (comment->date.isValid())
            out += "{\\*\\atndate " + QByteArray::number(PackedDate(comment->date)) + "}";
        out += "\n" + story(*comment->text, "") + "}";
    }

    void beginSection(const SectionProperties& section, const SectionProperties& previous)
    {
        // \sectd resets the section's properties to RTF defaults before this section's own values
        // are written.
        out += "\\sectd" + PageWords(section.pageSetup) + "\n";
        // Headers and footers are compared with the previous section's, so that headersAndFooters
        // can tell an inherited one from one that was removed.
        headersAndFooters(section.headers, previous.headers, true);
        headersAndFooters(section.footers, previous.footers, false);
    }

    void beginParagraph(const QTextBlock& block) override
    {
        // A table of contents field opens before the first paragraph it covers.
        beginTocField(block);
        styleName_ = ParagraphStyleOf(block, content_.styles);
        // The paragraph's whole look, its style's included, as readers that apply no styles need it.
        out += "\\pard\\plain" + Word("s", styleIndex(styleName_)) + inTableWords() + listWords(block) +
               BlockWords(DiffBlocks(block.blockFormat(), QTextBlockFormat()), tables_) +
               formatChangeWords(FormatRevisionOf(block), "prauth", "prdate") + " " + firstMark;
        // The mark is written once, at the start of the first paragraph only.
        firstMark.clear();
        if (block.textList())  // the label for readers without lists
            out += "{\\listtext " + Escaped(ListLabel(block)) + "\\tab}";
    }

    void text(const QString& text, const QTextCharFormat& format) override
    {
        // Inside a field, the EmptyFieldResult character is dropped from the result text.
        run(format, Escaped(FieldOf(format) ? QString(text).remove(QChar(EmptyFieldResult)) : text));
    }
    void tab(const QTextCharFormat& format) override { run(format, "\\tab "); }
    void lineBreak(const QTextCharFormat& format) override { run(format, "\\line "); }
    void pageBreak(const QTextCharFormat& format) override { run(format, "\\page "); }

    void picture(const QTextImageFormat& format) override
    {
        const RtfPicture picture = RtfPictureOf(PictureBytes(text_, format.name()));
        // The placeholder is PNG data, so it is written as pngblip.
        const char* kind = picture.kind ? picture.kind : "pngblip";
        QSizeF size(format.width(), format.height());
        // Without a stated size, an image takes its pixel size times 0.75 in points, so 100 pixels
        // become 75 points. A metafile takes 36 by 36 points.
        if (size.width() <= 0 || size.height() <= 0)
            size = picture.pixels.isEmpty() ? QSizeF(36, 36) : picture.pixels * 0.75;
        // Metafiles give their size in hundredths of a millimetre, images in pixels.
        const QSize stated = picture.pixels.isEmpty() ? (size * 2540 / 72).toSize() : picture.pixels;
        // The properties come first, as other readers look for them.
        QByteArray pict = "{\\*\\shppict{\\pict" + PictureProperties(PictureTextsOf(format)) + Word(kind) +
                          Word("picw", stated.width()) + Word("pich", stated.height()) +
                          Twips("picwgoal", size.width()) + Twips("pichgoal", size.height()) + "\n";
        const QByteArray hex = picture.bytes.toHex();
        // The hex is written in lines of 128 characters, that is, 64 bytes each.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            pict += hex.mid(i, 128) + "\n";
        run(format, pict + "}}");
    }

    void endParagraph(const QTextBlock& block, const SectionProperties* endsSection) override
    {
        // Links and fields end with their paragraph.
        closeLink();
        closeField();
        if (IsHorizontalRule(block.blockFormat()))
            out += RuleGroup();
        // Bookmarks that sit at the paragraph's end are written as points, a start right before
        // its end.
        for (const QString& name : BookmarkRuns::atEnd(block))
            out += BookmarkWord("bkmkstart", name) + BookmarkWord("bkmkend", name);
        if (!block.next().isValid())  // bookmarks still open end with the text, inside its last paragraph
            for (const QString& name : bookmarks_.close())
                out += BookmarkWord("bkmkend", name);
        const bool inTable = !openTables_.empty();
        const bool lastInCell = inTable && block == openTables_.back().cellEnd;
        // Inside a table no section break is written, and the section continues.
        if (endsSection != nullptr && !inTable) {
            out += "\\sect\n";  // the break ends the paragraph and its section
            // The next section's properties come from spans_, counted by sectionIndex_, and the
            // section just ended serves as the previous one for its headers and footers.
            beginSection(spans_.value(++sectionIndex_).properties, *endsSection);
        } else if (const std::optional<Revision> mark = MarkRevisionOf(block);
                   mark && !inTable && block.next().isValid()) {
            out += "{" + revisionWords(mark) + "\\par}\n";  // the mark's own change
        } else if (!lastInCell) {
            out += "\\par\n";
        }
        // The table of contents field closes after the last paragraph that belongs to it.
        endTocField(block);
    }

    // A table in a cell is written as RTF nests tables: its paragraphs say how deep they lie (\itap),
    // \nestcell and \nestrow end its cells and rows, and each row's definition follows its cells.
    void beginTable(const QTextTable& table) override
    {
        // An outer table is laid out across the text width; a table inside a cell takes that
        // cell's width.
        const double width = openTables_.empty() ? kTableWidthTwips : openTables_.back().cellTwips;
        // ColumnPoints works in points, so the width is passed divided by 20 and the columns are
        // turned back into twips.
        std::vector<double> columns = ColumnPoints(table, width / 20);
        for (double& column : columns)
            column *= 20;
        openTables_.push_back(OpenTable{std::move(columns), 0, {}});
    }

    void beginRow(const QTextTable& table, int row) override
    {
        // Only outermost rows have their definition before their cells; nested rows have it in
        // endRow.
        if (openTables_.size() == 1)
            out += rowDefinition(table, row) + "\n";
    }

    void beginCell(const QTextTableCell& cell) override
    {
        OpenTable& open = openTables_.back();
        open.cellEnd = cell.lastCursorPosition().block();
        open.cellTwips = 0;
        // The cell's width is the sum of the columns it spans, counting only columns the table
        // has, so a table nested in it fits the cell.
        for (int i = cell.column(); i < cell.column() + cell.columnSpan() && i < int(open.columnTwips.size()); ++i)
            open.cellTwips += open.columnTwips[size_t(i)];
    }
    void endCell(const QTextTableCell& cell) override { endGridCells(cell.columnSpan()); }
    void coveredCell(const QTextTableCell& cell, int) override
    {
        // A covered cell is an empty paragraph in the table, ended once for each grid column it
        // covers.
        out += "\\pard\\plain" + inTableWords() + " ";
        endGridCells(cell.columnSpan());
    }
    void endRow(const QTextTable& table, int row) override
    {
        if (openTables_.size() == 1)
            out += "\\row\n";
        else  // readers that know no nested tables skip the definition and break the line instead
            out += "\\pard\\plain" + inTableWords() + "{\\*\\nesttableprops" + rowDefinition(table, row) +
                   "\\nestrow}{\\nonesttables\\par}\n";
    }
    // Pops this table, so inTableWords and endGridCells again see the enclosing depth.
    void endTable(const QTextTable&) override { openTables_.pop_back(); }

private:
    struct OpenTable {
        std::vector<double> columnTwips;
        double cellTwips = kTableWidthTwips;  // of the cell being written
        QTextBlock cellEnd;                   // that cell's last paragraph, which its end mark ends
    };

    // A paragraph's words for the tables it lies in.
    QByteArray inTableWords() const
    {
        const int depth = int(openTables_.size());
        // Depth 1 writes \intbl only; depth 2 adds \itap2.
        return depth == 0 ? QByteArray() : Word("intbl") + (depth > 1 ? Word("itap", depth) : QByteArray());
    }

    QByteArray rowDefinition(const QTextTable& table, int row)
    {
        // Reads openTables_.back() for the column widths, so it must run while this table is the
        // innermost one open.
        QByteArray out = "\\trowd" + tableLookWords(TableLookOf(table)) + "\\trleft0";
        if (row < HeadingRows(table))
            out += "\\trhdr";
        if (row == table.rows() - 1)
            out += "\\lastrow";  // a table right after it is another table
        double right = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A cell spanning rows is written at each row it covers: \clvmgf at its first row and
            // \clvmrg below it. \clmgf and \clmrg mark spans across columns the same way.
            if (cell.rowSpan() > 1)
                out += cell.row() == row ? "\\clvmgf" : "\\clvmrg";
            if (cell.columnSpan() > 1)
                out += cell.column() == column ? "\\clmgf" : "\\clmrg";
            out += cellLookWords(table, cell);
            right += openTables_.back().columnTwips.at(size_t(column));
            // \cellx gives each cell's right edge as a running sum; for columns of 2000 and 3000
            // twips, it gives \cellx2000\cellx5000.
            out += Word("cellx", qRound64(right));
        }
        return out;
    }

    // The cells' margins (\trgaph for older readers, half the space between two cells' texts) and
    // the spacing around each cell.
    static QByteArray tableLookWords(const TableLook& look)
    {
        // Each side's width in twips, then its unit (3: twips).
        const auto sides = [](const char* word, const std::array<double, 4>& points) {
            QByteArray out;
            for (int i = 0; i < 4; ++i) {
                // "tlbr" picks the side letter in the order top, left, bottom, right, the order
                // the callers pass their widths in; for example, \trpaddl115\trpaddfl3.
                const QByteArray side = QByteArray(1, "tlbr"[i]);
                out += Twips((word + side).constData(), points[size_t(i)]) + Word((word + ("f" + side)).constData(), 3);
            }
            return out;
        };
        // Without margins of its own, a table gets \trgaph108 and no padding words.
        QByteArray out = look.margins ? Twips("trgaph", look.margins->left) : QByteArray("\\trgaph108");
        if (const std::optional<CellMargins>& m = look.margins)
            out += sides("trpadd", {m->top, m->left, m->bottom, m->right});
        if (look.cellSpacing > 0)
            out += sides("trspd", {look.cellSpacing, look.cellSpacing, look.cellSpacing, look.cellSpacing});
        return out;
    }

    // A cell's lines (a table made here: its grid) and shading.
    QByteArray cellLookWords(const QTextTable& table, const QTextTableCell& cell)
    {
        const CellLook look = CellLookOf(table, cell);
        const auto colorIndex = [this](const QColor& c) { return tables_.color(c); };
        QByteArray out;
        const ParagraphBorders& lines = look.lines;
        const BorderLine* sides[] = {&lines.top, &lines.left, &lines.bottom, &lines.right};
        const char* names[] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
        // Sides with no line write nothing.
        for (int i = 0; i < 4; ++i)
            if (!sides[i]->isNone())
                out += Word(names[i]) + LineWords(*sides[i], colorIndex);
        if (look.shading.isValid())
            out += Word("clcbpat", tables_.color(look.shading));
        return out;
    }

    // A merged cell ends once for every grid column it covers, as the row definition has them.
    void endGridCells(int columns)
    {
        const QByteArray end = openTables_.size() > 1 ? "\\nestcell" : "\\cell";
        out += end;
        // A cell spanning three columns writes its end word, then two empty in-table paragraphs,
        // each ending with the same word.
        for (int i = 1; i < columns; ++i)
            out += "\\pard\\plain" + inTableWords() + end;
        out += "\n";
    }

    int styleIndex(const QString& name) const
    {
        const StyleDefinition* style = FindStyle(content_.styles, name);
        // A name that is not found gives style 0.
        return style ? int(style - content_.styles.constData()) : 0;
    }

    QByteArray listWords(const QTextBlock& block)
    {
        const QTextList* list = block.textList();
        if (!list)
            return {};
        return Word("ls", shared_.lists.idOf(list)) + Word("ilvl", ListLevelOf(list->format()).level);
    }

    // The paragraphs of a note or comment.
    QByteArray story(const QTextDocument& text, const QByteArray& mark)
    {
        // The nested writer shares Tables and RtfShared but has its own out buffer and its own
        // link, field, bookmark and table state, so the story's groups close inside it.
        RtfBodyWriter writer(text, content_, tables_, shared_);
        writer.firstMark = mark;
        WalkContent(text, writer);
        return writer.out;
    }

    int commentKey(int ownId)
    {
        // An id gets a key the first time it is seen, and later calls for that id return the same
        // key.
        if (!commentKeys_.contains(ownId))
            commentKeys_.insert(ownId, ++shared_.comments);
        return commentKeys_.value(ownId);
    }

    // A comment's range starts before the first run in it.
    void startComments(const QTextCharFormat& format)
    {
        for (const int id : CommentIdsOf(format))
            if (!startedComments_.contains(id) && FindComment(content_, id)) {
                startedComments_.insert(id);
                out += "{\\*\\atrfstart " + QByteArray::number(commentKey(id)) + "}";
            }
    }

    QByteArray revisionWords(const QTextCharFormat& format)
    {
        return revisionWords(RevisionOf(format)) + formatChangeWords(FormatRevisionOf(format), "crauth", "crdate");
    }

    // Who changed the formatting and when; RTF keeps no former formatting.
    QByteArray formatChangeWords(const std::optional<Revision>& change, const char* author, const char* date)
    {
        if (!change)
            return {};
        const long long packed = PackedDate(change->date);
        // The author is given as an index into the revision table. A date that packs to 0 writes
        // no date word.
        return Word(author, shared_.author(change->author)) + (packed ? Word(date, packed) : QByteArray());
    }

    QByteArray revisionWords(const std::optional<Revision>& revision)
    {
        if (!revision)
            return {};
        const int author = shared_.author(revision->author);
        const long long date = PackedDate(revision->date);
        // Any revision that is not an insertion is written as a deletion.
        if (revision->type == RevisionType::Insert)
            return Word("revised") + Word("revauth", author) + (date ? Word("revdttm", date) : QByteArray());
        return Word("deleted") + Word("revauthdel", author) + (date ? Word("revdttmdel", date) : QByteArray());
    }

    static QByteArray BookmarkWord(const char* word, const QString& name)
    {
        return "{\\*\\" + QByteArray(word) + " " + Escaped(name) + "}";
    }

    void markBookmarks(const QTextCharFormat& format)
    {
        const BookmarkRuns::Marks marks = bookmarks_.before(format);
        // Bookmarks ending here close before point bookmarks, and new ones open last.
        for (const QString& name : marks.ended)
            out += BookmarkWord("bkmkend", name);
        for (const QString& name : marks.points)
            out += BookmarkWord("bkmkstart", name) + BookmarkWord("bkmkend", name);
        for (const QString& name : marks.started)
            out += BookmarkWord("bkmkstart", name);
    }

    void run(const QTextCharFormat& marked, const QByteArray& body)
    {
        // Reads the look, bookmarks, comments, field and link from the unmarked format, and the
        // tracked changes from the marked one.
        const QTextCharFormat format = UnmarkedFormat(marked);
        markBookmarks(format);
        startComments(format);
        // The field is handled before the link, because fieldFor closes any link first and a link
        // then reopens inside the field's result.
        fieldFor(format);
        linkFor(format);
        const QString charStyle = format.property(CharacterStyleProperty).toString();
        QByteArray words;
        if (!charStyle.isEmpty())
            words += Word("cs", styleIndex(charStyle));
        // The run's whole look after \plain, its styles' included.
        words += CharWords(DiffChars(format, QTextCharFormat()), tables_) + revisionWords(marked);
        // For example, a bold run "Hi" becomes {\b Hi}.
        out += "{" + words + (words.isEmpty() ? "" : " ") + body + "}";  // a blank after a word ends it
    }

    // The instruction in a group of its own, as readers that look only for that form need it.
    void linkFor(const QTextCharFormat& format)
    {
        const std::optional<LinkTarget> link = LinkOf(format);
        // A link that carries on from the previous run stays open, so consecutive runs share one
        // field.
        if (link == link_)
            return;
        closeLink();
        if (!link)
            return;
        // This leaves three groups open: the result's inner group, \fldrslt and \field.
        // closeLink's three braces close them.
        out += "{\\field{\\*\\fldinst{" + Escaped(HyperlinkInstruction(*link)) + "}}{\\fldrslt{";
        link_ = link;
    }

    // A field holds the links in its result, so a link closes before its field does.
    void fieldFor(const QTextCharFormat& format)
    {
        const std::optional<FieldCode> field = FieldOf(format);
        if (field == field_)
            return;
        closeLink();
        closeField();
        if (!field)
            return;
        out += QByteArray(field->locked ? "{\\field\\fldlock" : "{\\field") + "{\\*\\fldinst{ " +
               Escaped(field->instruction) + " }}{\\fldrslt{";
        field_ = field;
    }

    void closeField()
    {
        // With no field open, nothing is written.
        if (!field_)
            return;
        closeLink();
        out += "}}}";
        field_.reset();
    }

    void closeLink()
    {
        if (!link_)
            return;
        out += "}}}";
        link_.reset();
    }

    void beginTocField(const QTextBlock& block)
    {
        const auto settings = TocOf(block);
        // Only one table of contents field is open at a time; its id is kept so endTocField can
        // tell where it stops.
        if (!settings || tocOpen_)
            return;
        out += "{\\field{\\*\\fldinst " + Escaped(TocInstruction(*settings)) + "}{\\fldrslt ";
        tocOpen_ = true;
        tocId_ = settings->id;
    }

    void endTocField(const QTextBlock& block)
    {
        if (!tocOpen_ || TocGoesOn(block, tocId_))
            return;
        out += "}}\n";
        tocOpen_ = false;
    }

    void headersAndFooters(const HeaderFooterTexts& texts, const HeaderFooterTexts& before, bool headers)
    {
        // Index 0 is the primary story, 1 the first page and 2 even pages, as in kHeaders and
        // kFooters.
        const char* headerWords[] = {"header", "headerf", "headerl"};
        const char* footerWords[] = {"footer", "footerf", "footerl"};
        for (int kind = 0; kind < 3; ++kind) {
            const StoryText& story = texts.kind(kind);
            if (story.isEmpty() && before.kind(kind).isEmpty())
                continue;  // a section without one shows the previous section's
            out += "{" + Word(headers ? headerWords[kind] : footerWords[kind]) + "\n";
            // When this section has none but the previous one did, an empty paragraph is written
            // so the previous one does not carry over.
            out += story.isEmpty() ? QByteArray("\\pard\\plain\\par") : this->story(*story.text, "");
            out += "}\n";
        }
    }

    const QTextDocument& text_;
    const DocumentContent& content_;
    Tables& tables_;
    RtfShared& shared_;
    const QList<SectionSpan> spans_;
    QSet<int> startedComments_;
    QHash<int, int> commentKeys_;
    QString styleName_;
    std::optional<LinkTarget> link_;
    std::optional<FieldCode> field_;
    BookmarkRuns bookmarks_;
    std::vector<OpenTable> openTables_;  // the tables around what is being written, outermost first
    bool tocOpen_ = false;
    int tocId_ = 0, sectionIndex_ = 0;
};

}  // namespace

QByteArray WriteRtf(const DocumentContent& content)
{
    Tables tables;
    // The stylesheet is written first, so the styles' fonts and colours are the first ones in the
    // tables.
    const QByteArray stylesheet = Stylesheet(content.styles, tables);
    const QList<SectionSpan> sections = SectionSpans(content);
    RtfShared shared;
    RtfBodyWriter body(*content.text, content, tables, shared);
    // The first section has default properties as its previous one, so every header and footer it
    // has is written.
    body.beginSection(sections.first().properties, SectionProperties());
    WalkContent(*content.text, body);
    // The lists are known only after the walk, because ListInstances collects them as paragraphs
    // are written.
    const QByteArray lists = ListTable(shared.lists.numberings(), tables);  // before the font table it adds to
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + tables.toRtf() + stylesheet + lists + shared.revisionTable() +
           Information(content.properties) + DocumentWords(content, sections) + body.out + "}\n";
}

// Sums the fragment lengths of the images whose bytes would be saved as the missing-picture
// placeholder, so the caller can warn before saving.
int PicturesRtfCannotHold(const QTextDocument& text)
{
    int count = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                count += RtfPictureOf(PictureBytes(text, format.toImageFormat().name())).kind ? 0
                                                                                              : it.fragment().length();
    return count;
}

}  // namespace word::formats
