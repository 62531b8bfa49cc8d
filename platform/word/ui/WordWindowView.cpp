#include "platform/word/ui/WordWindowView.h"

#include "platform/vcl/Ui.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/OleError.h"
#include "platform/word/Window.h"
#include "platform/word/WordConstants.h"
#include "platform/word/ui/DocumentArea.h"
#include "platform/word/ui/FormattingBar.h"
#include "platform/word/ui/PagedEditor.h"
#include "platform/word/ui/ReviewPane.h"
#include "platform/word/CommentContent.h"
#include "platform/word/NoteContent.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/ui/WordCommands.h"
#include "platform/word/ui/WordStatusBar.h"
#include "platform/word/TextStatistics.h"
#include "platform/word/ui/WindowList.h"
#include "platform/word/ui/WordWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>

namespace word::ui {

namespace {

const char* kOpenFilter = "Word Documents|*.docx;*.doc|Rich Text Format|*.rtf|Text Files|*.txt|All Files|*";
const char* kSaveFilter = "Word Document|*.docx|Rich Text Format|*.rtf|Plain Text|*.txt";

// The ribbon came with version 12; a version that does not parse reads as -1.
bool VersionHasRibbon(const QString& version)
{
    bool ok = false;
    const int major = version.section('.', 0, 0).toInt(&ok);
    return ok && major >= 12;
}

QString Tr(const char* text) { return QCoreApplication::translate("word::ui::WordWindowView", text); }

}  // namespace

WordWindowView::WordWindowView(word::Window& window) : window_(window)
{
    DocumentPtr doc = window.document();
    widget_ = new WordWindow(doc->textDocument());
    widget_->setUsesRibbon(VersionHasRibbon(doc->application().version()));
    std::weak_ptr<Document> weak = doc;
    widget_->pagedEditor()->setSections([weak] {
        const DocumentPtr d = weak.lock();
        return d && !d->isClosed() ? d->sectionSpans() : QList<SectionSpan>{};
    });
    commands_ = new WordCommands(window, widget_->pagedEditor(), this);
    wordCountDelay_ = new QTimer(this);
    wordCountDelay_->setSingleShot(true);
    wordCountDelay_->setInterval(300);
    connect(wordCountDelay_, &QTimer::timeout, this, &WordWindowView::showWordCount);
    wireCommands();
    wireEditor();
    wireFormattingBar();
    wireViewCommands();
    widget_->formattingBar()->setStyles(commands_->paragraphStyles());
    showCaretState();
    showWordCount();
    connect(doc.get(), &Document::fullNameChanged, this, &WordWindowView::updateTitle);
    connect(doc.get(), &Document::protectionChanged, this, [this] {
        widget_->editor()->setReadOnly(window_.document()->protectionType() != NoProtection);
    });
    connect(&doc->application(), &Application::screenUpdatingChanged, widget_.data(), &QWidget::setUpdatesEnabled);
    updateTitle();
}

WordWindowView::~WordWindowView()
{
    if (!widget_)
        return;
    WindowList::instance().remove(widget_);
    widget_->hide();
    // The document's text goes with the document; until the widget is deleted its editor must not
    // point at it.
    QTextEdit* editor = widget_->editor();
    editor->disconnect(this);
    wordCountDelay_->stop();
    editor->setDocument(new QTextDocument(editor));
    widget_->deleteLater();
}

void WordWindowView::wireCommands()
{
    connect(widget_->actNew(), &QAction::triggered, this, &WordWindowView::newDocument);
    connect(widget_->actOpen(), &QAction::triggered, this, &WordWindowView::openDocument);
    connect(widget_->actSave(), &QAction::triggered, this, [this] { command([this] { window_.document()->save(); }); });
    connect(widget_->actSaveAs(), &QAction::triggered, this,
            [this] { command([this] { window_.document()->saveAsFromUser(); }); });
    connect(widget_->actClose(), &QAction::triggered, this, [this] { command([this] { window_.document()->close(); }); });
    connect(widget_->actExit(), &QAction::triggered, this,
            [this] { command([this] { window_.document()->application().quit(); }); });
    connect(widget_, &WordWindow::closeRequested, this, [this] { command([this] { window_.document()->close(); }); });
    connect(widget_, &WordWindow::windowActivated, this, [this] { command([this] { window_.activate(); }); });
}

void WordWindowView::wireEditor()
{
    QTextEdit* editor = widget_->editor();
    editor->installEventFilter(this);
    connect(editor, &QTextEdit::cursorPositionChanged, this, [this, editor] {
        if (movingSelection_)
            return;
        const QTextCursor c = editor->textCursor();
        command([&] { window_.setSelectionFromView(c.anchor(), c.position()); });
    });
    connect(editor, &QTextEdit::cursorPositionChanged, this, &WordWindowView::showCaretState);
}

void WordWindowView::wireFormattingBar()
{
    FormattingBar* bar = widget_->formattingBar();
    WordCommands* c = commands_;
    connect(bar->actBold, &QAction::triggered, c, &WordCommands::toggleBold);
    connect(bar->actItalic, &QAction::triggered, c, &WordCommands::toggleItalic);
    connect(bar->actUnderline, &QAction::triggered, c, &WordCommands::toggleUnderline);
    for (int i = 0; i < 4; ++i)
        connect(bar->actAlign[i], &QAction::triggered, c, [c, i] { c->setAlignment(i); });
    for (int level = 1; level <= 3; ++level)
        connect(bar->actHeading[level - 1], &QAction::triggered, c, [c, level] { c->setHeading(level); });
    connect(bar->actPageBreak, &QAction::triggered, c, &WordCommands::insertPageBreak);
    connect(bar->actSectionNextPage, &QAction::triggered, c, [c] { c->insertSectionBreak(SectionBreakNextPage); });
    connect(bar->actSectionContinuous, &QAction::triggered, c, [c] { c->insertSectionBreak(SectionBreakContinuous); });
    connect(bar->actTable, &QAction::triggered, this, &WordWindowView::insertTable);
    connect(bar->actPicture, &QAction::triggered, c, &WordCommands::insertPicture);
    connect(bar->actHyperlink, &QAction::triggered, c, &WordCommands::insertHyperlink);
    connect(bar->actBullets, &QAction::triggered, c, &WordCommands::toggleBullets);
    connect(bar->actNumbering, &QAction::triggered, c, &WordCommands::toggleNumbering);
    connect(bar->actFootnote, &QAction::triggered, c, [c] { c->insertNote(true); });
    connect(bar->actEndnote, &QAction::triggered, c, [c] { c->insertNote(false); });
    connect(bar->styleBox(), &QComboBox::textActivated, c, &WordCommands::setStyle);
    connect(bar->fontBox(), &QFontComboBox::currentFontChanged, c, [c](const QFont& f) { c->setFontName(f.family()); });
    connect(bar->sizeBox(), &QComboBox::textActivated, c, [c](const QString& size) {
        bool ok = false;
        const double points = size.toDouble(&ok);
        if (ok)
            c->setFontSize(points);
    });
    for (QWidget* box : {static_cast<QWidget*>(bar->styleBox()), static_cast<QWidget*>(bar->fontBox()),
                         static_cast<QWidget*>(bar->sizeBox())})
        box->setFocusPolicy(Qt::ClickFocus);
    connect(c, &WordCommands::done, this, &WordWindowView::showCaretState);
}

void WordWindowView::wireViewCommands()
{
    WordWindow* w = widget_;
    WordCommands* c = commands_;
    PagedEditor* editor = w->pagedEditor();
    connect(w->actPageSetup(), &QAction::triggered, c, &WordCommands::pageSetup);
    connect(w->actHeadersFooters(), &QAction::triggered, c, &WordCommands::headersFooters);
    connect(w->actFind(), &QAction::triggered, c, [c] { c->findReplace(false); });
    connect(w->actReplace(), &QAction::triggered, c, [c] { c->findReplace(true); });
    connect(w->actWordCount(), &QAction::triggered, c, &WordCommands::wordCount);
    connect(w->actTrackChanges(), &QAction::triggered, c, &WordCommands::setTrackChanges);
    connect(w->actAcceptChange(), &QAction::triggered, c, [c] { c->settleChange(true); });
    connect(w->actRejectChange(), &QAction::triggered, c, [c] { c->settleChange(false); });
    connect(w->actAcceptAll(), &QAction::triggered, c, [c] { c->settleAll(true); });
    connect(w->actRejectAll(), &QAction::triggered, c, [c] { c->settleAll(false); });
    connect(w->actNewComment(), &QAction::triggered, c, &WordCommands::addComment);
    connect(w->actDeleteComment(), &QAction::triggered, c, &WordCommands::deleteComment);
    ReviewPane* pane = w->reviewPane();
    connect(c, &WordCommands::done, this, [this] { widget_->reviewPane()->refresh(window_.document()); });
    connect(c, &WordCommands::objectAdded, this, &WordWindowView::showWordCount);
    connect(pane, &ReviewPane::textEdited, wordCountDelay_, qOverload<>(&QTimer::start));
    connect(c, &WordCommands::objectAdded, pane, [pane](int id) { pane->editorOf(id, true); });
    connect(pane, &ReviewPane::referenceChosen, this, [this](int id) { showReference(id); });
    connect(w->actPrintLayout(), &QAction::triggered, editor, [editor] { editor->setViewMode(ViewMode::Paged); });
    connect(w->actDraft(), &QAction::triggered, editor, [editor] { editor->setViewMode(ViewMode::Draft); });
    auto zoomBy = [this](int step) { command([&] { window_.setZoomPercentage(qBound(10, window_.zoomPercentage() + step, 500)); }); };
    connect(w->actZoomIn(), &QAction::triggered, this, [zoomBy] { zoomBy(10); });
    connect(w->actZoomOut(), &QAction::triggered, this, [zoomBy] { zoomBy(-10); });
    connect(w->actZoom100(), &QAction::triggered, this, [this] { command([this] { window_.setZoomPercentage(100); }); });
    connect(w->statusBar(), &WordStatusBar::zoomChosen, this,
            [this](int percent) { command([&] { window_.setZoomPercentage(percent); }); });
    connect(editor, &PagedEditor::zoomChanged, w->statusBar(), &WordStatusBar::showZoom);
    connect(editor, &PagedEditor::layoutChanged, this, &WordWindowView::showCaretState);
    connect(c, &WordCommands::pagesChanged, editor, &PagedEditor::relayout);
    connect(editor->document(), &QTextDocument::contentsChanged, wordCountDelay_, qOverload<>(&QTimer::start));
    connect(editor, &QTextEdit::cursorPositionChanged, wordCountDelay_, qOverload<>(&QTimer::start));
}

// The caret goes behind the reference of the note or comment with that id.
void WordWindowView::showReference(int id)
{
    const DocumentPtr doc = window_.document();
    QTextDocument& text = *doc->textDocument();
    for (const NoteReference& ref : AllNoteReferences(text))
        if (ref.id == id)
            command([&] { doc->range(ref.position + 1, ref.position + 1).select(); });
    for (const CommentReference& ref : CommentReferences(text))
        if (ref.id == id)
            command([&] { doc->range(ref.rangeStart, ref.position + 1).select(); });
    widget_->pagedEditor()->showPosition(widget_->editor()->textCursor().position());
}

void WordWindowView::insertTable()
{
    QString size = QStringLiteral("3 x 2");
    if (!vcl::GetUi().inputQuery(Tr("Insert Table"), Tr("Columns x rows:"), size))
        return;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s*[xX*,]\\s*(\\d+)\\s*$")).match(size);
    const int columns = m.hasMatch() ? m.captured(1).toInt() : 0, rows = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (columns < 1 || rows < 1 || columns > 63 || rows > 500) {
        vcl::GetUi().showError(Tr("Give the columns and rows as two numbers, for example \"3 x 2\"."));
        return;
    }
    commands_->insertTable(rows, columns);
}

void WordWindowView::showCaretState()
{
    PagedEditor* editor = widget_->pagedEditor();
    const QTextCursor cursor = editor->textCursor();
    // At a paragraph's start the caret shows the look of the text it stands before.
    QTextCursor probe = cursor;
    if (probe.atBlockStart() && !probe.atBlockEnd() && !probe.hasSelection())
        probe.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat chars = probe.charFormat();
    const QTextBlockFormat block = cursor.blockFormat();
    FormattingBar* bar = widget_->formattingBar();
    const QString style = block.property(ParagraphStyleProperty).toString();
    if (!style.isEmpty() && bar->styleBox()->findText(style) < 0)
        bar->setStyles(commands_->paragraphStyles());
    const QFont font = chars.font();
    bar->showFormatting(style, font.family(), font.pointSizeF(), chars.fontWeight() >= QFont::Bold,
                        chars.fontItalic(), chars.fontUnderline(), block.alignment() & Qt::AlignHCenter ? AlignCenter
                        : block.alignment() & Qt::AlignRight  ? AlignRight
                        : block.alignment() & Qt::AlignJustify ? AlignJustify : AlignLeft);
    WordStatusBar* status = widget_->statusBar();
    status->showPage(editor->pageOf(cursor.position()), editor->pageCount());
    const DocumentPtr doc = window_.document();
    if (doc->isClosed())
        return;
    status->showTracking(doc->data().trackRevisions);
    widget_->actTrackChanges()->setChecked(doc->data().trackRevisions);
    status->showZoom(editor->zoom());
}

// What takes a walk over the whole text waits for a pause in typing: the section, the words, the
// notes and comments.
void WordWindowView::showWordCount()
{
    const DocumentPtr doc = window_.document();
    if (doc->isClosed())
        return;
    const QTextDocument& text = *doc->textDocument();
    const QTextCursor cursor = widget_->editor()->textCursor();
    const QList<SectionSpan>& spans = doc->sectionSpans();
    int section = 1;
    while (section < spans.size() && cursor.position() >= spans[section - 1].end)
        ++section;
    widget_->statusBar()->showSection(section);
    const int words = CountWords(WordText(text, 0, text.characterCount()));
    const int selected = cursor.hasSelection() ? CountWords(WordText(text, cursor.selectionStart(), cursor.selectionEnd())) : -1;
    widget_->statusBar()->showWords(words, selected);
    widget_->reviewPane()->refresh(doc);
    QList<PageNote> footnotes;
    for (const NoteReference& ref : AllNoteReferences(text))
        if (const NoteBody* note = FindNote(doc->data(), ref.id); note && ref.kind == NoteKind::Footnote)
            footnotes.append({ref.position, doc->referenceLabel(ref.position), WordText(*note->text, 0, note->text->characterCount() - 1)});
    widget_->pagedEditor()->setFootnotes(footnotes);
}

// Deleting while changes are tracked keeps the text as a tracked deletion; typing over a selection
// first does the same to the selection.
bool WordWindowView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == widget_->editor() && typeParagraph(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() != QEvent::KeyPress || watched != widget_->editor() || !window_.document()->trackRevisions())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    QTextEdit* editor = widget_->editor();
    QTextCursor cursor = editor->textCursor();
    const bool erase = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    const bool typesOver = cursor.hasSelection() && !key->text().isEmpty() && key->text().at(0).isPrint();
    if (editor->isReadOnly() || !(erase || typesOver) || (key->modifiers() & ~Qt::KeypadModifier & ~Qt::ShiftModifier))
        return QObject::eventFilter(watched, event);
    window_.document()->deleteTracked(cursor, key->key() == Qt::Key_Backspace);
    editor->setTextCursor(cursor);
    return erase;
}

// Enter ends the paragraph as the model does, so that the new paragraph takes the style's next style
// (body text after a heading), and the add-in hears of it as of any edit.
bool WordWindowView::typeParagraph(const QKeyEvent* key)
{
    QTextEdit* editor = widget_->editor();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || editor->isReadOnly() || editor->textCursor().hasSelection() ||
        (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    commands_->run([this] { window_.selection().typeText(QStringLiteral("\r")); });
    widget_->pagedEditor()->showPosition(editor->textCursor().position());
    return true;
}

void WordWindowView::command(const std::function<void()>& action)
{
    try {
        action();
    } catch (const word::OleError& e) {
        vcl::GetUi().showError(QString::fromUtf8(e.what()));
    }
}

void WordWindowView::newDocument()
{
    command([this] { window_.document()->application().documents().add(); });
}

void WordWindowView::openDocument()
{
    vcl::FileDialog dialog;
    dialog.title = Tr("Open");
    dialog.filter = Tr(kOpenFilter);
    if (!vcl::GetUi().openFileDialog(dialog))
        return;
    command([&] { window_.document()->application().documents().open(dialog.fileName); });
}

void WordWindowView::updateTitle()
{
    widget_->setWindowTitle(window_.caption() + QStringLiteral(" - Tamblor"));
}

void WordWindowView::showWindow()
{
    widget_->show();
    if (window_.document()->application().activeWindow() == &window_) {
        WindowList::instance().add(widget_, true);
        return;
    }
    // A window shown just before the application activates it joins the list on that activation, so
    // that listeners find it active; one that is never activated joins after the current event.
    pendingJoin_ = true;
    QTimer::singleShot(0, this, [this] { join(false); });
}

void WordWindowView::join(bool active)
{
    if (!pendingJoin_)
        return;
    pendingJoin_ = false;
    WindowList::instance().add(widget_, active);
}

void WordWindowView::hideWindow()
{
    pendingJoin_ = false;
    WindowList::instance().remove(widget_);
    widget_->hide();
}

void WordWindowView::activateWindow()
{
    join(true);
    WindowList::instance().setActive(widget_);
    widget_->raise();
    widget_->activateWindow();
}

void WordWindowView::focusEditor() { widget_->editor()->setFocus(Qt::OtherFocusReason); }

double WordWindowView::verticalPercentScrolled() const
{
    const QScrollBar* bar = widget_->editor()->verticalScrollBar();
    return bar->maximum() > 0 ? 100.0 * bar->value() / bar->maximum() : 0.0;
}

void WordWindowView::setVerticalPercentScrolled(double percent)
{
    QScrollBar* bar = widget_->editor()->verticalScrollBar();
    bar->setValue(qRound(bar->maximum() * qBound(0.0, percent, 100.0) / 100.0));
}

int WordWindowView::zoomPercentage() const { return widget_->pagedEditor()->zoom(); }

void WordWindowView::setZoomPercentage(int percent) { widget_->pagedEditor()->setZoom(percent); }

void WordWindowView::scrollIntoView(int start, int end, bool startFirst)
{
    // The far end first, so that the near end is what stays in view.
    const int last = widget_->editor()->document()->characterCount() - 1;
    for (int pos : {startFirst ? end : start, startFirst ? start : end})
        widget_->pagedEditor()->showPosition(qBound(0, pos, last));
}

void WordWindowView::selectionMoved(int start, int end)
{
    QTextEdit* editor = widget_->editor();
    QTextCursor cursor(editor->document());
    const int last = editor->document()->characterCount() - 1;
    cursor.setPosition(qBound(0, start, last));
    cursor.setPosition(qBound(0, end, last), QTextCursor::KeepAnchor);
    movingSelection_ = true;
    editor->setTextCursor(cursor);
    movingSelection_ = false;
}

SaveAnswer WordWindowView::askToSave(Document& doc)
{
    switch (vcl::GetUi().askYesNoCancel(Tr("Do you want to save the changes to %1?").arg(doc.name()))) {
    case vcl::mrYes: return SaveAnswer::Save;
    case vcl::mrNo: return SaveAnswer::DontSave;
    default: return SaveAnswer::Cancel;
    }
}

QString WordWindowView::askSaveAsFileName(Document& doc)
{
    vcl::FileDialog dialog;
    dialog.title = Tr("Save As");
    dialog.filter = Tr(kSaveFilter);
    dialog.fileName = doc.fullName();
    dialog.defaultExt = QStringLiteral("docx");
    dialog.overwritePrompt = true;
    return vcl::GetUi().saveFileDialog(dialog) ? dialog.fileName : QString();
}

std::unique_ptr<word::WindowView> WordWindowFactory::createView(word::Window& window)
{
    return std::make_unique<WordWindowView>(window);
}

}  // namespace word::ui
