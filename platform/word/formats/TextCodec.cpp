#include "platform/word/formats/TextCodec.h"

#include "platform/word/FileCodec.h"
#include "platform/word/formats/ContentBuilder.h"
#include "platform/word/formats/ContentWalker.h"
#include "platform/word/formats/FileBytes.h"
#include "platform/word/formats/TextEncoding.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace word::formats {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

class TextWriter : public ContentVisitor {
public:
    QString out;

    void beginParagraph(const QTextBlock&) override {}
    void text(const QString& text, const QTextCharFormat&) override { out += text; }
    void tab(const QTextCharFormat&) override { out += QLatin1Char('\t'); }
    void lineBreak(const QTextCharFormat&) override { out += kLineEnd; }
    void pageBreak(const QTextCharFormat&) override { out += QLatin1Char('\f'); }
    void picture(const QTextImageFormat&) override {}
    void endParagraph(const QTextBlock& block, const SectionProperties* endsSection) override
    {
        if (endsSection != nullptr)
            out += QLatin1Char('\f');
        if (!inCell_ || block != cellEnd_)   // a cell's last paragraph ends with the cell
            out += kLineEnd;
    }
    void beginTable(const QTextTable&) override {}
    void beginRow(const QTextTable&, int) override {}
    void beginCell(const QTextTableCell& cell) override
    {
        inCell_ = true;
        cellEnd_ = cell.lastCursorPosition().block();
    }
    void endCell(const QTextTableCell&) override
    {
        inCell_ = false;
        out += QLatin1Char('\t');
    }
    void coveredCell(const QTextTableCell&, int) override { out += QLatin1Char('\t'); }
    void endRow(const QTextTable&, int) override
    {
        if (out.endsWith(QLatin1Char('\t')))
            out.chop(1);
        out += kLineEnd;
    }
    void endTable(const QTextTable&) override {}

private:
    bool inCell_ = false;
    QTextBlock cellEnd_;
};

class TextCodec : public FileCodec {
public:
    QString name() const override { return QStringLiteral("Unicode Text"); }
    QStringList extensions() const override { return {QStringLiteral("txt")}; }
    QList<int> saveFormats() const override { return {FormatUnicodeText}; }
    bool canRead() const override { return true; }

    // Anything can be read as text, except binary content (a compound document, or bytes with NULs that
    // no UTF-16 mark explains), which would only show noise; a file named .txt is still read.
    int recognition(const QString& path, const QByteArray& head) const override
    {
        if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return 0;
        const bool utf16 = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
        const bool namedText = QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
        return !utf16 && !namedText && head.contains('\0') ? 0 : 1;
    }

    void read(const QString& path, DocumentContent& content) const override
    {
        TextToContent(DecodeTextFile(ReadFileBytes(path)), content);
    }

    void write(const DocumentContent& content, const QString& path, int) const override
    {
        WriteFileAtomically(path, EncodeUnicodeText(ContentToText(content)));
    }
};

const bool registered = RegisterCodec(std::make_unique<TextCodec>());

}  // namespace

void TextToContent(const QString& text, DocumentContent& content)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();   // the last line end is the final paragraph mark
    ContentBuilder builder(content);
    content.text->setUndoRedoEnabled(false);
    for (const QString& line : lines) {
        builder.beginParagraph(QString());
        const QStringList pages = line.split(QLatin1Char('\f'));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0)
                builder.addPageBreak();
            if (!pages[i].isEmpty())
                builder.addText(QString(pages[i]).replace(QLatin1Char('\v'), QChar::LineSeparator));
        }
    }
    builder.finish(content.lastSection);
    content.text->setUndoRedoEnabled(true);
    content.text->setModified(false);
}

QString ContentToText(const DocumentContent& content)
{
    TextWriter writer;
    WalkContent(*content.text, writer);
    return writer.out;
}

}  // namespace word::formats
