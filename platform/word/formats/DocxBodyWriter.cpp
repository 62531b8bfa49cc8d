#include "platform/word/formats/DocxBodyWriter.h"

#include "platform/word/formats/ContentWalker.h"
#include "platform/word/formats/DocxFormatting.h"
#include "platform/word/formats/DocxPackageWriter.h"
#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/Fields.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/formats/XmlPart.h"

#include <QImage>
#include <QTextDocument>

namespace word::formats::docx {

namespace {

constexpr double kDefaultTableWidthTwips = 9360;   // 6.5 inches: a Letter page's text

void AppendText(pugi::xml_node run, const QString& text)
{
    pugi::xml_node t = run.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(xml::XmlSafeUtf8(text).c_str());
}

// Text with tabs and line breaks as a run's children.
void AppendRunContent(pugi::xml_node run, const QString& text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text.at(i);
        if (!end && c != QLatin1Char('\t') && c != QChar::LineSeparator && c != QLatin1Char('\v'))
            continue;
        if (i > start)
            AppendText(run, text.mid(start, i - start));
        if (!end)
            run.append_child(c == QLatin1Char('\t') ? "w:tab" : "w:br");
        start = i + 1;
    }
}

class BodyWriter : public ContentVisitor {
public:
    BodyWriter(pugi::xml_node body, const DocumentContent& content, const QHash<QString, QString>& styleIds,
               DocxPackageWriter& package, const SectionWriter& writeSection)
        : container_(body), content_(content), styleIds_(styleIds), package_(package), writeSection_(writeSection)
    {
    }

    void beginParagraph(const QTextBlock& block) override
    {
        paragraph_ = container_.append_child("w:p");
        link_ = pugi::xml_node();
        styleName_ = ParagraphStyleOf(block, content_.styles);
        pugi::xml_node pPr = paragraph_.append_child("w:pPr");
        xml::SetAttr(pPr.append_child("w:pStyle"), "w:val", styleIds_.value(styleName_.toLower()));
        WriteParagraphProperties(pPr, block.blockFormat(), ResolvedBlockFormat(content_.styles, styleName_));
        beginTocField(block);
    }

    void text(const QString& text, const QTextCharFormat& format) override { AppendRunContent(run(format), text); }
    void tab(const QTextCharFormat& format) override { run(format).append_child("w:tab"); }
    void lineBreak(const QTextCharFormat& format) override { run(format).append_child("w:br"); }
    void pageBreak(const QTextCharFormat& format) override
    {
        run(format).append_child("w:br").append_attribute("w:type") = "page";
    }

    void picture(const QTextImageFormat& format) override
    {
        const QByteArray bytes = PictureBytes(*content_.text, format.name());
        if (bytes.isEmpty())
            return;   // a picture without bytes has nothing to show
        QSizeF size(format.width(), format.height());
        if (size.width() <= 0 || size.height() <= 0)
            size = QImage::fromData(bytes).size() * 0.75;   // pixels at 96 dpi, in points
        AppendDrawing(run(format), package_.addPicture(bytes), size, ++pictures_);
    }

    void endParagraph(const QTextBlock& block, const SectionProperties* endsSection) override
    {
        endTocField(block);
        if (endsSection != nullptr && !inTable_)
            writeSection_(paragraph_.child("w:pPr").append_child("w:sectPr"), *endsSection);
        paragraph_ = pugi::xml_node();
    }

    void beginTable(const QTextTable& table) override
    {
        inTable_ = true;
        table_ = container_.append_child("w:tbl");
        body_ = container_;
        WriteTableProperties(table);
    }

    void beginRow(const QTextTable&, int) override { row_ = table_.append_child("w:tr"); }

    void beginCell(const QTextTableCell& cell) override
    {
        container_ = row_.append_child("w:tc");
        WriteCellProperties(container_, cell, cell.rowSpan() > 1 ? "restart" : nullptr);
    }

    void endCell(const QTextTableCell&) override { container_ = body_; }

    void coveredCell(const QTextTableCell& cell, int) override
    {
        pugi::xml_node tc = row_.append_child("w:tc");
        WriteCellProperties(tc, cell, "continue");
        tc.append_child("w:p");
    }

    void endRow(const QTextTable&, int) override {}
    void endTable(const QTextTable&) override { inTable_ = false; }

private:
    pugi::xml_node run(const QTextCharFormat& format)
    {
        pugi::xml_node parent = runParent(format);
        pugi::xml_node r = parent.append_child("w:r");
        const QString charStyle = format.property(CharacterStyleProperty).toString();
        QTextCharFormat base = ResolvedCharFormat(content_.styles, styleName_);
        if (!charStyle.isEmpty())
            base.merge(ResolvedCharFormat(content_.styles, charStyle));
        WriteRunProperties(r, format, base, charStyle.isEmpty() ? QString() : styleIds_.value(charStyle.toLower()));
        return r;
    }

    // Runs of one link go into one w:hyperlink.
    pugi::xml_node runParent(const QTextCharFormat& format)
    {
        const std::optional<LinkTarget> link = LinkOf(format);
        if (!link) {
            link_ = pugi::xml_node();
            return paragraph_;
        }
        if (link_ && *link == linkTarget_)
            return link_;
        link_ = paragraph_.append_child("w:hyperlink");
        linkTarget_ = *link;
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
        if (!tocOpen_ || TocGoesOn(block, tocId_))
            return;
        link_ = pugi::xml_node();
        paragraph_.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = "end";
        tocOpen_ = false;
    }

    void WriteTableProperties(const QTextTable& table)
    {
        pugi::xml_node tblPr = table_.append_child("w:tblPr");
        pugi::xml_node width = tblPr.append_child("w:tblW");
        width.append_attribute("w:w") = 5000;
        width.append_attribute("w:type") = "pct";
        pugi::xml_node borders = tblPr.append_child("w:tblBorders");
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
            pugi::xml_node border = borders.append_child(side);
            border.append_attribute("w:val") = "single";
            border.append_attribute("w:sz") = 4;
            border.append_attribute("w:space") = 0;
            border.append_attribute("w:color") = "auto";
        }
        tblPr.append_child("w:tblLayout").append_attribute("w:type") = "autofit";
        pugi::xml_node grid = table_.append_child("w:tblGrid");
        columnTwips_ = kDefaultTableWidthTwips / std::max(1, table.columns());
        for (int i = 0; i < table.columns(); ++i)
            grid.append_child("w:gridCol").append_attribute("w:w") = static_cast<long long>(columnTwips_);
    }

    void WriteCellProperties(pugi::xml_node tc, const QTextTableCell& cell, const char* verticalMerge)
    {
        pugi::xml_node tcPr = tc.append_child("w:tcPr");
        pugi::xml_node width = tcPr.append_child("w:tcW");
        width.append_attribute("w:w") = static_cast<long long>(columnTwips_ * cell.columnSpan());
        width.append_attribute("w:type") = "dxa";
        if (cell.columnSpan() > 1)
            tcPr.append_child("w:gridSpan").append_attribute("w:val") = cell.columnSpan();
        if (verticalMerge != nullptr)
            tcPr.append_child("w:vMerge").append_attribute("w:val") = verticalMerge;
    }

    static void AppendDrawing(pugi::xml_node run, const QString& relId, QSizeF points, int id);

    pugi::xml_node container_, body_, paragraph_, link_, table_, row_;
    const DocumentContent& content_;
    const QHash<QString, QString>& styleIds_;
    DocxPackageWriter& package_;
    const SectionWriter& writeSection_;
    QString styleName_;
    LinkTarget linkTarget_;
    bool inTable_ = false, tocOpen_ = false;
    int tocId_ = 0, pictures_ = 0;
    double columnTwips_ = kDefaultTableWidthTwips;
};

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
    BodyWriter writer(body, content, styleIds, package, writeSection);
    WalkContent(*content.text, writer);
    writeSection(body.append_child("w:sectPr"), content.lastSection);
}

void AppendPlainParagraphs(pugi::xml_node parent, const QString& text, const QString& styleId)
{
    for (const QString& paragraph : text.split(QLatin1Char('\r'))) {
        pugi::xml_node p = parent.append_child("w:p");
        xml::SetAttr(p.append_child("w:pPr").append_child("w:pStyle"), "w:val", styleId);
        if (!paragraph.isEmpty())
            AppendRunContent(p.append_child("w:r"), paragraph);
    }
}

}  // namespace word::formats::docx
