#include "platform/word/ui/WordWindow.h"

#include "platform/word/ui/DocumentArea.h"
#include "platform/word/ui/FormattingBar.h"
#include "platform/word/ui/ReviewPane.h"
#include "platform/word/ui/WordStatusBar.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace word::ui {

namespace {

constexpr int kMenuIds[] = {MenuFile, MenuEdit, MenuView, MenuTools, MenuHelp};

// The platform's keys for a standard command, else the common ones (some desktops bind none).
QAction* AddAction(QMenu* menu, const QString& text, QKeySequence::StandardKey key, const char* fallback)
{
    QAction* action = menu->addAction(text);
    const QKeySequence keys(key);
    action->setShortcut(keys.isEmpty() ? QKeySequence(QString::fromLatin1(fallback)) : keys);
    return action;
}

}  // namespace

WordWindow::WordWindow(QTextDocument* document, QWidget* parent)
    : QWidget(parent),
      menuBar_(new QMenuBar(this)),
      ribbon_(new QTabWidget(this)),
      formattingBar_(new FormattingBar(this)),
      statusBar_(new WordStatusBar(this)),
      reviewPane_(new ReviewPane(this)),
      area_(new DocumentArea(document, this))
{
    // The window class name add-ins look for when they test which window is in front.
    setObjectName("OpusApp");
    setProperty(kWindowClassProperty, objectName());
    ribbon_->setObjectName("ribbon");
    ribbon_->setDocumentMode(true);
    ribbon_->hide();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setMenuBar(menuBar_);
    outer->addWidget(formattingBar_);
    outer->addWidget(ribbon_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* centre = new QVBoxLayout;
    centre->setSpacing(0);
    // Panes at a side stack in the order they are docked.
    for (QBoxLayout*& box : sides_) {
        box = new QVBoxLayout;
        box->setSpacing(0);
    }
    centre->addLayout(sideLayout(PaneSide::Top));
    centre->addWidget(area_, 1);
    centre->addWidget(reviewPane_);
    centre->addLayout(sideLayout(PaneSide::Bottom));
    body->addLayout(sideLayout(PaneSide::Left));
    body->addLayout(centre, 1);
    body->addLayout(sideLayout(PaneSide::Right));
    outer->addLayout(body, 1);
    outer->addWidget(statusBar_);
    for (QAction* heading : formattingBar_->actHeading)
        addAction(heading);

    buildMenus();
    resize(1000, 700);
    // What the user types in a new window goes into the text.
    area_->editor()->setFocus(Qt::OtherFocusReason);
}

QTextEdit* WordWindow::editor() const { return area_->editor(); }

PagedEditor* WordWindow::pagedEditor() const { return area_->pagedEditor(); }

void WordWindow::buildMenus()
{
    const char* titles[] = {"&File", "&Edit", "&View", "&Tools", "&Help"};
    for (int i = 0; i < 5; ++i)
        menus_[i] = menuBar_->addMenu(tr(titles[i]));
    QMenu* file = menus_[0];
    actNew_ = AddAction(file, tr("&New"), QKeySequence::New, "Ctrl+N");
    actOpen_ = AddAction(file, tr("&Open..."), QKeySequence::Open, "Ctrl+O");
    actSave_ = AddAction(file, tr("&Save"), QKeySequence::Save, "Ctrl+S");
    actSaveAs_ = AddAction(file, tr("Save &As..."), QKeySequence::SaveAs, "Ctrl+Shift+S");
    actClose_ = AddAction(file, tr("&Close"), QKeySequence::Close, "Ctrl+W");
    file->addSeparator();
    actPageSetup_ = file->addAction(tr("Page Set&up..."));
    file->addSeparator();
    actExit_ = AddAction(file, tr("E&xit"), QKeySequence::Quit, "Ctrl+Q");

    QTextEdit* ed = editor();
    QMenu* edit = menus_[1];
    connect(AddAction(edit, tr("&Undo"), QKeySequence::Undo, "Ctrl+Z"), &QAction::triggered, ed, &QTextEdit::undo);
    QAction* redo = AddAction(edit, tr("&Redo"), QKeySequence::Redo, "Ctrl+Y");
    // Ctrl+Y everywhere, as writers know it, besides what the desktop binds to Redo.
    if (const QKeySequence ctrlY(QStringLiteral("Ctrl+Y")); redo->shortcut() != ctrlY)
        redo->setShortcuts({redo->shortcut(), ctrlY});
    connect(redo, &QAction::triggered, ed, &QTextEdit::redo);
    edit->addSeparator();
    connect(AddAction(edit, tr("Cu&t"), QKeySequence::Cut, "Ctrl+X"), &QAction::triggered, ed, &QTextEdit::cut);
    connect(AddAction(edit, tr("&Copy"), QKeySequence::Copy, "Ctrl+C"), &QAction::triggered, ed, &QTextEdit::copy);
    connect(AddAction(edit, tr("&Paste"), QKeySequence::Paste, "Ctrl+V"), &QAction::triggered, ed, &QTextEdit::paste);
    edit->addSeparator();
    connect(AddAction(edit, tr("Select &All"), QKeySequence::SelectAll, "Ctrl+A"), &QAction::triggered, ed,
            &QTextEdit::selectAll);
    edit->addSeparator();
    actFind_ = AddAction(edit, tr("&Find..."), QKeySequence::Find, "Ctrl+F");
    actReplace_ = AddAction(edit, tr("R&eplace..."), QKeySequence::Replace, "Ctrl+H");
    // Ctrl+H everywhere, as writers know it, whatever the desktop binds to Replace.
    actReplace_->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    buildViewMenu();
    buildToolsMenu();
    for (QAction* a : file->actions() + edit->actions() + menus_[2]->actions() + menus_[3]->actions())
        a->setShortcutContext(Qt::WindowShortcut);
    routeTextKeysToEditor(edit);
}

// The keys of the commands that act on the text (undo, redo, cut, copy, paste, select all) reach the
// document only while it has the focus: pressed in an add-in's pane (a tree, an outline, a search box)
// they belong to that pane, and must never cut or paste text the writer does not see being changed.
// Chosen from the menu they still act on the document.
void WordWindow::routeTextKeysToEditor(QMenu* edit)
{
    for (QAction* a : edit->actions()) {
        if (a->isSeparator() || a == actFind_ || a == actReplace_)
            continue;
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        editor()->addAction(a);
    }
}

void WordWindow::buildToolsMenu()
{
    QMenu* tools = menus_[3];
    actWordCount_ = tools->addAction(tr("&Word Count..."));
    tools->addSeparator();
    actTrackChanges_ = tools->addAction(tr("&Track Changes"));
    actTrackChanges_->setCheckable(true);
    actTrackChanges_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    actAcceptChange_ = tools->addAction(tr("&Accept Change"));
    actRejectChange_ = tools->addAction(tr("&Reject Change"));
    actAcceptAll_ = tools->addAction(tr("Accept A&ll Changes"));
    actRejectAll_ = tools->addAction(tr("R&eject All Changes"));
    tools->addSeparator();
    actNewComment_ = tools->addAction(tr("New &Comment"));
    actNewComment_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+M")));
    actDeleteComment_ = tools->addAction(tr("&Delete Comment"));
}

void WordWindow::buildViewMenu()
{
    QMenu* view = menus_[2];
    auto* modes = new QActionGroup(this);
    actPrintLayout_ = view->addAction(tr("&Print Layout"));
    actDraft_ = view->addAction(tr("&Draft"));
    for (QAction* mode : {actPrintLayout_, actDraft_}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    actPrintLayout_->setChecked(true);
    view->addSeparator();
    actHeadersFooters_ = view->addAction(tr("&Header and Footer..."));
    view->addSeparator();
    actZoomIn_ = AddAction(view, tr("Zoom &In"), QKeySequence::ZoomIn, "Ctrl++");
    actZoomOut_ = AddAction(view, tr("Zoom &Out"), QKeySequence::ZoomOut, "Ctrl+-");
    actZoom100_ = view->addAction(tr("&100%"));
    actZoom100_->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
}

QMenu* WordWindow::builtInMenu(int controlId) const
{
    for (int i = 0; i < 5; ++i)
        if (kMenuIds[i] == controlId)
            return menus_[i];
    return nullptr;
}

void WordWindow::setUsesRibbon(bool on)
{
    usesRibbon_ = on;
    updateRibbonVisibility();
}

void WordWindow::updateRibbonVisibility() { ribbon_->setVisible(usesRibbon_ && ribbon_->count() > 0); }

QBoxLayout* WordWindow::sideLayout(PaneSide side) const { return sides_[static_cast<int>(side)]; }

void WordWindow::addPaneFrame(PaneSide side, QWidget* frame)
{
    frame->setParent(this);
    sideLayout(side)->addWidget(frame);
}

QColor WordWindow::themeColor() { return QColor(0xE3, 0xEB, 0xF5); }

WordWindow* WordWindow::of(const QWidget* w)
{
    for (; w != nullptr; w = w->parentWidget())
        if (auto* window = qobject_cast<WordWindow*>(const_cast<QWidget*>(w)))
            return window;
    return nullptr;
}

void WordWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit windowActivated(this);
}

void WordWindow::closeEvent(QCloseEvent* event)
{
    // The document decides whether its window goes; the controller closes it when it may.
    event->ignore();
    emit closeRequested(this);
}

// A control that vanishes while it holds the focus (a pane hidden, a panel closed) passes it on along
// the chain, where the next stop may be a button of the window's bars: the next typed space would
// press a button the writer never moved to. The document takes the focus instead.
bool WordWindow::focusNextPrevChild(bool next)
{
    const QWidget* leaving = QApplication::focusWidget();
    const bool vanished = leaving && !leaving->isVisible();
    const bool moved = QWidget::focusNextPrevChild(next);
    if (!vanished || !isInBars(QApplication::focusWidget()) || !editor()->isVisible())
        return moved;
    editor()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool WordWindow::isInBars(const QWidget* w) const
{
    for (const QWidget* bar : {static_cast<const QWidget*>(menuBar_), static_cast<const QWidget*>(ribbon_),
                               static_cast<const QWidget*>(formattingBar_), static_cast<const QWidget*>(statusBar_)})
        if (w && (w == bar || bar->isAncestorOf(w)))
            return true;
    return false;
}

}  // namespace word::ui
