// The corkboard's in-place editors of a card's title and synopsis.
#include "views/CorkBoard.h"

#include "platform/vcl/Messages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The single fill colour shared by both in-place editors.
const QColor kEditorColor(174, 213, 193);

void PaintEditor(QWidget* Editor)
{
    QPalette palette = Editor->palette();
    // Both Base and Window are set, so the background fills the same for the line edit and the
    // plain text edit.
    palette.setColor(QPalette::Base, kEditorColor);
    palette.setColor(QPalette::Window, kEditorColor);
    Editor->setPalette(palette);
    Editor->setAutoFillBackground(true);
    // Editors are created hidden; only OpenEditor shows them.
    Editor->hide();
}

bool CaretOnFirstLine(const QPlainTextEdit* Editor)
{
    const QTextCursor cursor = Editor->textCursor();
    // Any paragraph after the first means the caret is not on the first line.
    if (cursor.block() != Editor->document()->firstBlock())
        return false;
    const QTextLayout* layout = cursor.block().layout();
    // The caret's visual line is checked, so in a wrapped first paragraph Up from the second line
    // stays inside the text. With no layout or no lines yet, the caret counts as being on the
    // first line.
    return !layout || layout->lineCount() == 0 ||
           layout->lineForTextPosition(cursor.positionInBlock()).lineNumber() <= 0;
}

}  // namespace

QLineEdit* TCorkBoard::GetTitleEditor()
{
    if (!titleEditor_) {
        // The editor is a child of the viewport, so its geometry is given in screen (viewport)
        // coordinates through BoardToScreen.
        auto* editor = new QLineEdit(viewport());
        editor->setObjectName(QStringLiteral("CardTitleEditor"));
        editor->setFrame(false);
        PaintEditor(editor);
        // The filter sends the editor's key and focus events to eventFilter before the editor sees
        // them.
        editor->installEventFilter(this);
        titleEditor_ = std::make_unique<Editor>();
        titleEditor_->widget = editor;
    }
    return static_cast<QLineEdit*>(titleEditor_->widget);
}

QPlainTextEdit* TCorkBoard::GetTextEditor()
{
    if (!textEditor_) {
        auto* editor = new QPlainTextEdit(viewport());
        editor->setObjectName(QStringLiteral("CardTextEditor"));
        editor->setFrameShape(QFrame::NoFrame);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab never reaches the editor as text, because TextEditorKeyDown consumes it first.
        editor->setTabChangesFocus(true);
        editor->document()->setDocumentMargin(0);
        PaintEditor(editor);
        editor->installEventFilter(this);
        textEditor_ = std::make_unique<Editor>();
        textEditor_->widget = editor;
    }
    return static_cast<QPlainTextEdit*>(textEditor_->widget);
}

// The editor stores a card id rather than a pointer, so a card deleted in the meantime yields
// nullptr.
TZuCard* TCorkBoard::TitleEditorCard() const { return titleEditor_ ? FindCardById(titleEditor_->Tag) : nullptr; }

TZuCard* TCorkBoard::TextEditorCard() const { return textEditor_ ? FindCardById(textEditor_->Tag) : nullptr; }

void TCorkBoard::EditTitle(TZuCard* Card)
{
    if (!Card)
        return;
    QLineEdit* editor = GetTitleEditor();
    // A call while the editor is already open keeps the typed text and only moves it and refocuses
    // it.
    const bool opening = !editor->isVisible();
    if (opening) {
        EnsureVisible(Card);  // nobody types into a card out of sight
        editor->setText(Card->GetTitle());
        editor->setFont(TZuCard::TitleFont());
    }
    OpenEditor(*titleEditor_, Card, BoardToScreen(Card->TitleRect()));
    if (opening)
        editor->selectAll();  // typing replaces the title, as in the project tree
}

void TCorkBoard::EditText(TZuCard* Card)
{
    if (!Card)
        return;
    QPlainTextEdit* editor = GetTextEditor();
    const bool opening = !editor->isVisible();
    if (opening) {
        EnsureVisible(Card);
        editor->setPlainText(Card->GetText());
        editor->setFont(TZuCard::CardFont());
    }
    // The text rectangle is widened to the left; PositionEditors uses the same rectangle, so moved
    // cards keep the editor aligned.
    OpenEditor(*textEditor_, Card, BoardToScreen(Card->TextRect()).adjusted(-8, 0, 0, 0));
    if (opening)
        editor->selectAll();
}

void TCorkBoard::OpenEditor(Editor& E, TZuCard* Card, const QRect& ScreenRect)
{
    // An open editor keeps its card; it only takes the focus back.
    if (!E.widget->isVisible()) {
        E.Tag = Card->Id;
        // A key left over from the last edit (Esc) must not decide about this one.
        E.lastKey = 0;
        E.lastShift = {};
        E.widget->setGeometry(ScreenRect);
        E.widget->show();
    }
    if (!E.widget->hasFocus())
        E.widget->setFocus(Qt::OtherFocusReason);
}

void TCorkBoard::PositionEditors()
{
    // This keeps each visible editor over its card after cards move. An editor whose card has gone
    // is left where it is.
    if (TZuCard* card = TitleEditorCard(); card && titleEditor_->widget->isVisible())
        titleEditor_->widget->setGeometry(BoardToScreen(card->TitleRect()));
    if (TZuCard* card = TextEditorCard(); card && textEditor_->widget->isVisible())
        textEditor_->widget->setGeometry(BoardToScreen(card->TextRect()).adjusted(-8, 0, 0, 0));
}

bool TCorkBoard::eventFilter(QObject* Watched, QEvent* Event)
{
    const bool title = titleEditor_ && Watched == titleEditor_->widget;
    const bool text = textEditor_ && Watched == textEditor_->widget;
    if (!title && !text)
        return QAbstractScrollArea::eventFilter(Watched, Event);
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // A true return consumes the key, so the editor never sees keys the board handled.
        return title ? TitleEditorKeyDown(key) : TextEditorKeyDown(key);
    }
    if (Event->type() == QEvent::FocusOut) {
        // A popup (the editor's own menu) or another window taking the focus does not end the edit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            title ? TitleEditorExit() : TextEditorExit();
    }
    // Focus and other events still reach the editor.
    return false;
}

bool TCorkBoard::TitleEditorKeyDown(QKeyEvent* Event)
{
    Editor& e = *titleEditor_;
    // The key is recorded before handling, so EditorExit can tell an Esc exit from the others.
    e.lastKey = Event->key();
    e.lastShift = Event->modifiers();
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        LeaveEditor(e);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Down:
        // The id is posted with the message, so the text editor opens after this editor has
        // closed, when event() handles the message.
        vcl::PostMessage(this, WM_EDIT_TEXT, e.Tag);
        LeaveEditor(e);
        return true;
    default:
        return false;
    }
}

bool TCorkBoard::TextEditorKeyDown(QKeyEvent* Event)
{
    Editor& e = *textEditor_;
    e.lastKey = Event->key();
    e.lastShift = Event->modifiers();
    switch (Event->key()) {
    case Qt::Key_Escape:
        LeaveEditor(e);
        return true;
    case Qt::Key_Up:
        // False lets the caret still move up. The title edit is queued only when the caret is
        // already on the first line.
        if (CaretOnFirstLine(GetTextEditor()))
            vcl::PostMessage(this, WM_EDIT_TITLE, e.Tag);
        return false;
    case Qt::Key_Backtab:
        // The text editor is not closed here. When the title editor takes focus, the focus-out
        // reason is neither popup nor window, so the text edit is committed.
        vcl::PostMessage(this, WM_EDIT_TITLE, e.Tag);
        return true;
    case Qt::Key_Tab:  // not taken as text: it ends the edit
        LeaveEditor(e);
        return true;
    default:
        return false;
    }
}

void TCorkBoard::LeaveEditor(Editor& E)
{
    // Moving the focus to the board normally fires FocusOut, which runs the exit through
    // eventFilter.
    setFocus(Qt::OtherFocusReason);
    // Without a focus change (the window is not active) the exit has not run yet.
    if (E.widget->isVisible())
        EditorExit(E, &E == titleEditor_.get());
}

void TCorkBoard::TitleEditorExit() { EditorExit(*titleEditor_, true); }

void TCorkBoard::TextEditorExit() { EditorExit(*textEditor_, false); }

void TCorkBoard::EditorExit(Editor& E, bool Title)
{
    // Hiding a focused editor can fire FocusOut again; this guard stops that second exit from
    // running.
    if (E.exiting)
        return;
    E.exiting = true;
    TZuCard* card = FindCardById(E.Tag);
    // Esc discards the edit: nothing is compared or reported.
    if (card && E.lastKey != Qt::Key_Escape) {
        const QString text = Title ? GetTitleEditor()->text() : GetTextEditor()->toPlainText();
        // Unchanged text causes no callback and no repaint.
        if (text != (Title ? card->GetTitle() : card->GetText())) {
            // A title of blanks is refused; clearing a synopsis is allowed.
            bool accepted = !Title || !text.trimmed().isEmpty();
            const auto& changed = Title ? OnCardTitleChanged : OnCardTextChanged;
            if (changed)
                changed(card, text, accepted);
            if (accepted)
                Repaint();
        }
    }
    // Tag -1 unlinks the editor from its card, so TitleEditorCard and TextEditorCard no longer
    // report it.
    E.Tag = -1;
    E.widget->hide();
    E.exiting = false;
}

void TCorkBoard::CommitEdits()
{
    // Both editors can be open; each visible one keeps its text unless its last key was Esc.
    if (titleEditor_ && titleEditor_->widget->isVisible())
        TitleEditorExit();
    if (textEditor_ && textEditor_->widget->isVisible())
        TextEditorExit();
}
