// Headers' and footers' stories: their text and how two are compared.
#include "platform/word/DocumentContent.h"
#include "platform/word/ContentTexts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {

namespace {

// Two texts match only when they have as many blocks, and each pair has the same text, block
// format and character format, and the same fragments with the same text and format in the same
// order.
bool SameBlocks(const QTextDocument& a, const QTextDocument& b)
{
    QTextBlock x = a.begin(), y = b.begin();
    for (; x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        if (x.text() != y.text() || x.blockFormat() != y.blockFormat() || x.charFormat() != y.charFormat())
            return false;
        QTextBlock::iterator i = x.begin(), j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j)
            if (i.fragment().text() != j.fragment().text() || i.fragment().charFormat() != j.fragment().charFormat())
                return false;
        // One block having more fragments than the other counts as a difference.
        if (!i.atEnd() || !j.atEnd())
            return false;
    }
    // Both must run out together; a text with an extra block is different.
    return !x.isValid() && !y.isValid();
}

}  // namespace

// A QTextDocument always holds its final paragraph separator, so a character count of 1 or less
// means no text.
bool StoryText::isEmpty() const { return !text || text->characterCount() <= 1; }

// The count minus one leaves that final separator out.
QString StoryText::plainText() const { return isEmpty() ? QString() : WordText(*text, 0, text->characterCount() - 1); }

bool StoryText::operator==(const StoryText& other) const
{
    // The same shared text, or two empty stories (null or without text), are equal without
    // comparing blocks.
    if (text == other.text || (isEmpty() && other.isEmpty()))
        return true;
    return !isEmpty() && !other.isEmpty() && SameBlocks(*text, *other.text);
}

StoryText PlainStory(const QString& text)
{
    if (text.isEmpty())
        return {};
    std::shared_ptr<QTextDocument> story(NewContentText());
    // Undo stays off for good in this story.
    story->setUndoRedoEnabled(false);
    QTextCursor cursor(story.get());
    QString shown = text;
    // A vertical tab stands for a line break and becomes Qt's line separator inside a paragraph;
    // ParagraphMark splits paragraphs, and each after the first gets a block of its own.
    shown.replace(u'\v', QChar::LineSeparator);
    const QStringList paragraphs = shown.split(QChar(ParagraphMark));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(paragraphs[i]);
    }
    return {story};
}

std::shared_ptr<QTextDocument> NewStoryText(const DocumentContent& content, const StyleDefinition* style)
{
    // A missing or non-paragraph style falls back to the built-in Normal style; if that is not
    // found either, the text stays unstyled.
    if (!style || style->type != StyleType::Paragraph)
        style = FindBuiltInStyle(content.styles, StyleNormal);
    std::shared_ptr<QTextDocument> text(NewContentText());
    text->setDefaultFont(content.text->defaultFont());
    text->setUndoRedoEnabled(false);
    QTextCursor cursor(text.get());
    if (style)
        ApplyParagraphStyle(cursor, content.styles, *style);
    // Undo is turned on only after the style is applied, so the styling is not an undo step.
    text->setUndoRedoEnabled(true);
    return text;
}

std::shared_ptr<QTextDocument> NewHeaderFooterText(const DocumentContent& content, bool footer)
{
    return NewStoryText(content, FindBuiltInStyle(content.styles, footer ? StyleFooter : StyleHeader));
}

}  // namespace word
