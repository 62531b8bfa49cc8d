/*
 * The recent-projects pane: a filter box, an open-from-disk link and a list of saved projects
 * whose files still exist, with a context menu for each row. ReloadList copies the saved list into
 * entries_, and each tree row stores a raw pointer to its entry. The tree is always cleared before
 * entries_, so no row outlives the entry it points to. Keys in the filter box and list, and clicks
 * on the viewport, come through eventFilter, and every open goes through OpenCurrent or
 * OpenSelected. Init must run before use to set the callback and the first selection.
 */
#include "host/OpenPrjFrame.h"

#include "host/GlobalModule.h"
#include "host/ImagesModule.h"
#include "host/HoverLinkU.h"
#include "host/KeyboardLinkU.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuUserDataU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each row keeps the address of its entry in entries_ under this role; InfoOf turns it back into a
// pointer and gives null for a null row.
constexpr int kInfoRole = Qt::UserRole;

TZuProjectInfo* InfoOf(const QTreeWidgetItem* row)
{
    return row ? reinterpret_cast<TZuProjectInfo*>(row->data(0, kInfoRole).value<quintptr>()) : nullptr;
}

QString RowText(const TZuProjectInfo& info)
{
    // A project without a name is listed by its file name without folder or extensions.
    return info.ProjectName.isEmpty() ? QFileInfo(info.FileName).completeBaseName() : info.ProjectName;
}

TZuProjectInfoList& RecentProjects() { return ZuApp()->UserData().GetProjectInfoList(); }

// A new file name the user typed: a plain name, no folder in it.
bool IsPlainFileName(const QString& name)
{
    // Separators, NUL, "." and ".." are rejected so a rename can neither leave the project's
    // folder nor name a folder itself.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)) &&
           name != QStringLiteral(".") && name != QStringLiteral("..");
}

}  // namespace

TfraOpenPrj::TfraOpenPrj(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("fraOpenPrj"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    hdrOpen = new QWidget(this);
    hdrOpen->setFixedHeight(32);
    auto* header = new QHBoxLayout(hdrOpen);
    header->setContentsMargins(6, 2, 6, 2);
    lblOldFiles = new QLabel(QStringLiteral("Old Projects"), hdrOpen);
    QFont bold = lblOldFiles->font();
    bold.setBold(true);
    lblOldFiles->setFont(bold);
    edtFilter = new QLineEdit(hdrOpen);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    // The leading icon is only decoration; the filter reacts to typing.
    edtFilter->addAction(dmImages()->lstCommon.Icon(26), QLineEdit::LeadingPosition);
    // The filter, the tree and its viewport all send their events to eventFilter, which splits
    // keys and mouse events among them.
    edtFilter->installEventFilter(this);
    header->addWidget(lblOldFiles);
    header->addWidget(edtFilter, 1);
    column->addWidget(hdrOpen);

    pnlOpen = new QWidget(this);
    pnlOpen->setFixedHeight(35);
    auto* openRow = new QHBoxLayout(pnlOpen);
    openRow->setContentsMargins(6, 0, 6, 0);
    lblOpen = new TZuHoverLink(QStringLiteral("Open A Project From Disk..."), 1, QColor(21, 66, 139), pnlOpen);
    lblOpen->OnClick = [this] { lblOpenClick(); };
    openRow->addWidget(lblOpen);
    column->addWidget(pnlOpen);

    treeOldFiles = new QTreeWidget(this);
    treeOldFiles->setObjectName(QStringLiteral("treeOldFiles"));
    treeOldFiles->setHeaderHidden(true);
    treeOldFiles->setColumnCount(1);
    treeOldFiles->setRootIsDecorated(false);
    // Mouse tracking makes the tree emit itemEntered while hovering, which drives the balloon
    // hint.
    treeOldFiles->setMouseTracking(true);
    treeOldFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    treeOldFiles->setCursor(Qt::PointingHandCursor);
    treeOldFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    treeOldFiles->setStyleSheet(QStringLiteral("QTreeView::item { height: 22px; } "
                                               "QTreeView::item:selected { color: black; }"));
    treeOldFiles->installEventFilter(this);
    treeOldFiles->viewport()->installEventFilter(this);
    column->addWidget(treeOldFiles, 1);

    // The text is kept with "\r\n" and turned into a plain "\n" for the label.
    lblNoOldFiles = new QLabel(QStringLiteral("All recently opened Tamblor\r\nprojects, if any, will be listed here.")
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                               this);
    lblNoOldFiles->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblNoOldFiles->setForegroundRole(QPalette::PlaceholderText);
    lblNoOldFiles->hide();
    column->addWidget(lblNoOldFiles, 1);

    BuildMenu();
    connect(edtFilter, &QLineEdit::textChanged, this,
            [this] { ZuRunGuarded(this, "filter", [this] { FilterChanged(); }); });
    connect(treeOldFiles, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* row) { ShowRowHint(row); });
    connect(treeOldFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuAt(treeOldFiles->viewport()->mapToGlobal(pos)); });
}

TfraOpenPrj::~TfraOpenPrj() = default;

// A negative image index gives an item without an icon. The click runs the given member through
// ZuRunGuarded with the item's caption as its label.
QAction* TfraOpenPrj::AddMenuItem(const QString& Caption, int ImageIndex, void (TfraOpenPrj::*Click)())
{
    QAction* item = ImageIndex >= 0 ? pmOldFiles->addAction(dmImages()->lstCommon.Icon(ImageIndex), Caption)
                                    : pmOldFiles->addAction(Caption);
    connect(item, &QAction::triggered, this,
            [this, Click, item] { ZuRunGuarded(this, item->text(), [this, Click] { (this->*Click)(); }); });
    return item;
}

void TfraOpenPrj::BuildMenu()
{
    pmOldFiles = new QMenu(this);
    pmOldFiles->setObjectName(QStringLiteral("pmOldFiles"));
    miOpenSelectedPrj = AddMenuItem(QStringLiteral("&Open"), -1, &TfraOpenPrj::miOpenSelectedPrjClick);
    miShowFileLocation = AddMenuItem(QStringLiteral("&Show File In Windows Explorer"), 44,
                                     &TfraOpenPrj::miShowFileLocationClick);
    miCopyFilePath = AddMenuItem(QStringLiteral("&Copy File Path"), -1, &TfraOpenPrj::miCopyFilePathClick);
    miEmail = AddMenuItem(QStringLiteral("&Email File as Attachment"), 4, &TfraOpenPrj::miEmailClick);
    miRenameProjectFile = AddMenuItem(QStringLiteral("&Rename File"), 22, &TfraOpenPrj::miRenameProjectFileClick);
    miRemoveFromList = AddMenuItem(QStringLiteral("Remove From &List"), 31, &TfraOpenPrj::miRemoveFromListClick);
    // Removing affects only the recent list, never the file on disk.
    miRemoveFromList->setToolTip(QStringLiteral("will NOT delete actual file in hard disk"));
}

void TfraOpenPrj::Init(TSelectCallback Callback)
{
    // The hover row is forgotten so the next hover shows its balloon again.
    HotNode = nullptr;
    // The menu gets the two-line look only when that hook has been registered.
    if (ZuApp()->Hooks.ApplyMenuLook.Registered())
        ZuApp()->Hooks.ApplyMenuLook(pmOldFiles);
    SelectCallback = std::move(Callback);
    // The clear button shows only when the filter holds more than blanks.
    edtFilter->setClearButtonEnabled(!edtFilter->text().trimmed().isEmpty());
    // Init does not reload; it selects whatever row is first in the tree.
    SelectRow(treeOldFiles->topLevelItem(0));
}

// --- the list ---------------------------------------------------------------------------------------

bool TfraOpenPrj::PassesFilter(const TZuProjectInfo& Info, const QString& Filter)
{
    // The filter ignores surrounding blanks and ignores case. For example, " alpha " matches the
    // name "Alpha Report" or any path containing "ALPHA".
    const QString text = Filter.trimmed();
    return text.isEmpty() || Info.ProjectName.contains(text, Qt::CaseInsensitive) ||
           Info.FileName.contains(text, Qt::CaseInsensitive);
}

void TfraOpenPrj::ReloadList()
{
    const TZuProjectInfo* current = CurrentInfo();
    // The file name is copied because the entry current points into is destroyed by
    // entries_.clear() below.
    const QString currentFile = current ? current->FileName : QString();
    lblNoOldFiles->hide();
    // While updates are off, ShowRowHint ignores hovers, so half-built rows get no balloons.
    treeOldFiles->setUpdatesEnabled(false);
    TZuProjectInfoList& list = RecentProjects();
    // The list is reloaded from storage on each call, so edits made elsewhere show up.
    list.Load(pskLastClosed, true);
    treeOldFiles->clear();
    HotNode = nullptr;
    entries_.clear();
    for (int i = 0; i < list.Count(); ++i)
        entries_.push_back(std::make_unique<TZuProjectInfo>(*list.GetItem(i)));
    for (const auto& entry : entries_) {
        TZuProjectInfo* info = entry.get();
        // Entries that fail the filter, or whose file is gone, get no row but stay in entries_, so
        // FindEntry still finds them.
        if (!PassesFilter(*info, edtFilter->text()) || !QFileInfo(info->FileName).isFile())
            continue;
        auto* row = new QTreeWidgetItem(treeOldFiles, {RowText(*info)});
        row->setData(0, kInfoRole, QVariant::fromValue(reinterpret_cast<quintptr>(info)));
        row->setIcon(0, dmImages()->lstCommon.Icon(1));
    }
    treeOldFiles->setUpdatesEnabled(true);
    treeOldFiles->setVisible(!entries_.empty());
    lblNoOldFiles->setVisible(entries_.empty());
    // The row the writer chose stays chosen; else the latest project is, so Enter opens it.
    QTreeWidgetItem* chosen = RowOf(currentFile);
    SelectRow(chosen ? chosen : treeOldFiles->topLevelItem(0));
}

QTreeWidgetItem* TfraOpenPrj::RowOf(const QString& FileName) const
{
    // The match is exact and case-sensitive; an empty name matches no row.
    for (int i = 0; !FileName.isEmpty() && i < treeOldFiles->topLevelItemCount(); ++i)
        if (TZuProjectInfo* info = InfoOf(treeOldFiles->topLevelItem(i)); info && info->FileName == FileName)
            return treeOldFiles->topLevelItem(i);
    return nullptr;
}

TZuProjectInfo* TfraOpenPrj::FindEntry(const QString& FileName)
{
    for (const auto& entry : entries_)
        if (entry->FileName.compare(FileName, Qt::CaseInsensitive) == 0)
            return entry.get();
    return nullptr;
}

void TfraOpenPrj::SelectRow(QTreeWidgetItem* Row)
{
    // A null Row leaves nothing selected, which CurrentInfo then reports as null.
    treeOldFiles->clearSelection();
    if (!Row)
        return;
    treeOldFiles->setCurrentItem(Row);
    Row->setSelected(true);
}

TZuProjectInfo* TfraOpenPrj::CurrentInfo() const
{
    // The current item counts only while it is selected; otherwise the first selected row is used.
    if (QTreeWidgetItem* current = treeOldFiles->currentItem(); current && current->isSelected())
        return InfoOf(current);
    const QList<QTreeWidgetItem*> selected = treeOldFiles->selectedItems();
    return selected.isEmpty() ? nullptr : InfoOf(selected.first());
}

void TfraOpenPrj::FilterChanged()
{
    ReloadList();
    SelectRow(treeOldFiles->topLevelItem(0));
    edtFilter->setClearButtonEnabled(!edtFilter->text().isEmpty());
}

bool TfraOpenPrj::FilterKey(int Key)
{
    const int count = treeOldFiles->topLevelItemCount();
    const QList<QTreeWidgetItem*> selected = treeOldFiles->selectedItems();
    const int at = selected.isEmpty() ? -1 : treeOldFiles->indexOfTopLevelItem(selected.first());
    switch (Key) {
    case Qt::Key_Up:
        // Up wraps from the first row, or from no selection, to the last. Down wraps from the last
        // row, or from no selection, to the first. With 3 rows, Up from index 0 goes to index 2,
        // and Down from index 2 goes to index 0.
        SelectRow(treeOldFiles->topLevelItem(at > 0 ? at - 1 : count - 1));
        return true;
    case Qt::Key_Down:
        SelectRow(treeOldFiles->topLevelItem(at >= 0 && at + 1 < count ? at + 1 : 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ZuRunGuarded(this, QStringLiteral("open"), [this] { OpenCurrent(); });
        return true;
    // Escape clears a non-empty filter, and the key is consumed even when the filter is already
    // empty.
    case Qt::Key_Escape:
        if (!edtFilter->text().isEmpty())
            edtFilter->clear();
        return true;
    default:
        return false;
    }
}

// The list's own keys: Enter opens the current row's project, the menu key shows the row's menu.
bool TfraOpenPrj::ListKey(QEvent* Event)
{
    if (IsMenuKey(Event)) {
        QTreeWidgetItem* row = treeOldFiles->currentItem();
        // The menu opens below the current row's bottom-left corner; without a current row the key
        // is still consumed.
        if (row)
            PopupMenuAt(treeOldFiles->viewport()->mapToGlobal(treeOldFiles->visualItemRect(row).bottomLeft()));
        return true;
    }
    if (Event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(Event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Only a bare Enter opens a project, so the keypad's Enter counts too, but Enter with Shift,
    // Ctrl or Alt is passed on.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    ZuRunGuarded(this, QStringLiteral("open"), [this] { OpenCurrent(); });
    return true;
}

void TfraOpenPrj::PopupMenuAt(const QPoint& Global)
{
    // The menu only opens when a row is selected, so its items always have a project to act on.
    if (!treeOldFiles->selectedItems().isEmpty())
        pmOldFiles->popup(Global);
}

bool TfraOpenPrj::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == edtFilter && Event->type() == QEvent::KeyPress)
        return FilterKey(static_cast<QKeyEvent*>(Event)->key());
    if (Watched == treeOldFiles)
        return ListKey(Event);
    if (Watched == treeOldFiles->viewport()) {
        switch (Event->type()) {
        case QEvent::Enter:
            // Entering or leaving the list resets the hover row and the balloon, so coming back to
            // the same row shows its hint again.
            HotNode = nullptr;
            if (dmGlobal)
                dmGlobal->ResetBalloonHint();
            break;
        case QEvent::Leave:
            HotNode = nullptr;
            ZuApp()->HideBalloon();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
                treeOldFiles->itemAt(static_cast<QMouseEvent*>(Event)->position().toPoint())) {
                ZuApp()->HideBalloon();
                ZuRunGuarded(this, QStringLiteral("open"), [this] { OpenCurrent(); });
            }
            break;
        default:
            break;
        }
    }
    // Viewport events are observed but not consumed, so the tree still handles its own clicks and
    // hovers.
    return QWidget::eventFilter(Watched, Event);
}

void TfraOpenPrj::ShowRowHint(QTreeWidgetItem* Row)
{
    if (!Row || Row == HotNode || !treeOldFiles->updatesEnabled())
        return;
    HotNode = Row;
    QRect rect = treeOldFiles->visualItemRect(Row);
    // The balloon's anchor is the last 50 px of the row in global coordinates. For example, a row
    // spanning x 0–199 gives an anchor from 149 to 199.
    rect.setLeft(rect.right() - 50);
    rect.moveTopLeft(treeOldFiles->viewport()->mapToGlobal(rect.topLeft()));
    if (TZuProjectInfo* info = InfoOf(Row))
        ZuApp()->ShowBalloonAt(GetLangStr(QStringLiteral("hintWlcmPanePrjLst")), rect, info->FileName);
}

// --- opening ----------------------------------------------------------------------------------------

void TfraOpenPrj::OpenCurrent()
{
    TZuProjectInfo* info = CurrentInfo();
    if (!info)
        return;
    // A callback set in Init takes the choice; otherwise the pane opens the project itself.
    if (SelectCallback)
        SelectCallback(info);
    else
        OpenSelected(info);
}

void TfraOpenPrj::OpenSelected(TZuProjectInfo* Info)
{
    if (!Info)
        Info = CurrentInfo();
    if (!Info)
        return;
    const QString file = Info->FileName;
    // A project already open in a window is just brought forward.
    if (ZuApp()->ActivateProjectWindow(file))
        return;
    // When a project is active or the active document is saved on disk, the project is opened
    // through the application.
    if (ZuApp()->ActiveProject() || ZuApp()->ActiveDocumentIsOnDisk()) {
        ZuApp()->OpenProject(file);
        return;
    }
    // A file that vanished since the list was built is reported and dropped from view by
    // reloading.
    if (!QFileInfo(file).isFile()) {
        KzHelper.ShowInfo(GetLangStr(QStringLiteral("sPrjFileMissing")));
        ReloadList();
        return;
    }
    ZuApp()->RunInNewWordWindow([&file](IPrjMgrForm& form) { return form.OpenProject(file, false); });
}

void TfraOpenPrj::lblOpenClick()
{
    if (!dmGlobal)
        return;
    // The dialog settings are copied from the global module, so the shared dialog keeps its own
    // state.
    vcl::FileDialog dialog = dmGlobal->dlgOpenPrj;
    if (!vcl::GetUi().openFileDialog(dialog))
        return;
    // The reload comes first so a file already in the saved list is found without opening it.
    ReloadList();
    TZuProjectInfo* found = FindEntry(dialog.fileName);
    if (!found) {
        // db_ is closed before and after the read, so a failed open leaves nothing held.
        db_.Close();
        try {
            std::unique_ptr<TZuProjectInfo> info;
            if (db_.Open(dialog.fileName, false))
                info = db_.GetProjectInfo(dialog.fileName);
            // The file enters the recent list only if its project information can be read and
            // saved; otherwise nothing happens.
            if (info && RecentProjects().SaveInfo(*info)) {
                ReloadList();
                found = FindEntry(dialog.fileName);
            }
        } catch (const std::exception&) {
            // A file that is no readable project is ignored without a message.
        }
        db_.Close();
    }
    if (!found)
        return;
    if (SelectCallback)
        SelectCallback(found);
    else
        OpenSelected(found);
}

// --- the context menu -------------------------------------------------------------------------------

void TfraOpenPrj::miOpenSelectedPrjClick() { OpenSelected(nullptr); }

void TfraOpenPrj::miShowFileLocationClick()
{
    // Nothing happens when no row is selected or its file no longer exists.
    if (TZuProjectInfo* info = CurrentInfo(); info && QFileInfo(info->FileName).isFile())
        KzHelper.ShowInExplorer(info->FileName, ZuApp()->GetParentWindowHandle());
}

void TfraOpenPrj::miCopyFilePathClick()
{
    TZuProjectInfo* info = CurrentInfo();
    if (!info)
        return;
    QApplication::clipboard()->setText(info->FileName);
    // The user is told the path is on the clipboard.
    ZuApp()->ShowInfoAlert(GetLangStr(QStringLiteral("sPathCpy2Clpbrd")));
}

void TfraOpenPrj::miEmailClick()
{
    TZuProjectInfo* info = CurrentInfo();
    if (!info || !QFileInfo(info->FileName).isFile())
        return;
    // The busy cursor lives until the mail call returns.
    TZuBusyCursor busy;
    KzHelper.SendFileByMail(ZuApp()->GetParentWindowHandle(), info->FileName, true);
}

void TfraOpenPrj::miRenameProjectFileClick()
{
    TZuProjectInfo* info = CurrentInfo();
    if (!info)
        return;
    const QFileInfo old(info->FileName);
    QString newName = old.completeBaseName();
    if (!vcl::GetUi().inputQuery(ZuApp()->ProductTitle, GetLangStr(QStringLiteral("sInputNewPrjName")), newName))
        return;
    newName = newName.trimmed();
    // A name equal to the old one, ignoring case, is not an error; the dialog just closes without
    // a rename.
    if (newName.compare(old.completeBaseName(), Qt::CaseInsensitive) == 0)
        return;
    if (!IsPlainFileName(newName)) {
        KzHelper.ShowError(GetLangStr(QStringLiteral("sBadPrjFileName")));
        return;
    }
    // The old extension is kept. For example, renaming "a.prj" to "b" gives "b.prj" in the same
    // folder.
    const QString suffix = old.suffix().isEmpty() ? QString() : QStringLiteral(".") + old.suffix();
    const QString target = old.absolutePath() + QDir::separator() + newName + suffix;
    if (QFileInfo::exists(target)) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjFileNameTaken"), {target}));
        return;
    }
    // An open project's file is in use: it keeps its name.
    if (ZuApp()->FindOpenProject(info->FileName) || KzHelper.IsFileInUse(info->FileName) ||
        !QFile::rename(info->FileName, target)) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjFileNotRenamed"), {info->FileName}));
        return;
    }
    // The entry is copied before it is removed from the list; the copy gets the new file and
    // project names and is saved.
    TZuProjectInfo renamed = *info;
    RecentProjects().RemoveInfo(*info);
    renamed.FileName = target;
    renamed.ProjectName = newName;
    RecentProjects().SaveInfo(renamed);
    ReloadList();
}

void TfraOpenPrj::miRemoveFromListClick()
{
    if (TZuProjectInfo* info = CurrentInfo()) {
        // The row's entry stays valid until ReloadList, so RemoveInfo can still read it.
        RecentProjects().RemoveInfo(*info);
        ReloadList();
    }
}
