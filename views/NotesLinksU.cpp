/*
 * Draws web links in a plain-text editor as links and opens one on a click. The constructor
 * attaches the highlighter to the edit's document and filters the edit's viewport. Mouse tracking
 * is turned on so that moves arrive without a pressed button. highlightBlock and LinkAt run the
 * one shared pattern over a single block's text, so what is drawn as a link and what a click opens
 * agree. The filter calls LinkAt to pick the cursor shape on each move and to find the link under
 * a left-button release.
 */
#include "views/NotesLinksU.h"

#include "model/util/OstrelUtils.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

TZuNotesLinks::TZuNotesLinks(QPlainTextEdit* Edit) : QSyntaxHighlighter(Edit->document()), edit_(Edit)
{
    edit_->viewport()->installEventFilter(this);
    edit_->viewport()->setMouseTracking(true);
}

const QRegularExpression& TZuNotesLinks::LinkPattern()
{
    // Trailing punctuation ends a sentence, not the link.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:https?://|ftp://|mailto:|www\.)[^\s<>"]*[^\s<>".,;:!?)'\]])"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

void TZuNotesLinks::highlightBlock(const QString& text)
{
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 238));
    link.setFontUnderline(true);
    for (auto it = LinkPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Match offsets are within the block, which is what setFormat expects.
        setFormat(int(match.capturedStart()), int(match.capturedLength()), link);
    }
}

QString TZuNotesLinks::LinkAt(int Position) const
{
    const QTextBlock block = edit_->document()->findBlock(Position);
    // Position counts from the start of the document, but the pattern runs on one block, so the
    // offset is made relative to the block's start; a link never spans two blocks.
    const int inBlock = Position - block.position();
    for (auto it = LinkPattern().globalMatch(block.text()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // capturedEnd is one past the last character, so a position just after a link is not on
        // it.
        if (inBlock >= match.capturedStart() && inBlock < match.capturedEnd()) {
            const QString link = match.captured();
            return link.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + link
                                                                               : link;
        }
    }
    return {};
}

bool TZuNotesLinks::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: the editor is asked for its viewport only for mouse events, never for the
    // events its own teardown sends.
    const bool mouse = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
    if (!mouse || watched != edit_->viewport())
        return QSyntaxHighlighter::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The filter sits on the viewport, so the event position is a viewport point, which
        // cursorForPosition turns into a text position.
        const bool overLink = !LinkAt(edit_->cursorForPosition(move->position().toPoint()).position()).isEmpty();
        edit_->viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // A release that ends a drag selection is not taken as a click on a link.
        if (click->button() == Qt::LeftButton && !edit_->textCursor().hasSelection()) {
            const QString link = LinkAt(edit_->cursorForPosition(click->position().toPoint()).position());
            if (!link.isEmpty())
                KzHelper.ShellOpen(link);
        }
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}
