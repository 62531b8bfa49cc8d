#include "platform/word/ui/WordWindowView.h"

#include "platform/vcl/Ui.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/SaveLosses.h"
#include "platform/word/OleError.h"
#include "platform/word/Window.h"
#include "platform/word/WordConstants.h"
#include "platform/word/ui/DocumentArea.h"
#include "platform/word/ui/FocusCues.h"
#include "platform/word/ui/PagedEditor.h"
#include "platform/word/CommentContent.h"
#include "platform/word/NoteContent.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/ui/WindowControls.h"
#include "platform/word/ui/WordCommands.h"
#include "platform/word/TextStatistics.h"
#include "platform/word/ui/WindowList.h"
#include "platform/word/ui/WindowPlacement.h"
#include "platform/word/ui/WordWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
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
    wireCommands();
    wireEditor();
    controls_ = new WindowControls(window, widget_, this);
    connect(doc.get(), &Document::fullNameChanged, this, &WordWindowView::updateTitle);
    // After the edit that set them, whoever set them: the add-in restores page setup this way too.
    connect(doc.get(), &Document::sectionsChanged, widget_->pagedEditor(), &PagedEditor::relayout,
            Qt::QueuedConnection);
    connect(doc.get(), &Document::protectionChanged, this,
            [this] { widget_->editor()->setReadOnly(window_.document()->protectionType() != NoProtection); });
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
    // Swapping the text moves the editor's cursor; the closed window must not hear of it.
    editor->disconnect(this);
    controls_->detach();
    editor->setDocument(new QTextDocument(editor));
    widget_->deleteLater();
}

void WordWindowView::wireCommands()
{
    connect(widget_->actNew(), &QAction::triggered, this, &WordWindowView::newDocument);
    connect(widget_->actOpen(), &QAction::triggered, this, &WordWindowView::openDocument);
    connect(widget_->actSave(), &QAction::triggered, this, [this] { saveCommand(&word::Document::save); });
    connect(widget_->actSaveAs(), &QAction::triggered, this, [this] { saveCommand(&word::Document::saveAsFromUser); });
    connect(widget_->actClose(), &QAction::triggered, this,
            [this] { command([this] { window_.document()->close(); }); });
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
}

// Deleting while changes are tracked keeps the text as a tracked deletion; typing over a selection
// first does the same to the selection.
bool WordWindowView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == widget_->editor() &&
        typeParagraph(static_cast<QKeyEvent*>(event)))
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
    controls_->commands()->run([this] { window_.selection().typeText(QStringLiteral("\r")); });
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

void WordWindowView::saveCommand(void (word::Document::*save)())
{
    command([this, save]() mutable {
        const word::DocumentPtr document = window_.document();
        if (save == &word::Document::save) {
            const SaveAnswer answer = askToSaveOver(*document);
            if (answer == SaveAnswer::Cancel)
                return;
            if (answer == SaveAnswer::SaveAs)
                save = &word::Document::saveAsFromUser;
        }
        ((*document).*save)();
        if (const int left = document->charactersLeftOutOnSave(); left > 0)
            vcl::GetUi().messageBox(Tr("%1 characters that this file format cannot hold (control characters or broken "
                                       "Unicode) were left out of the saved file.")
                                        .arg(left),
                                    Tr("Save"), vcl::MsgIcon::Warning, vcl::MsgButtons::Ok);
    });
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

void WordWindowView::updateTitle() { widget_->setWindowTitle(window_.caption() + QStringLiteral(" - Tamblor")); }

void WordWindowView::showWindow()
{
    if (auto* placement = WindowPlacement::current(); placement != nullptr && !placed_)
        placement->place(widget_);
    placed_ = true;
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
    // A window the window system has just made active tells the model so, and the model brings its
    // window to the front: asking again would queue another activation, and two windows shown at
    // once would then take turns for ever.
    if (widget_->isActiveWindow())
        return;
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

WordCommands* WordWindowView::commands() const { return controls_->commands(); }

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
    // The editor scrolls to its cursor as if there were no pages; the pages show the selection.
    scrollIntoView(start, end, true);
}

SaveAnswer WordWindowView::askToSave(Document& doc)
{
    switch (vcl::GetUi().askYesNoCancel(Tr("Do you want to save the changes to %1?").arg(doc.name()))) {
    case vcl::mrYes:
        return askToSaveOver(doc);
    case vcl::mrNo:
        return SaveAnswer::DontSave;
    default:
        return SaveAnswer::Cancel;
    }
}

// Saving over a file that held what the document could not keep loses it, and saving into a format
// that cannot hold all of the document changes it: ask first.
SaveAnswer WordWindowView::askToSaveOver(Document& doc)
{
    if (doc.path().isEmpty())
        return SaveAnswer::Save;
    const QString changes = word::SaveLossQuestion(*doc.textDocument(), doc.fileFormat(), doc.fullName());
    if (!changes.isEmpty())
        if (const SaveAnswer answer = askSaveQuestion(changes); answer != SaveAnswer::Save)
            return answer;
    return doc.unkeptContent().isEmpty() ? SaveAnswer::Save
                                         : askSaveQuestion(doc.unkeptContent().saveQuestion(doc.fullName()));
}

SaveAnswer WordWindowView::askSaveQuestion(const QString& question)
{
    switch (vcl::GetUi().messageBox(question, Tr("Save"), vcl::MsgIcon::Warning, vcl::MsgButtons::SaveSaveAsCancel)) {
    case vcl::mrYes:
        return SaveAnswer::Save;
    case vcl::mrNo:
        return SaveAnswer::SaveAs;
    default:
        return SaveAnswer::Cancel;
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
    // A name whose format cannot hold all of the document is taken once the writer agrees.
    while (vcl::GetUi().saveFileDialog(dialog)) {
        const int format = word::SaveFormatOfExtension(QFileInfo(dialog.fileName).suffix());
        const QString changes = format < 0 ? QString()
                                           : word::SaveLossQuestion(*doc.textDocument(), format, dialog.fileName);
        switch (changes.isEmpty() ? SaveAnswer::Save : askSaveQuestion(changes)) {
        case SaveAnswer::Save:
            return dialog.fileName;
        case SaveAnswer::SaveAs:
            continue;
        default:
            return {};
        }
    }
    return {};
}

std::unique_ptr<word::WindowView> WordWindowFactory::createView(word::Window& window)
{
    ShowFocusCuesInEveryWindow();
    return std::make_unique<WordWindowView>(window);
}

}  // namespace word::ui
