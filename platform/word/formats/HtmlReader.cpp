// Reads web pages: the page's HTML is laid out by Qt's own HTML import into a scratch document, and
// its paragraphs and runs are rebuilt in the document's styles (headings as Heading 1 to 6), with the
// formatting a writer cares about (bold, italic, underline, strikethrough). Tables and lists come
// through as their paragraphs; pictures and scripts are left out.
#include "platform/word/FileCodec.h"
#include "platform/word/HorizontalRules.h"
#include "platform/word/formats/ContentBuilder.h"
#include "platform/word/formats/FileBytes.h"
#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/TextEncoding.h"

#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace word::formats {
namespace {

// Qt's HTML import spends on each tag time that grows with the nesting around it: a page whose
// tags add up to more than any real page's is refused rather than left to hang the reader.
constexpr qint64 kMaxParseWork = 20'000'000;
// Qt's import takes many times a page's size in memory; pages written by hand or saved by a word
// processor are far smaller than this.
constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;

// Elements that never hold others, or that the next one of their kind closes.
bool Nests(const QString& name)
{
    static const QSet<QString> flat{"area", "base", "br",    "col",    "embed", "hr",    "img", "input",
                                    "link", "meta", "param", "source", "track", "wbr",   "p",   "li",
                                    "dt",   "dd",   "tr",    "td",     "th",    "option"};
    return !flat.contains(name);
}

// The depth of nesting at each tag, added up over the page in one pass.
qint64 ParseWork(const QString& html)
{
    qint64 work = 0;
    int depth = 0;
    const qsizetype size = html.size();
    for (qsizetype i = html.indexOf(u'<'); i >= 0; i = html.indexOf(u'<', i + 1)) {
        const bool closing = i + 1 < size && html[i + 1] == u'/';
        const qsizetype start = i + (closing ? 2 : 1);
        qsizetype end = start;
        while (end < size && html[end].isLetterOrNumber())
            ++end;
        if (end == start)
            continue;  // a comment, a declaration or a lone "<"
        work += depth + 1;
        if (!Nests(html.mid(start, end - start).toLower()))
            continue;
        qsizetype close = end;
        while (close < size && html[close] != u'>' && html[close] != u'<')
            ++close;
        if (!closing && close < size && html[close] == u'>' && html[close - 1] == u'/')
            continue;  // "<x/>" holds nothing
        depth = std::max(0, depth + (closing ? -1 : 1));
    }
    return work;
}

// Cell spans change nothing the reader keeps (a table's cells become paragraphs), but Qt's import
// builds the whole grid they span: a page of cells that each span thousands of rows and columns
// keeps it busy for minutes. Their attribute names are put out of its reach inside each tag.
void DropCellSpans(QString& html)
{
    bool inTag = false;
    for (qsizetype i = 0; i + 1 < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'<' || c == u'>') {
            inTag = c == u'<' && html[i + 1].isLetter();
        } else if (inTag && c.isSpace()) {
            const QStringView name = QStringView(html).mid(i + 1, 7);
            if (name.compare(u"colspan", Qt::CaseInsensitive) == 0 ||
                name.compare(u"rowspan", Qt::CaseInsensitive) == 0)
                html[i + 1] = u'_';
        }
    }
}

// A page in the character set its meta tag declares. One that declares none, UTF-8 or Latin-1 is
// read as a text file is: UTF-8 when valid, else Windows' Western code page, which is also how
// browsers read Latin-1 (its quotes and dashes).
QString DecodePage(const QByteArray& bytes)
{
    static const QSet<QByteArray> readAsText{"utf-8", "iso-8859-1", "latin1", "us-ascii", "windows-1252"};
    QStringDecoder declared = QStringDecoder::decoderForHtml(bytes);
    const QByteArray name = QByteArray(declared.name()).toLower();
    if (!declared.isValid() || readAsText.contains(name) || name.startsWith("utf-16"))
        return DecodeTextFile(bytes);
    const QString text = declared.decode(bytes);
    return declared.hasError() ? DecodeTextFile(bytes) : text;
}

// The page's own text only: a stylesheet, picture or frame it links to is never fetched, so a page
// cannot make the reader read a device, a pipe or a large file beside it (pictures are left out
// anyway, and a stylesheet only styles what is kept).
class PageWithoutResources : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

QTextCharFormat RunFormat(const QTextCharFormat& html)
{
    QTextCharFormat run;
    if (html.fontWeight() >= QFont::Bold)
        run.setFontWeight(QFont::Bold);
    if (html.fontItalic())
        run.setFontItalic(true);
    if (html.fontUnderline())
        run.setFontUnderline(true);
    if (html.fontStrikeOut())
        run.setFontStrikeOut(true);
    return run;
}

void AddBlock(ContentBuilder& builder, const QTextBlock& block)
{
    const int level = block.blockFormat().headingLevel();
    builder.beginParagraph(level > 0 ? QStringLiteral("Heading %1").arg(level) : QString());
    if (IsHorizontalRule(block.blockFormat()))  // <hr>: a scene break
        builder.setHorizontalRule();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && !fragment.charFormat().isImageFormat())
            builder.addText(QString(fragment.text()).remove(QChar::ObjectReplacementCharacter),
                            RunFormat(fragment.charFormat()));
    }
}

class HtmlReader : public FileCodec {
public:
    QString name() const override { return QStringLiteral("Web Page"); }
    QStringList extensions() const override { return {QStringLiteral("htm"), QStringLiteral("html")}; }
    QList<int> saveFormats() const override { return {}; }
    bool canRead() const override { return true; }

    int recognition(const QString&, const QByteArray& head) const override
    {
        const QByteArray start = head.left(1024).toLower();
        return start.contains("<html") || start.contains("<!doctype html") ? 2 : 0;
    }

    void read(const QString& path, DocumentContent& content) const override
    {
        if (QFileInfo(path).size() > kMaxPageBytes)
            ThrowReadError(QStringLiteral("The web page \"%1\" is too large to be read.").arg(path));
        QString html = DecodePage(ReadFileBytes(path));
        if (ParseWork(html) > kMaxParseWork)
            ThrowReadError(QStringLiteral("The web page \"%1\" is nested too deeply to be read.").arg(path));
        DropCellSpans(html);
        PageWithoutResources page;
        page.setHtml(html);
        ContentBuilder builder(content);
        content.text->setUndoRedoEnabled(false);
        for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
            AddBlock(builder, block);
        builder.finish(content.lastSection);
        content.text->setUndoRedoEnabled(true);
    }

    // Never asked: a codec without save formats writes nothing; pages are written by the HTML writer.
    void write(const DocumentContent&, const QString&, int) const override {}
};

const bool registered = RegisterCodec(std::make_unique<HtmlReader>());

}  // namespace
}  // namespace word::formats
