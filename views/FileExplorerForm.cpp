/*
 * Builds the file explorer tab in code: a folder tree over one file-system model, a file list over
 * a second model whose root follows the tree's current folder, an address strip and a file-name
 * filter. Choosing a folder in the tree, GoTo and the Go link all end in listFilesFolderChanged,
 * which rewrites the address line and stores the folder in the project's options. FormShow runs
 * once, on the first show, and picks the start folder. The filter edit's text is turned into name
 * patterns on every change, and the hint strip below may blink on a timer that Init starts for
 * mode 1.
 */
#include "views/FileExplorerForm.h"

#include "host/TabWindowClassesU.h"
#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Shell.h"
#include "platform/vcl/WindowClass.h"
#include "views/ZuFileListModelU.h"

#include <QCompleter>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kLastDirOption = QStringLiteral("FileExplorer.LastDir");
constexpr vcl::TColor kHintYellow = 0xDCFFFF;  // 14483455
constexpr vcl::TColor kHintOrange = 0x69BDFF;  // 6929919
constexpr int kBlinkChanges = 9;

// With text, the label holds an HTML link that emits linkActivated and the image index is not
// used; with empty text it shows only the icon, so its clicks have to be caught by an event
// filter, as lblFilterList's are.
QLabel* Link(const QString& text, int imageIndex, QWidget* parent)
{
    auto* link = new QLabel(parent);
    link->setCursor(Qt::PointingHandCursor);
    link->setTextFormat(Qt::RichText);
    link->setText(text.isEmpty() ? QString() : QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
    if (TdmImages* images = dmImages(); images && text.isEmpty())
        link->setPixmap(images->lstCommon.Icon(imageIndex).pixmap(16, 16));
    return link;
}

// Folder names differ by case on this system: "Foo" and "foo" are two folders.
bool SameFolder(const QString& a, const QString& b) { return a == b; }

}  // namespace

TfrmFileExplorerForm::TfrmFileExplorerForm()
{
    setObjectName(QStringLiteral("frmFileExplorerForm"));
    CreateControls();
    FormCreate();
}

void TfrmFileExplorerForm::CreateControls()
{
    folders_ = new QFileSystemModel(this);
    // Only folders and drives, without "." and "..", so the tree never lists files.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Setting the root path makes the model start loading the file system from its root.
    folders_->setRootPath(QDir::rootPath());
    files_ = new TZuFileListModel(this);
    // Folders are the tree's to show: the list holds files only.
    files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    files_->setNameFilterDisables(false);
    files_->setReadOnly(false);  // the list takes files dropped on it

    treeFolders = new QTreeView(this);
    treeFolders->setObjectName(QStringLiteral("treeFolders"));
    treeFolders->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column)
        treeFolders->hideColumn(column);
    folders_->setHeaderData(0, Qt::Horizontal, GetLangStr(QStringLiteral("sExplorerFolders")));
    treeFolders->setRootIsDecorated(true);
    treeFolders->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeFolders->setProperty(vcl::kWindowClassProperty, QStringLiteral("TPTShellTree"));

    setFocusProxy(treeFolders);  // the tab takes the keys on its folders, at the left

    listFiles = new QTreeView(this);
    listFiles->setObjectName(QStringLiteral("listFiles"));
    listFiles->setModel(files_);
    listFiles->setRootIsDecorated(false);
    listFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listFiles->setDragEnabled(true);
    listFiles->setAcceptDrops(true);
    listFiles->setDropIndicatorShown(true);
    listFiles->setDragDropMode(QAbstractItemView::DragDrop);
    listFiles->setDefaultDropAction(Qt::CopyAction);
    listFiles->setProperty(vcl::kWindowClassProperty, QStringLiteral("TPTShellList"));
    listFiles->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    // Each change of the tree's current folder re-roots the list: setRootPath returns the folder's
    // index in the list's model, which becomes the list's root.
    connect(treeFolders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) {
                    listFiles->setRootIndex(files_->setRootPath(folders_->filePath(index)));
                    listFilesFolderChanged();
                }
            });
    connect(listFiles, &QTreeView::activated, this, [this](const QModelIndex& index) {
        vcl::GetShell().open(files_->filePath(index));  // as a double click in a file manager
    });

    CreateFileMenu();

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->addWidget(treeFolders);
    splitter_->addWidget(CreateFileSide());
    splitter_->setStretchFactor(1, 3);

    pnlHint = new QLabel(GetLangStr(QStringLiteral("sExplorerHint")), this);
    pnlHint->setObjectName(QStringLiteral("pnlHint"));
    pnlHint->setAutoFillBackground(true);
    pnlHint->setContentsMargins(6, 4, 6, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CreateAddressStrip());
    layout->addWidget(splitter_, 1);
    layout->addWidget(pnlHint);

    pmFilterList = new QMenu(this);
    pmFilterList->setObjectName(QStringLiteral("pmFilterList"));
    // Each preset caption holds a name, a literal backslash-n and a filter; the item shows the
    // name and, after a tab, the filter, and picking it passes the whole caption to
    // miCommonDocumentsClick.
    for (const QString& caption : PresetFilters()) {
        QString filter;
        KzHelper.RemoveFirstLines(QString(caption).replace(QStringLiteral("\\n"), QStringLiteral("\n")), 1, filter);
        QAction* item = pmFilterList->addAction(caption.section(QStringLiteral("\\n"), 0, 0) + u'\t' + filter);
        connect(item, &QAction::triggered, this, [this, caption] { miCommonDocumentsClick(caption); });
    }
}

QWidget* TfrmFileExplorerForm::CreateAddressStrip()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlAddress"));
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);

    auto* label = new QLabel(GetLangStr(QStringLiteral("sExplorerAddress")), strip);
    edtAddress = new QLineEdit(strip);
    edtAddress->setObjectName(QStringLiteral("edtAddress"));
    edtAddress->setFrame(false);
    auto* completer = new QCompleter(folders_, edtAddress);  // suggests and completes paths
    completer->setCompletionMode(QCompleter::InlineCompletion);
    edtAddress->setCompleter(completer);
    edtAddress->installEventFilter(this);
    // Text set by listFilesFolderChanged while syncingAddress_ is raised does not reach
    // edtAddressChange through this signal.
    connect(edtAddress, &QLineEdit::textChanged, this, [this] {
        if (!syncingAddress_)
            edtAddressChange();
    });

    lblGo = Link(GetLangStr(QStringLiteral("sExplorerGo")), 5, strip);
    lblGo->setObjectName(QStringLiteral("lblGo"));
    connect(lblGo, &QLabel::linkActivated, this, [this] { lblGoClick(); });

    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(edtAddress, 1);
    layout->addWidget(lblGo);
    strip->setStyleSheet(QStringLiteral("#pnlAddress { border: 1px solid #a0a0a0; }"));
    return strip;
}

QWidget* TfrmFileExplorerForm::CreateFileSide()
{
    auto* side = new QWidget(this);
    auto* label = new QLabel(GetLangStr(QStringLiteral("sExplorerFileFilter")), side);
    edtFileFilter = new QLineEdit(side);
    edtFileFilter->setObjectName(QStringLiteral("edtFileFilter"));
    edtFileFilter->setToolTip(
        GetLangStr(QStringLiteral("sExplorerFilterHint")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (TdmImages* images = dmImages())
        edtFileFilter->addAction(images->lstCommon.Icon(26), QLineEdit::LeadingPosition);
    edtFileFilter->installEventFilter(this);
    connect(edtFileFilter, &QLineEdit::textChanged, this, [this] { edtFileFilterChange(); });

    lblFilterList = Link(QString(), 37, side);
    lblFilterList->setObjectName(QStringLiteral("lblFilterList"));
    lblFilterList->setToolTip(GetLangStr(QStringLiteral("sExplorerFilterListHint")));
    lblFilterList->installEventFilter(this);

    auto* strip = new QHBoxLayout;
    strip->addWidget(label);
    strip->addWidget(edtFileFilter, 1);
    strip->addWidget(lblFilterList);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(strip);
    layout->addWidget(listFiles, 1);
    return side;
}

void TfrmFileExplorerForm::FormCreate()
{
    BlinkCount = 0;
    Initialised = false;
    // Setting the default filter fires textChanged, so the list's name filters are applied before
    // the first show.
    edtFileFilter->setText(QStringLiteral("*.doc;*.docx;*.rtf;*.txt;*.wri"));
    pnlHint->setFrameShape(QFrame::Box);
    pnlHint->setLineWidth(1);
    SetHintColour(kHintYellow);
}

void TfrmFileExplorerForm::GetCaption(QString& Caption) { Caption = GetLangStr(QStringLiteral("FileExplorer")); }

void TfrmFileExplorerForm::Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode)
{
    TfrmTabWindowBase::Init(AParent, Project, TabId, Doc, Mode);
    project_ = Project;
    // Only Mode 1 starts the hint blink; the timer ticks every 500 ms and is deleted when the
    // blink ends.
    if (Mode == 1) {
        TimerHint = new QTimer(this);
        TimerHint->setObjectName(QStringLiteral("TimerHint"));
        TimerHint->setInterval(500);
        connect(TimerHint, &QTimer::timeout, this, [this] { TimerHintTimer(); });
        TimerHint->start();
    }
}

bool TfrmFileExplorerForm::Activate()
{
    ActivateOverEditor();
    return true;
}

void TfrmFileExplorerForm::showEvent(QShowEvent* Event)
{
    TfrmTabWindowBase::showEvent(Event);
    FormShow();
}

void TfrmFileExplorerForm::FormShow()
{
    if (Initialised)
        return;
    QString folder;
    // The start folder is the project's saved folder, then the documents folder, then the home
    // folder, each used only if it exists as a folder.
    if (TZuProject* project = OwnProject())
        folder = project->Db->GetOptionStr(kLastDirOption);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = vcl::GetShell().specialFolder(vcl::sfDocuments);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    GoTo(folder);
    edtFileFilterChange();
    Initialised = true;
}

TZuProject* TfrmFileExplorerForm::OwnProject() const
{
    TZuProjectList open;
    ZuApp()->GetOpenProjects(open);
    // The pointer is returned only while that project is still among the open ones and has a
    // database, so a closed project's options are not read or written.
    return project_ && open.contains(project_) && project_->Db ? project_ : nullptr;
}

QString TfrmFileExplorerForm::CurrentPath() const { return folders_->filePath(treeFolders->currentIndex()); }

bool TfrmFileExplorerForm::GoTo(const QString& Path)
{
    const QFileInfo info(Path);
    // An empty path or anything that is not an existing folder is refused, e.g. a file's path
    // returns false.
    if (Path.isEmpty() || !info.isDir())
        return false;
    // The path is made absolute and cleaned first so the model finds the folder, e.g.
    // "C:/Docs/../Docs/" becomes "C:/Docs".
    const QModelIndex index = folders_->index(QDir::cleanPath(info.absoluteFilePath()));
    if (!index.isValid())
        return false;
    // setCurrentIndex emits currentChanged, whose handler re-roots the list at once; the check
    // below only catches a folder that was already current.
    treeFolders->setCurrentIndex(index);
    treeFolders->scrollTo(index);
    treeFolders->expand(index);
    // The tree does not signal a folder it already showed.
    if (files_->rootPath() != folders_->filePath(index)) {
        listFiles->setRootIndex(files_->setRootPath(folders_->filePath(index)));
        listFilesFolderChanged();
    }
    return true;
}

void TfrmFileExplorerForm::listFilesFolderChanged()
{
    const QString path = CurrentPath();
    if (!SameFolder(path, edtAddress->text())) {
        syncingAddress_ = true;  // not the user's typing
        edtAddress->setText(QDir::toNativeSeparators(path));
        syncingAddress_ = false;
        // The Go link's visibility is refreshed here once, since the guarded textChanged did not
        // do it.
        edtAddressChange();
    }
    // The folder is written to the project's options only when it differs from the stored one, and
    // only while the project is open.
    if (TZuProject* project = OwnProject())
        if (project->Db->GetOptionStr(kLastDirOption) != path)
            project->Db->SetOptionStr(kLastDirOption, path);
}

void TfrmFileExplorerForm::edtAddressChange() { lblGo->setVisible(QFileInfo(edtAddress->text()).isDir()); }

void TfrmFileExplorerForm::edtAddressEnter()
{
    edtAddressChange();
    edtAddress->selectAll();
}

void TfrmFileExplorerForm::lblGoClick()
{
    const QString text = edtAddress->text();
    // Go acts only on an existing folder other than the current one; the typed text gets forward
    // slashes and is cleaned before comparing, so "C:\Docs\" matches a current "C:/Docs" where the
    // native separator is a backslash.
    if (QFileInfo(text).isDir() && !SameFolder(QDir::cleanPath(QDir::fromNativeSeparators(text)), CurrentPath()))
        GoTo(text);
}

QString TfrmFileExplorerForm::EffectiveFilter(const QString& Typed)
{
    const QString text = Typed.trimmed();
    // Text without a wildcard or a dot is taken as part of a name: "report" becomes "*report*",
    // while "*.doc" or "a.txt" stay as typed; blank text gives an empty filter.
    if (!text.isEmpty() && !text.contains(u'*') && !text.contains(u'?') && !text.contains(u'.'))
        return u'*' + text + u'*';
    return text;
}

void TfrmFileExplorerForm::edtFileFilterChange()
{
    const QString filter = EffectiveFilter(edtFileFilter->text());
    QStringList patterns;
    // The filter is split on semicolons and each piece trimmed, e.g. "*.doc; *.rtf" gives "*.doc"
    // and "*.rtf"; empty pieces are dropped, and an empty list makes the model show every file.
    for (const QString& pattern : filter.split(u';', Qt::SkipEmptyParts))
        if (!pattern.trimmed().isEmpty())
            patterns << pattern.trimmed();
    files_->setNameFilters(patterns);
}

QStringList TfrmFileExplorerForm::PresetFilters()
{
    return {GetLangStr(QStringLiteral("sExplorerPresetCommon")), GetLangStr(QStringLiteral("sExplorerPresetWord")),
            GetLangStr(QStringLiteral("sExplorerPresetAll"))};
}

void TfrmFileExplorerForm::miCommonDocumentsClick(const QString& Caption)
{
    QString filter;
    KzHelper.RemoveFirstLines(QString(Caption).replace(QStringLiteral("\\n"), QStringLiteral("\n")), 1, filter);
    // Setting the text fires textChanged, which applies the preset to the list.
    edtFileFilter->setText(filter.trimmed());
}

void TfrmFileExplorerForm::ShowFilterMenu() { pmFilterList->popup(QCursor::pos()); }

void TfrmFileExplorerForm::SetHintColour(unsigned BgrColour)
{
    QPalette palette = pnlHint->palette();
    palette.setColor(QPalette::Window, vcl::ToQColor(static_cast<vcl::TColor>(BgrColour)));
    pnlHint->setPalette(palette);
}

void TfrmFileExplorerForm::TimerHintTimer()
{
    try {
        // Ticks with BlinkCount 0 to 8 alternate the strip, 0 giving kHintOrange and 1
        // kHintYellow, for nine changes; the tenth tick, about five seconds in, resets the count,
        // settles on kHintYellow and falls through to stop the timer.
        if (BlinkCount < kBlinkChanges) {
            SetHintColour(BlinkCount % 2 == 0 ? kHintOrange : kHintYellow);
            ++BlinkCount;
            return;
        }
        BlinkCount = 0;
        SetHintColour(kHintYellow);
    } catch (...) {
        // A failing tick stops the blink below; the strip keeps whatever colour it had.
    }
    // deleteLater is used because this runs inside the timer's own timeout signal; the null
    // pointer marks that no blink is running.
    TimerHint->stop();
    TimerHint->deleteLater();
    TimerHint = nullptr;
}

bool TfrmFileExplorerForm::eventFilter(QObject* Watched, QEvent* Event)
{
    // A press on the filter-list icon opens the preset menu at the cursor and is consumed.
    if (Watched == lblFilterList && Event->type() == QEvent::MouseButtonPress) {
        ShowFilterMenu();
        return true;
    }
    if (Watched == edtAddress && Event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, this, [this] { edtAddressEnter(); });  // after the click placed the caret
        return false;
    }
    if (Event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(Event);
    // The keypad flag is masked out so the keypad's Enter counts as a plain Enter.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (Watched == edtAddress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        mods == Qt::NoModifier) {
        lblGoClick();
        return true;
    }
    if (Watched != edtFileFilter)
        return false;
    // From here on only the filter edit is handled: Ctrl+A selects all, and Ctrl+Backspace,
    // Ctrl+Delete or a plain Escape clear the filter.
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_A) {
        edtFileFilter->selectAll();
        return true;
    }
    if ((mods == Qt::ControlModifier && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)) ||
        (mods == Qt::NoModifier && key->key() == Qt::Key_Escape)) {
        edtFileFilter->clear();
        return true;
    }
    const bool enterOnEmpty = mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                              edtFileFilter->text().isEmpty();
    // The preset menu opens on Alt+Down, on F1 with any modifiers, or on a plain Enter while the
    // filter is empty.
    if ((mods == Qt::AltModifier && key->key() == Qt::Key_Down) || key->key() == Qt::Key_F1 || enterOnEmpty) {
        ShowFilterMenu();
        return true;
    }
    return false;
}

namespace {
// A namespace-scope object, constructed during static initialisation with this form's type as its
// template argument.
const TZuTabWindowClassRegistrar<TfrmFileExplorerForm> registrar;
}  // namespace
