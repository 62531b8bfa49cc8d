/*
 * Turns the document content into one UTF-8 HTML page. WriteHtml walks the main text with
 * HtmlBodyWriter, a ContentVisitor that appends to its out string. Each paragraph becomes h1 to h6
 * or p, with a class for its style and inline CSS for what differs from that style; each run
 * becomes bare text or a span. Note marks collect ids as they are met, and notes() then walks each
 * note's text and appends it after the body. The head carries the title, metadata and a stylesheet
 * of one class per paragraph or character style, all built from one StyleLooks.
 */
#include "platform/word/formats/HtmlWriter.h"

#include "platform/word/HorizontalRules.h"
#include "platform/word/formats/ListCounter.h"

#include "platform/word/NoteContent.h"

#include "platform/word/FileCodec.h"
#include "platform/word/formats/SaveOnlyCodec.h"
#include "platform/word/formats/ContentWalker.h"
#include "platform/word/formats/Fields.h"
#include "platform/word/formats/FormatDiff.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/formats/StyleLooks.h"
#include "platform/word/formats/StyleNames.h"

#include <QImage>
#include <QTextDocument>

namespace word::formats {

namespace {

// CSS pixels are 1/96 inch and points 1/72, so a width of 72 points becomes 96 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// The three line switches share one CSS property, so they are written together. Double strike adds
// both line-through and double, and no line at all gives none, which cancels a line the style
// sets.
QString Decoration(const CharDiff& d)
{
    QStringList lines;
    if (d.underline.value_or(false))
        lines << QStringLiteral("underline");
    if (d.strikeOut.value_or(false) || d.doubleStrike.value_or(false))
        lines << QStringLiteral("line-through");
    if (d.doubleStrike.value_or(false))
        lines << QStringLiteral("double");
    return QStringLiteral("text-decoration:%1").arg(lines.isEmpty() ? QStringLiteral("none") : lines.join(u' '));
}

QString Css(const CharDiff& d)
{
    QStringList rules;
    if (d.family)
        rules << QStringLiteral("font-family:'%1'").arg(QString(*d.family).replace(QLatin1Char('\''), QString()));
    if (d.pointSize)
        rules << QStringLiteral("font-size:%1pt").arg(*d.pointSize);
    if (d.bold)
        rules << (*d.bold ? QStringLiteral("font-weight:bold") : QStringLiteral("font-weight:normal"));
    if (d.italic)
        rules << (*d.italic ? QStringLiteral("font-style:italic") : QStringLiteral("font-style:normal"));
    if (d.underline || d.strikeOut || d.doubleStrike)
        rules << Decoration(d);
    // Each case sets both font-variant and text-transform, so the run's choice replaces both of
    // the style's.
    if (d.capitalization)
        rules << (*d.capitalization == QFont::SmallCaps ? QStringLiteral("font-variant:small-caps;text-transform:none")
                  : *d.capitalization == QFont::AllUppercase
                      ? QStringLiteral("font-variant:normal;text-transform:uppercase")
                      : QStringLiteral("font-variant:normal;text-transform:none"));
    // An invalid background means none and is written as transparent, cancelling a highlight the
    // style gives.
    if (d.background)
        rules << QStringLiteral("background-color:%1")
                     .arg(d.background->isValid() ? d.background->name() : QStringLiteral("transparent"));
    if (d.spacing)
        rules << QStringLiteral("letter-spacing:%1pt").arg(*d.spacing);
    if (d.color)
        rules << QStringLiteral("color:%1").arg(d.color->isValid() ? d.color->name() : QStringLiteral("inherit"));
    if (d.verticalAlignment)
        rules << QStringLiteral("vertical-align:%1")
                     .arg(*d.verticalAlignment == QTextCharFormat::AlignSuperScript ? "super"
                          : *d.verticalAlignment == QTextCharFormat::AlignSubScript ? "sub"
                                                                                    : "baseline");
    return rules.join(u';');
}

QString Css(const BlockDiff& d)
{
    QStringList rules;
    if (d.alignment)
        rules << QStringLiteral("text-align:%1")
                     .arg(*d.alignment & Qt::AlignHCenter   ? "center"
                          : *d.alignment & Qt::AlignRight   ? "right"
                          : *d.alignment & Qt::AlignJustify ? "justify"
                                                            : "left");
    // Each entry pairs a CSS name with its optional field; only set fields are written, in points.
    const std::pair<const char*, const std::optional<double>*> lengths[] = {{"margin-left", &d.leftMargin},
                                                                            {"margin-right", &d.rightMargin},
                                                                            {"text-indent", &d.textIndent},
                                                                            {"margin-top", &d.topMargin},
                                                                            {"margin-bottom", &d.bottomMargin}};
    for (const auto& [name, value] : lengths)
        if (*value)
            rules << QStringLiteral("%1:%2pt").arg(QLatin1String(name)).arg(**value);
    if (d.lineHeightPercent)
        rules << QStringLiteral("line-height:%1%").arg(*d.lineHeightPercent);
    if (d.pageBreakBefore.value_or(false))
        rules << QStringLiteral("page-break-before:always");
    return rules.join(u';');
}

// The stylesheet and every class attribute both go through this call, so a run's or paragraph's
// class always matches a rule.
QString ClassName(const QString& styleName) { return StyleIdentifier(styleName, QStringLiteral("s")); }

QString StyleSheet(const QList<StyleDefinition>& styles, StyleLooks& looks)
{
    QString css;
    for (const StyleDefinition& style : styles) {
        // Only paragraph and character styles get a class; other style types are skipped.
        if (style.type != StyleType::Paragraph && style.type != StyleType::Character)
            continue;
        // Each style is diffed against an empty format, so its class lists every property it sets.
        // The two lists are joined with a semicolon even when one is empty.
        const QString rules = Css(DiffChars(looks.charFormat(style.name), {})) + QLatin1Char(';') +
                              Css(DiffBlocks(looks.blockFormat(style.name), {}));
        css += QStringLiteral(".%1{%2}\n").arg(ClassName(style.name), rules);
    }
    return css;
}

// Visits one text body, either the main text or one note's text, and builds its HTML in out.
// styleName_, tag_, link_ and empty_ carry state from a paragraph's start to its runs and its end,
// so visits must come in document order.
class HtmlBodyWriter : public ContentVisitor {
public:
    HtmlBodyWriter(const QTextDocument& text, const DocumentContent& content, StyleLooks& looks)
        : text_(text),
          content_(content),
          looks_(looks),
          labels_(NoteLabelsById(content))
    {}

    QString out;

    // Each note's mark links to its text, which follows the main text, footnotes first.
    void noteReference(const QTextCharFormat& format) override
    {
        const int id = format.intProperty(NoteIdProperty);
        const NoteBody* note = FindNote(content_, id);
        if (!note)
            return;
        // The mark goes through run so it keeps its character formatting and closes or opens links
        // like any text. Its id is queued by kind, so footnotes come before endnotes in notes().
        run(format,
            QStringLiteral("<a href=\"#note%1\" id=\"ref%1\">%2</a>").arg(id).arg(labels_.value(id).toHtmlEscaped()));
        (note->kind == NoteKind::Footnote ? footnotes_ : endnotes_).append(id);
    }

    QString notes() const
    {
        QString html;
        // Footnotes come first, then endnotes, each in the order their marks were met.
        for (const int id : footnotes_ + endnotes_) {
            const NoteBody* note = FindNote(content_, id);
            // Each note gets its own writer, so its paragraph, link and style state never mixes
            // with the main text's.
            HtmlBodyWriter body(*note->text, content_, looks_);
            WalkContent(*note->text, body);
            html += QStringLiteral("<div class=\"note\" id=\"note%1\"><a href=\"#ref%1\"><sup>%2</sup></a>\n%3</div>\n")
                        .arg(id)
                        .arg(labels_.value(id).toHtmlEscaped(), body.out);
        }
        // The rule separating the notes from the body is written only when there are notes.
        return html.isEmpty() ? html : QStringLiteral("<hr>\n") + html;
    }

    void beginParagraph(const QTextBlock& block) override
    {
        // The paragraph's style gives both the tag and the base that its direct formatting is
        // diffed against.
        styleName_ = ParagraphStyleOf(block, content_.styles);
        const StyleDefinition* style = FindStyle(content_.styles, styleName_);
        const int level = style ? style->outlineLevel : 0;
        // Outline levels 1 to 6 map to h1 to h6; level 0, or 7 and above, gives p.
        tag_ = level >= 1 && level <= 6 ? QStringLiteral("h%1").arg(level) : QStringLiteral("p");
        const QString css = Css(DiffBlocks(block.blockFormat(), looks_.blockFormat(styleName_)));
        out += QStringLiteral("<%1 class=\"%2\"").arg(tag_, ClassName(styleName_));
        if (!css.isEmpty())
            out += QStringLiteral(" style=\"%1\"").arg(css.toHtmlEscaped());
        out += QLatin1Char('>');
        // Reset here so endParagraph can tell whether anything followed the opening tag.
        empty_ = true;
        // A list item's number or bullet as the word processor shows it.
        if (const QString label = ListLabel(block); !label.isEmpty()) {
            out += QStringLiteral("<span class=\"list-label\">%1</span> ").arg(label.toHtmlEscaped());
            empty_ = false;
        }
    }

    void text(const QString& text, const QTextCharFormat& format) override { run(format, text.toHtmlEscaped()); }
    void tab(const QTextCharFormat& format) override
    {
        run(format, QStringLiteral("<span style=\"white-space:pre\">\t</span>"));
    }
    void lineBreak(const QTextCharFormat& format) override { run(format, QStringLiteral("<br>")); }
    void pageBreak(const QTextCharFormat& format) override
    {
        run(format, QStringLiteral("<br style=\"page-break-before:always\">"));
    }

    void picture(const QTextImageFormat& format) override
    {
        const QByteArray bytes = PictureBytes(text_, format.name());
        QString suffix = PictureSuffix(bytes);
        if (suffix.isEmpty())
            return;  // a browser could not show it
        QSizeF size(format.width(), format.height());
        // Without a stored size, the image's pixel size times 0.75 is taken as points. A
        // 400-pixel-wide image gets 300 points, which is written back as width 400.
        if (size.width() <= 0 || size.height() <= 0)
            size = QImage::fromData(bytes).size() * 0.75;
        // The picture is embedded as a base64 data URL, so the page needs no files beside it.
        run(format, QStringLiteral("<img src=\"data:%1;base64,%2\" width=\"%3\" height=\"%4\" alt=\"%5\">")
                        .arg(PictureMediaType(suffix), QString::fromLatin1(bytes.toBase64()))
                        .arg(qRound(size.width() * kPixelsPerPoint))
                        .arg(qRound(size.height() * kPixelsPerPoint))
                        .arg(format.stringProperty(QTextFormat::ImageAltText).toHtmlEscaped()));
    }

    void endParagraph(const QTextBlock& block, const SectionProperties* endsSection) override
    {
        // A link never crosses a paragraph's end: any open anchor closes before the end tag.
        closeLink();
        if (empty_)
            out += QStringLiteral("&nbsp;");  // an empty paragraph keeps its line
        out += QStringLiteral("</%1>\n").arg(tag_);
        if (IsHorizontalRule(block.blockFormat()))
            out += QStringLiteral("<hr>\n");
        // The end of a section becomes a forced page break after the paragraph.
        if (endsSection != nullptr)
            out += QStringLiteral("<br style=\"page-break-before:always\">\n");
    }

    void beginTable(const QTextTable&) override
    {
        out += QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" style=\"border-collapse:collapse;width:100%\">\n");
    }
    void beginRow(const QTextTable&, int) override { out += QStringLiteral("<tr>"); }
    void beginCell(const QTextTableCell& cell) override
    {
        out += QStringLiteral("<td");
        if (cell.rowSpan() > 1)
            out += QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan());
        if (cell.columnSpan() > 1)
            out += QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan());
        out += QLatin1Char('>');
    }
    void endCell(const QTextTableCell&) override { out += QStringLiteral("</td>"); }
    // Covered cells write nothing; the spanning cell's rowspan and colspan take their place.
    void coveredCell(const QTextTableCell&, int) override {}
    void endRow(const QTextTable&, int) override { out += QStringLiteral("</tr>\n"); }
    void endTable(const QTextTable&) override { out += QStringLiteral("</table>\n"); }

private:
    // All inline content comes through here. It marks the paragraph as not empty and opens or
    // closes a link. It then diffs the run against its paragraph style merged with its character
    // style.
    void run(const QTextCharFormat& format, const QString& html)
    {
        empty_ = false;
        linkFor(format);
        QTextCharFormat base = looks_.charFormat(styleName_);
        const QString charStyle = format.property(CharacterStyleProperty).toString();
        if (!charStyle.isEmpty())
            base.merge(looks_.charFormat(charStyle));
        const QString css = Css(DiffChars(format, base));
        // A run with nothing beyond its style and no character style is written without a span.
        if (css.isEmpty() && charStyle.isEmpty()) {
            out += html;
            return;
        }
        out += QStringLiteral("<span");
        if (!charStyle.isEmpty())
            out += QStringLiteral(" class=\"%1\"").arg(ClassName(charStyle));
        if (!css.isEmpty())
            out += QStringLiteral(" style=\"%1\"").arg(css.toHtmlEscaped());
        out += QLatin1Char('>') + html + QStringLiteral("</span>");
    }

    // Runs next to each other with the same address and sub-address share one anchor. Runs linked
    // to a#b, a#b, then none give one anchor around the first two. Only the address is compared,
    // so a change of tip alone keeps the open anchor.
    void linkFor(const QTextCharFormat& format)
    {
        const std::optional<LinkTarget> link = LinkOf(format);
        QString address = link ? link->address : QString();
        if (link && !link->subAddress.isEmpty())
            address += QLatin1Char('#') + link->subAddress;
        if (address == link_)
            return;
        closeLink();
        if (address.isEmpty())
            return;
        out += QStringLiteral("<a href=\"%1\"").arg(address.toHtmlEscaped());
        if (!link->tip.isEmpty())
            out += QStringLiteral(" title=\"%1\"").arg(link->tip.toHtmlEscaped());
        out += QLatin1Char('>');
        link_ = address;
    }

    void closeLink()
    {
        if (link_.isEmpty())
            return;
        out += QStringLiteral("</a>");
        link_.clear();
    }

    const QTextDocument& text_;
    const DocumentContent& content_;
    StyleLooks& looks_;
    // link_ holds the open anchor's address; empty means no anchor is open.
    QString styleName_, tag_, link_;
    bool empty_ = true;
    QHash<int, QString> labels_;  // by note id
    QList<int> footnotes_, endnotes_;
};

}  // namespace

QByteArray WriteHtml(const DocumentContent& content)
{
    StyleLooks looks(content.styles);
    HtmlBodyWriter body(*content.text, content, looks);
    WalkContent(*content.text, body);
    // The notes are appended after the walk, so notes() sees every mark the walk collected.
    body.out += body.notes();
    const DocumentProperties& p = content.properties;
    QString head = QStringLiteral("<meta charset=\"utf-8\">\n<title>%1</title>\n").arg(p.title.toHtmlEscaped());
    // Author, comments and keywords become meta tags only when not empty; the title is always
    // written.
    for (const auto& [name, value] :
         {std::pair{"author", &p.author}, std::pair{"description", &p.comments}, std::pair{"keywords", &p.keywords}})
        if (!value->isEmpty())
            head +=
                QStringLiteral("<meta name=\"%1\" content=\"%2\">\n").arg(QLatin1String(name), value->toHtmlEscaped());
    return QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n%1<style>\n%2</style>\n</head>\n<body>\n%3</body>\n</html>\n")
        .arg(head, StyleSheet(content.styles, looks), body.out)
        .toUtf8();
}

namespace {

// Registers a save-only codec for FormatHtml whose writing is done by WriteHtml.
const bool registered = RegisterCodec(std::make_unique<SaveOnlyCodec>(
    QStringLiteral("Web Page"), QStringList{QStringLiteral("htm"), QStringLiteral("html")}, FormatHtml, WriteHtml));

}  // namespace

}  // namespace word::formats
