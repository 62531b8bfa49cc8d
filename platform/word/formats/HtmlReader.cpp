// Reads web pages: the page's HTML is laid out by Qt's own HTML import into a scratch document, and
// its paragraphs and runs are rebuilt in the document's styles (headings as Heading 1 to 6), with the
// formatting a writer cares about (bold, italic, underline, strikethrough). Tables and lists come
// through as their paragraphs; pictures and scripts are left out.
#include "platform/word/FileCodec.h"
#include "platform/word/formats/ContentBuilder.h"
#include "platform/word/formats/FileBytes.h"
#include "platform/word/formats/TextEncoding.h"

#include <QTextBlock>
#include <QTextDocument>

namespace word::formats {
namespace {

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
        QTextDocument page;
        page.setHtml(DecodeTextFile(ReadFileBytes(path)));   // a page's bytes as a text file's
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
