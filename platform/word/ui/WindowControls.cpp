/*
 * Wires a word window's formatting bar, menu actions, status bar and review pane to a WordCommands
 * object built on the window's paged editor, and keeps them showing the text's state. Caret moves,
 * layout changes and finished commands call showCaretState, which updates the bar, page number,
 * tracking and zoom at once. Edits, caret and selection moves and note edits restart a 300 ms
 * single-shot timer whose timeout runs showWordCount for the section, word counts, review pane and
 * footnotes. detach must run before the window's text goes, so that no pending count reaches it.
 */
#include "platform/word/ui/WindowControls.h"

#include "platform/vcl/Ui.h"
#include "platform/word/CommentContent.h"
#include "platform/word/Document.h"
#include "platform/word/NoteContent.h"
#include "platform/word/Range.h"
#include "platform/word/TextStatistics.h"
#include "platform/word/Window.h"
#include "platform/word/WordConstants.h"
#include "platform/word/ui/FormattingBar.h"
#include "platform/word/ui/PagedEditor.h"
#include "platform/word/ui/ReviewPane.h"
#include "platform/word/ui/WordCommands.h"
#include "platform/word/ui/WordStatusBar.h"
#include "platform/word/ui/WordWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace word::ui {

namespace {

constexpr int kNothingToDoShownMs = 5000;  // long enough to read, gone before it misleads

}  // namespace

WindowControls::WindowControls(word::Window& model, WordWindow* window, QObject* parent)
    : QObject(parent),
      model_(model),
      window_(window),
      commands_(new WordCommands(model, window->pagedEditor(), this)),
      wordCountDelay_(new QTimer(this))
{
    // Every restart pushes the timeout back, so typing a key every 100 ms runs the count only 300
    // ms after the last one.
    wordCountDelay_->setSingleShot(true);
    wordCountDelay_->setInterval(300);
    connect(wordCountDelay_, &QTimer::timeout, this, &WindowControls::showWordCount);
    wireFormattingBar();
    wireViewCommands();
    wireReviewCommands();
    connect(window_->editor(), &QTextEdit::cursorPositionChanged, this, &WindowControls::showCaretState);
    // The style box gets its list before showCaretState looks a style up in it.
    window_->formattingBar()->setStyles(commands_->paragraphStyles());
    showCaretState();
    // Both run once now rather than waiting for the first caret move or timeout.
    showWordCount();
}

void WindowControls::detach()
{
    // Cuts every connection from the editor and its document to these controls and to the timer,
    // then drops a count already waiting.
    window_->editor()->disconnect(this);
    window_->editor()->disconnect(wordCountDelay_);
    window_->editor()->document()->disconnect(wordCountDelay_);
    wordCountDelay_->stop();
}

void WindowControls::wireFormattingBar()
{
    FormattingBar* bar = window_->formattingBar();
    WordCommands* c = commands_;
    connect(bar->actBold, &QAction::triggered, c, &WordCommands::toggleBold);
    connect(bar->actItalic, &QAction::triggered, c, &WordCommands::toggleItalic);
    connect(bar->actUnderline, &QAction::triggered, c, &WordCommands::toggleUnderline);
    // The four alignment actions pass their index 0..3 to setAlignment.
    for (int i = 0; i < 4; ++i)
        connect(bar->actAlign[i], &QAction::triggered, c, [c, i] { c->setAlignment(i); });
    // Heading actions 0..2 stand for heading levels 1..3.
    for (int level = 1; level <= 3; ++level)
        connect(bar->actHeading[level - 1], &QAction::triggered, c, [c, level] { c->setHeading(level); });
    connect(bar->actPageBreak, &QAction::triggered, c, &WordCommands::insertPageBreak);
    // Its key belongs to the text: elsewhere in the window (a pane's tree) it may mean something else.
    bar->actPageBreak->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the editor so that, with the context above, the shortcut fires only while the
    // editor or a child of it has the focus.
    window_->editor()->addAction(bar->actPageBreak);
    connect(bar->actSectionNextPage, &QAction::triggered, c, [c] { c->insertSectionBreak(SectionBreakNextPage); });
    connect(bar->actSectionContinuous, &QAction::triggered, c, [c] { c->insertSectionBreak(SectionBreakContinuous); });
    connect(bar->actTable, &QAction::triggered, this, &WindowControls::insertTable);
    connect(bar->actPicture, &QAction::triggered, c, &WordCommands::insertPicture);
    connect(bar->actHyperlink, &QAction::triggered, c, &WordCommands::insertHyperlink);
    connect(bar->actBullets, &QAction::triggered, c, &WordCommands::toggleBullets);
    connect(bar->actNumbering, &QAction::triggered, c, &WordCommands::toggleNumbering);
    connect(bar->actFootnote, &QAction::triggered, c, [c] { c->insertNote(true); });
    connect(bar->actEndnote, &QAction::triggered, c, [c] { c->insertNote(false); });
    connect(bar->styleBox(), &QComboBox::textActivated, c, &WordCommands::setStyle);
    connect(bar->fontBox(), &QFontComboBox::currentFontChanged, c, [c](const QFont& f) { c->setFontName(f.family()); });
    // Text that is not a number, such as "abc", is ignored; "10.5" sets 10.5 points.
    connect(bar->sizeBox(), &QComboBox::textActivated, c, [c](const QString& size) {
        bool ok = false;
        const double points = size.toDouble(&ok);
        if (ok)
            c->setFontSize(points);
    });
    // With click focus only, Tab moves past these boxes and keeps the focus in the text.
    for (QWidget* box : {static_cast<QWidget*>(bar->styleBox()), static_cast<QWidget*>(bar->fontBox()),
                         static_cast<QWidget*>(bar->sizeBox())})
        box->setFocusPolicy(Qt::ClickFocus);
    // After a command, the bar shows the formatting the command left at the caret.
    connect(c, &WordCommands::done, this, &WindowControls::showCaretState);
}

void WindowControls::wireViewCommands()
{
    WordWindow* w = window_;
    WordCommands* c = commands_;
    PagedEditor* editor = w->pagedEditor();
    connect(w->actPageSetup(), &QAction::triggered, c, &WordCommands::pageSetup);
    connect(w->actHeadersFooters(), &QAction::triggered, c, &WordCommands::headersFooters);
    connect(w->actFind(), &QAction::triggered, c, [c] { c->findReplace(false); });
    connect(w->actReplace(), &QAction::triggered, c, [c] { c->findReplace(true); });
    connect(w->actWordCount(), &QAction::triggered, c, &WordCommands::wordCount);
    connect(w->actPrintLayout(), &QAction::triggered, editor, [editor] { editor->setViewMode(ViewMode::Paged); });
    connect(w->actDraft(), &QAction::triggered, editor, [editor] { editor->setViewMode(ViewMode::Draft); });
    // The new zoom is kept within 10..500 before it reaches the model: at 495, zooming in gives
    // 500, not 505.
    auto zoomBy = [this](int step) {
        commands_->run([&] { model_.setZoomPercentage(qBound(10, model_.zoomPercentage() + step, 500)); });
    };
    connect(w->actZoomIn(), &QAction::triggered, this, [zoomBy] { zoomBy(10); });
    connect(w->actZoomOut(), &QAction::triggered, this, [zoomBy] { zoomBy(-10); });
    connect(w->actZoom100(), &QAction::triggered, this,
            [this] { commands_->run([this] { model_.setZoomPercentage(100); }); });
    connect(w->statusBar(), &WordStatusBar::zoomChosen, this,
            [this](int percent) { commands_->run([&] { model_.setZoomPercentage(percent); }); });
    // The status bar follows the editor's zoom, whatever set it.
    connect(editor, &PagedEditor::zoomChanged, w->statusBar(), &WordStatusBar::showZoom);
    connect(editor, &PagedEditor::layoutChanged, this, &WindowControls::showCaretState);
    connect(c, &WordCommands::pagesChanged, editor, &PagedEditor::relayout);
    // These three restart the word-count timer; the count runs only once they have been quiet for
    // the interval.
    connect(editor->document(), &QTextDocument::contentsChanged, wordCountDelay_, qOverload<>(&QTimer::start));
    connect(editor, &QTextEdit::cursorPositionChanged, wordCountDelay_, qOverload<>(&QTimer::start));
    connect(editor, &QTextEdit::selectionChanged, wordCountDelay_, qOverload<>(&QTimer::start));
}

void WindowControls::wireReviewCommands()
{
    WordWindow* w = window_;
    WordCommands* c = commands_;
    connect(w->actTrackChanges(), &QAction::triggered, c, &WordCommands::setTrackChanges);
    connect(w->actAcceptChange(), &QAction::triggered, c, [c] { c->settleChange(true); });
    connect(w->actRejectChange(), &QAction::triggered, c, [c] { c->settleChange(false); });
    connect(w->actAcceptAll(), &QAction::triggered, c, [c] { c->settleAll(true); });
    connect(w->actRejectAll(), &QAction::triggered, c, [c] { c->settleAll(false); });
    connect(w->actNewComment(), &QAction::triggered, c, &WordCommands::addComment);
    connect(w->actDeleteComment(), &QAction::triggered, c, &WordCommands::deleteComment);
    ReviewPane* pane = w->reviewPane();
    // After any command the review pane compares its items with the document's and rebuilds if
    // they differ.
    connect(c, &WordCommands::done, this, [this] { window_->reviewPane()->refresh(model_.document()); });
    connect(c, &WordCommands::objectAdded, this, &WindowControls::showWordCount);
    connect(c, &WordCommands::nothingToDo, w->statusBar(),
            [w](const QString& message) { w->statusBar()->showMessage(message, kNothingToDoShownMs); });
    connect(pane, &ReviewPane::textEdited, wordCountDelay_, qOverload<>(&QTimer::start));
    // Slots run in the order they were connected, so showWordCount has already refreshed the pane
    // with the new note or comment when editorOf looks it up and gives its editor the focus.
    connect(c, &WordCommands::objectAdded, pane, [pane](int id) { pane->editorOf(id, true); });
    connect(pane, &ReviewPane::referenceChosen, this, [this](int id) { showReference(id); });
}

void WindowControls::showReference(int id)
{
    const DocumentPtr doc = model_.document();
    QTextDocument& text = *doc->textDocument();
    // A note's caret goes to the empty range just after its reference mark (position + 1).
    for (const NoteReference& ref : AllNoteReferences(text))
        if (ref.id == id)
            commands_->run([&] { doc->range(ref.position + 1, ref.position + 1).select(); });
    // A comment's selection runs from the start of its commented text to just past its mark.
    for (const CommentReference& ref : CommentReferences(text))
        if (ref.id == id)
            commands_->run([&] { doc->range(ref.rangeStart, ref.position + 1).select(); });
    // Scrolls the paged editor to wherever the caret ended up.
    window_->pagedEditor()->showPosition(window_->editor()->textCursor().position());
}

void WindowControls::insertTable()
{
    QString size = QStringLiteral("3 x 2");
    if (!vcl::GetUi().inputQuery(tr("Insert Table"), tr("Columns x rows:"), size))
        return;
    // Accepts two numbers joined by x, X, * or a comma, with spaces around them: "4 x 10" gives 4
    // columns and 10 rows.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s*[xX*,]\\s*(\\d+)\\s*$")).match(size);
    // Input that does not match gives 0 columns and 0 rows, which the bounds check turns into the
    // error below.
    const int columns = m.hasMatch() ? m.captured(1).toInt() : 0, rows = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (columns < 1 || rows < 1 || columns > 63 || rows > 500) {
        vcl::GetUi().showError(tr("Give the columns and rows as two numbers, for example \"3 x 2\"."));
        return;
    }
    // The first number given is the column count, so it goes second here.
    commands_->insertTable(rows, columns);
}

void WindowControls::showCaretState()
{
    PagedEditor* editor = window_->pagedEditor();
    const QTextCursor cursor = editor->textCursor();
    // At a paragraph's start the caret shows the look of the text it stands before.
    QTextCursor probe = cursor;
    if (probe.atBlockStart() && !probe.atBlockEnd() && !probe.hasSelection())
        probe.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat chars = probe.charFormat();
    const QTextBlockFormat block = cursor.blockFormat();
    FormattingBar* bar = window_->formattingBar();
    const QString style = block.property(ParagraphStyleProperty).toString();
    // A style the box does not list yet (added since it was filled) makes the list be reloaded
    // before it is shown.
    if (!style.isEmpty() && bar->styleBox()->findText(style) < 0)
        bar->setStyles(commands_->paragraphStyles());
    const QFont font = chars.font();
    // Alignment is tested in the order centre, right, justify; anything else shows as left.
    bar->showFormatting(style, font.family(), font.pointSizeF(), chars.fontWeight() >= QFont::Bold, chars.fontItalic(),
                        chars.fontUnderline(),
                        block.alignment() & Qt::AlignHCenter   ? AlignCenter
                        : block.alignment() & Qt::AlignRight   ? AlignRight
                        : block.alignment() & Qt::AlignJustify ? AlignJustify
                                                               : AlignLeft);
    WordStatusBar* status = window_->statusBar();
    // The page is shown even for a closed document; the tracking state and zoom below are not.
    status->showPage(editor->pageOf(cursor.position()), editor->pageCount());
    const DocumentPtr doc = model_.document();
    if (doc->isClosed())
        return;
    status->showTracking(doc->data().trackRevisions);
    window_->actTrackChanges()->setChecked(doc->data().trackRevisions);
    status->showZoom(editor->zoom());
}

// What takes a walk over the whole text waits for a pause in typing: the section, the words, the
// notes and comments.
void WindowControls::showWordCount()
{
    const DocumentPtr doc = model_.document();
    if (doc->isClosed())
        return;
    const QTextDocument& text = *doc->textDocument();
    const QTextCursor cursor = window_->editor()->textCursor();
    const QList<SectionSpan>& spans = doc->sectionSpans();
    int section = 1;
    // Counts sections from 1: with spans ending at 100, 250 and 400, position 120 passes the first
    // end and stops at the second, giving section 2. A position past every end stops at the last
    // section; no spans gives 1.
    while (section < spans.size() && cursor.position() >= spans[section - 1].end)
        ++section;
    window_->statusBar()->showSection(section);
    const int words = CountDocumentWords(doc->data());
    // -1 tells the status bar there is no selection.
    const int selected = cursor.hasSelection()
                             ? CountWords(WordText(text, cursor.selectionStart(), cursor.selectionEnd()))
                             : -1;
    window_->statusBar()->showWords(words, selected);
    // The pane is refreshed here too, so notes added by typing show up after the pause.
    window_->reviewPane()->refresh(doc);
    QList<PageNote> footnotes;
    // Only footnotes go to the pages, each with its reference's position and label.
    for (const NoteReference& ref : AllNoteReferences(text))
        if (const NoteBody* note = FindNote(doc->data(), ref.id); note && note->kind == NoteKind::Footnote)
            footnotes.append({ref.position, doc->referenceLabel(ref.position),
                              WordText(*note->text, 0, note->text->characterCount() - 1)});
    window_->pagedEditor()->setFootnotes(footnotes);
}

}  // namespace word::ui
