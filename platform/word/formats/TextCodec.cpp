#include "platform/word/formats/TextCodec.h"

#include "platform/word/FileCodec.h"
#include "platform/word/formats/ContentBuilder.h"
#include "platform/word/formats/ContentWalker.h"
#include "platform/word/formats/FileBytes.h"
#include "platform/word/formats/TextEncoding.h"
#include "platform/word/formats/ListCounter.h"
#include "platform/word/NoteContent.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace word::formats {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

class TextWriter : public ContentVisitor {
public:
    explicit TextWriter(const QHash<int, QString>& noteLabels) : noteLabels_(noteLabels) {}
    QString out;

    // A list item starts with its number or bullet, a tab after it, as word processors write text.
    void beginParagraph(const QTextBlock& block) override
    {
        if (const QString label = ListLabel(block); !label.isEmpty())
            out += label + QLatin1Char('\t');
    }
    // A note's reference mark; the notes follow the text.
    void noteReference(const QTextCharFormat& format) override
    {
        const int id = format.intProperty(NoteIdProperty);
        out += noteLabels_.value(id);
        notes_.append(id);
    }
    const QList<int>& notes() const { return notes_; }
    void text(const QString& text, const QTextCharFormat&) override { out += text; }
    void tab(const QTextCharFormat&) override { out += QLatin1Char('\t'); }
    void lineBreak(const QTextCharFormat&) override { out += kLineEnd; }
    void pageBreak(const QTextCharFormat&) override { out += QLatin1Char('\f'); }
    void picture(const QTextImageFormat&) override {}
    void endParagraph(const QTextBlock& block, const SectionProperties* endsSection) override
    {
        if (endsSection != nullptr)
            out += QLatin1Char('\f');
        if (!inCell_ || block != cellEnd_)  // a cell's last paragraph ends with the cell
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
    const QHash<int, QString>& noteLabels_;
    QList<int> notes_;  // in the order of their references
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

    void write(const DocumentContent& content, const QString& path, int format) const override
    {
        WriteFileAtomically(path, bytes(content, format));
    }
    QByteArray bytes(const DocumentContent& content, int) const override
    {
        return EncodeUnicodeText(ContentToText(content));
    }
};

const bool registered = RegisterCodec(std::make_unique<TextCodec>());

}  // namespace

void TextToContent(const QString& text, DocumentContent& content)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();  // the last line end is the final paragraph mark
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
    const QHash<int, QString> labels = NoteLabelsById(content);
    TextWriter writer(labels);
    WalkContent(*content.text, writer);
    // Each note after the text, footnotes first, with its mark, as the text cannot hold it in place.
    QList<int> notes = writer.notes();
    std::stable_sort(notes.begin(), notes.end(), [&](int a, int b) {
        const NoteBody* first = FindNote(content, a);
        const NoteBody* second = FindNote(content, b);
        return first && second && first->kind == NoteKind::Footnote && second->kind == NoteKind::Endnote;
    });
    for (const int id : notes)
        if (const NoteBody* note = FindNote(content, id); note && note->text) {
            TextWriter body(labels);
            WalkContent(*note->text, body);
            // A note's text may begin with the tab after its mark already.
            writer.out += kLineEnd + labels.value(id) +
                          (body.out.startsWith(QLatin1Char('\t')) ? QString() : QStringLiteral("\t")) + body.out;
        }
    return writer.out;
}

}  // namespace word::formats
