#include "views/ZuStringTreeEditors.h"

#include "views/ZuStringTreeU.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

constexpr int kMinEditWidth = 30;

}  // namespace

// --- TZuStringTreeEditLink ----------------------------------------------------------------------

TZuStringTreeEditLink::TZuStringTreeEditLink()
{
    auto* edit = new TZuStringTreeEdit(this);
    Edit = edit;
    // The link lives as long as its edit: Qt's view frees the edit when the edit is over.
    setParent(edit);
}

TZuStringTreeEditLink::~TZuStringTreeEditLink() = default;

bool TZuStringTreeEditLink::MultiLine() const { return Tree && Tree->IsMultiLine(Node); }

bool TZuStringTreeEditLink::PrepareEdit(TZuStringTree* ATree, const QModelIndex& ANode, int AColumn)
{
    if (!ATree || !Edit)
        return false;
    Tree = ATree;
    Node = ANode;
    Column = AColumn;
    QFont font = ATree->font();
    if (const QVariant cellFont = ANode.data(Qt::FontRole); cellFont.isValid())
        font = cellFont.value<QFont>();
    Edit->setFont(font);
    QPalette pal = Edit->palette();
    const QPalette app = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(role, app.color(role));  // not the tree's own selection colours
    Edit->setPalette(pal);
    Edit->setParent(ATree->viewport());
    Edit->setPlainText(ANode.data(Qt::EditRole).toString());
    Edit->document()->setModified(false);
    Alignment = Qt::Alignment(ANode.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    if (!Alignment)
        Alignment = Qt::AlignLeft;
    if (ATree->layoutDirection() == Qt::RightToLeft)
        Alignment = Alignment == Qt::AlignRight  ? Qt::AlignLeft
                    : Alignment == Qt::AlignLeft ? Qt::AlignRight
                                                 : Alignment;
    const bool multiLine = MultiLine();
    Edit->setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QMetaObject::invokeMethod(Edit, &TZuStringTreeEdit::UpdateScrollBar, Qt::QueuedConnection);
    Edit->setToolTip(QString());
    return BeginEdit();
}

bool TZuStringTreeEditLink::BeginEdit()
{
    if (Stopping || !Edit)
        return false;
    Edit->show();
    Edit->selectAll();
    if (Edit->focusPolicy() != Qt::NoFocus)
        Edit->setFocus();
    return true;
}

bool TZuStringTreeEditLink::CancelEdit()
{
    if (Stopping || !Edit)
        return false;
    Stopping = true;
    ReturnFocus();
    Edit->hide();
    if (Tree)
        Tree->Delegate()->FinishEdit(Edit, false);
    Detach();
    return true;
}

bool TZuStringTreeEditLink::EndEdit()
{
    if (Stopping || !Edit)
        return false;
    Stopping = true;
    ReturnFocus();
    try {
        if (Tree)
            Tree->Delegate()->FinishEdit(Edit, true);
    } catch (...) {
        Stopping = false;  // the edit can be ended again
        throw;
    }
    if (Edit)
        Edit->hide();
    Detach();
    return true;
}

// An edit that goes while it has the focus hands it to the tree it edits (the tree an overlay lies
// over, which shows the focused cell): hidden first, it would pass the focus along the window's chain.
void TZuStringTreeEditLink::ReturnFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (Tree && Edit && focus && (focus == Edit || Edit->isAncestorOf(focus)))
        Tree->FocusOwner()->setFocus(Qt::OtherFocusReason);
}

void TZuStringTreeEditLink::Detach()
{
    if (Edit)
        Edit->Link = nullptr;
}

QRect TZuStringTreeEditLink::GetBounds() const { return Edit ? Edit->geometry() : QRect(); }

void TZuStringTreeEditLink::SetBounds(QRect R)
{
    if (Stopping || !Edit || !Tree)
        return;
    if (R.left() < 0)
        R.setLeft(0);
    if (R.width() < kMinEditWidth) {
        if (Alignment == Qt::AlignRight)
            R.setLeft(R.right() + 1 - kMinEditWidth);
        else
            R.setWidth(kMinEditWidth);
    }
    const int clientWidth = Tree->viewport()->width();
    if (R.right() >= clientWidth)
        R.setRight(clientWidth - 1);
    R.adjust(1, 1, -2, -1);
    Edit->setGeometry(R);
    const int offset = 2;
    Edit->document()->setDocumentMargin(qMax(0, offset - Tree->TextMargin));
}

// --- TZuStringTreeEdit --------------------------------------------------------------------------

TZuStringTreeEdit::TZuStringTreeEdit(TZuStringTreeEditLink* ALink) : Link(ALink)
{
    hide();
    setFrameShape(QFrame::Box);
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (Link && Link->Tree && !Link->Tree->GridExtensions && !Link->MultiLine())
            AutoAdjustSize();
    });
    // Queued: the policy relays the edit out, which must not happen inside a text change or resize.
    connect(this, &QPlainTextEdit::textChanged, this, &TZuStringTreeEdit::UpdateScrollBar, Qt::QueuedConnection);
}

void TZuStringTreeEdit::resizeEvent(QResizeEvent* Event)
{
    QPlainTextEdit::resizeEvent(Event);
    QMetaObject::invokeMethod(this, &TZuStringTreeEdit::UpdateScrollBar, Qt::QueuedConnection);
}

// A wrapped title scrolls only when it has more lines than its row shows: a row one line high is
// shorter than the text area a scroll bar would ask for, and would always show a cramped one.
void TZuStringTreeEdit::UpdateScrollBar()
{
    const bool multiLine = Link && Link->MultiLine();
    const int shown = qMax(1, qRound(double(viewport()->height()) / fontMetrics().lineSpacing()));
    const bool scrolls = multiLine && document()->lineCount() > shown;
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// A tree that goes away during an edit keeps the typed text when it accepts edits on leaving.
TZuStringTreeEdit::~TZuStringTreeEdit()
{
    if (!Link || Link->Stopping)
        return;
    if (Link->Tree && Link->Tree->AutoAcceptEditChange && Modified() && Link->Node.isValid())
        const_cast<QAbstractItemModel*>(Link->Node.model())->setData(Link->Node, Text(), Qt::EditRole);
    Link = nullptr;
}

void TZuStringTreeEdit::AutoAdjustSize()
{
    if (!Link || !Link->Tree || Link->MultiLine())
        return;
    setUpdatesEnabled(false);
    const int wanted = fontMetrics().horizontalAdvance(Text()) + 2 * Link->Tree->TextMargin + 2 * frameWidth() + 4;
    if (wanted < width())
        Link->Tree->RepaintNode(Link->Node);
    QRect r = geometry().adjusted(-1, -1, 2, 1);  // undo SetBounds' inset
    if (Link->Alignment == Qt::AlignRight)
        r.setLeft(r.right() + 1 - wanted);
    else
        r.setWidth(wanted);
    Link->SetBounds(r);
    setUpdatesEnabled(true);
}

void TZuStringTreeEdit::Release() { deleteLater(); }

bool TZuStringTreeEdit::event(QEvent* Event)
{
    // The edit wants every key: none may fire a shortcut of the tree (Delete, Insert) while it edits.
    if (Event->type() == QEvent::ShortcutOverride) {
        Event->accept();
        return true;
    }
    // Every key goes through the key table, Tab included, before focus handling sees it.
    if (Event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(Event));
        return true;
    }
    return QPlainTextEdit::event(Event);
}

int TZuStringTreeEdit::LineOfPosition(int Position) const
{
    const QTextBlock block = document()->findBlock(Position);
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b != block; b = b.next())
        line += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    if (block.layout() && block.layout()->lineCount() > 0)
        line += qMax(0, block.layout()->lineForTextPosition(Position - block.position()).lineNumber());
    return line;
}

int TZuStringTreeEdit::CaretLine() const { return LineOfPosition(textCursor().position()); }

void TZuStringTreeEdit::LeaveTowardsTree(int Key)
{
    TZuStringTree* tree = Link ? Link->Tree.data() : nullptr;
    if (!tree)
        return;
    tree->RepaintNode(Link->Node);
    Link->EndEdit();
    tree->FocusOwner()->setFocus();
    QApplication::postEvent(tree, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier));
}

void TZuStringTreeEdit::keyPressEvent(QKeyEvent* Event)
{
    const int key = Event->key();
    const Qt::KeyboardModifiers mods = Event->modifiers() & ~Qt::KeypadModifier;
    const QTextCursor cursor = textCursor();
    const int length = int(Text().size());
    const bool multiLine = Link && Link->MultiLine();
    switch (key) {
    case Qt::Key_Tab:
        LeaveTowardsTree(key);
        return;  // a tab character has no place in a title
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!multiLine || !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            if (Link && Link->Tree) {
                TZuStringTree* tree = Link->Tree;
                tree->RepaintNode(Link->Node);
                Link->EndEdit();
                tree->FocusOwner()->setFocus();
            }
            return;
        }
        break;
    case Qt::Key_Escape:
        if (Link && Link->Tree) {
            TZuStringTree* tree = Link->Tree;
            Link->CancelEdit();
            tree->FocusOwner()->setFocus();
        }
        return;
    case Qt::Key_Left:
        if (cursor.position() == 0 && !cursor.hasSelection())
            LeaveTowardsTree(key);
        break;
    case Qt::Key_Up:
        if (CaretLine() == 0)
            LeaveTowardsTree(key);
        break;
    case Qt::Key_Right:
        if (cursor.position() == length - 1 && !cursor.hasSelection())
            LeaveTowardsTree(key);
        break;
    case Qt::Key_Down:
        if (CaretLine() == LineOfPosition(qMax(0, length - 1)))
            LeaveTowardsTree(key);
        break;
    case Qt::Key_A:
        if (mods == Qt::ControlModifier)
            selectAll();
        break;
    default:
        break;
    }
    QPlainTextEdit::keyPressEvent(Event);
}
