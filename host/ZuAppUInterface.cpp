// The controller's user-interface services: busy cursor, alerts, balloons, the hint font, the
// question before trashing, the status and label menus, the list editors and the corkboard commit.
#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QToolTip>

namespace {

// Separate slots keep the restore balloon apart from ordinary balloons; HideBalloon hides only
// kFirstBalloon.
constexpr int kFirstBalloon = 0;
constexpr int kRestoreBalloon = 1;
// Every balloon shown here stays 5000 ms.
constexpr int kBalloonMs = 5000;
// Dynamic property on a status menu holding the StatusListVersion it was built from; only
// BuildStatusMenu reads or writes it.
const char* const kTagProperty = "Tag";

// What differs between the status and the label menu.
struct TListMenuKind {
    // Gives the icon for an entry whose Id is within its count.
    const TPngImageList& Images;
    // FilterText and EditText are keys into the language table, not captions.
    const char* FilterText;
    const char* EditText;
    // Called on ZuApp() when the edit entry is triggered.
    void (TZuApp::*EditClick)();
};

// True when the target's items are, in order, exactly the list's entries.
template <typename List>
bool MenuShowsList(QMenu* target, const List& list)
{
    // Only the first Count() items are compared, so trailing separator, filter and edit entries
    // are ignored; with 3 entries, a menu of 5 items is checked on its first 3, while a menu of 2
    // items fails at once.
    const QList<QAction*> items = target->actions();
    if (items.size() < list.Count())
        return false;
    for (int i = 0; i < list.Count(); ++i)
        if (items[i]->text() != list.GetItem(i)->Name || items[i]->data().toInt() != list.GetItem(i)->Id)
            return false;
    return true;
}

// Without a click handler the item is added inert. With one, the connection is bound to the item
// itself and the handler runs through ZuRunGuarded, with the item's text as the source, so no
// exception reaches the event loop.
QAction* AddItem(QMenu* target, const QIcon& icon, const QString& caption, const TZuMenuClick& click)
{
    QAction* item = target->addAction(icon, caption);
    if (click)
        QObject::connect(item, &QAction::triggered, item,
                         [click, item] { ZuRunGuarded(item, item->text(), [click, item] { click(item); }); });
    return item;
}

template <typename List>
void FillListMenu(QMenu* target, const List& list, const TListMenuKind& kind, bool withEditEntry,
                  const TZuMenuClick& filterHandler, const TZuMenuClick& clickHandler)
{
    // Clearing first removes the old items, so repeated builds never stack entries.
    target->clear();
    for (int i = 0; i < list.Count(); ++i) {
        const auto* entry = list.GetItem(i);
        // An Id outside the image list gets an empty icon: with 5 images, Id -1 or 7 shows none.
        const QIcon icon = entry->Id >= 0 && entry->Id < kind.Images.Count() ? kind.Images.Icon(entry->Id) : QIcon();
        // The Id stored as item data is what MenuShowsList and the click handlers read back.
        AddItem(target, icon, entry->Name, clickHandler)->setData(entry->Id);
    }
    if (filterHandler) {
        target->addSeparator();
        AddItem(target, {}, GetLangStr(QLatin1String(kind.FilterText)), filterHandler);
    }
    if (withEditEntry) {
        target->addSeparator();
        AddItem(target, {}, GetLangStr(QLatin1String(kind.EditText)),
                [edit = kind.EditClick](QAction*) { (ZuApp()->*edit)(); });
    }
    // A hook nobody registered raises vcl::Exception here, after the menu is already filled.
    ZuApp()->Hooks.ApplyMenuLook(target);
}

// The dialog is owned by the unique_ptr and destroyed when the modal run returns; its result is
// ignored.
void ShowListEditor(std::unique_ptr<QDialog> editor) { vcl::GetUi().execModal(*editor); }

}  // namespace

// --- busy cursor ----------------------------------------------------------------------------------

void TZuApp::BeginBusy()
{
    // With a cursor already overridden, the top one is replaced instead of another being pushed,
    // so nested BeginBusy calls add no entries.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TZuApp::EndBusy()
{
    // Pops every override cursor, including ones pushed elsewhere, so one EndBusy ends any number
    // of BeginBusy calls.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// --- alerts and balloons --------------------------------------------------------------------------

void TZuApp::ShowAlert(int Kind, const QString& Message, const QString& Title)
{
    // An empty Title falls back to ProductTitle; Kind must be a valid vcl::AlertKind value.
    vcl::GetUi().showAlert(vcl::AlertKind(Kind), Title.isEmpty() ? ProductTitle : Title, Message);
}

void TZuApp::ShowInfoAlert(const QString& Message, const QString& Title)
{
    ShowAlert(int(vcl::AlertKind::Information), Message, Title);
}

void TZuApp::ShowLastingInfoAlert(const QString& Message)
{
    // Unlike ShowInfoAlert, this alert stays until closed and always carries ProductTitle.
    vcl::GetUi().showAlert(vcl::AlertKind::Information, ProductTitle, Message, vcl::AlertStay::UntilClosed);
}

void TZuApp::ShowWarningAlert(const QString& Message, const QString& Title)
{
    ShowAlert(int(vcl::AlertKind::Warning), Message, Title);
}

void TZuApp::ShowErrorAlert(const QString& Message, const QString& Title)
{
    ShowAlert(int(vcl::AlertKind::Error), Message, Title);
}

void TZuApp::ShowBalloonInSlot(int Slot, const QString& Text, QWidget* Control, const QRect& ScreenRect,
                               const QString& Header)
{
    vcl::Balloon balloon;
    balloon.slot = Slot;
    balloon.header = Header;
    balloon.text = Text;
    balloon.anchor = Control;
    balloon.screenRect = ScreenRect;
    balloon.durationMs = kBalloonMs;
    // The grow animation takes BalloonGrowMs; ScreenRect is empty when the balloon is anchored to
    // a control.
    balloon.animationMs = BalloonGrowMs;
    vcl::GetUi().showBalloon(balloon);
}

void TZuApp::ShowBalloon(const QString& Text, QWidget* Control, const QString& Header)
{
    ShowBalloonInSlot(kFirstBalloon, Text, Control, {}, Header);
}

void TZuApp::ShowBalloonAt(const QString& Text, const QRect& ScreenRect, const QString& Header)
{
    ShowBalloonInSlot(kFirstBalloon, Text, nullptr, ScreenRect, Header);
}

void TZuApp::ShowRestoreBalloon(const QString& Text, const QRect& ScreenRect, const QString& Header)
{
    ShowBalloonInSlot(kRestoreBalloon, Text, nullptr, ScreenRect, Header);
}

void TZuApp::HideBalloon() { vcl::GetUi().hideBalloon(kFirstBalloon); }

void TZuApp::SaveHintFontName() { savedHintFontName_ = QToolTip::font().family(); }

void TZuApp::RestoreHintFont()
{
    QFont font = QToolTip::font();
    // Nothing is done without a saved name, or when the family already matches; only the family is
    // restored, size and style stay as they are.
    if (savedHintFontName_.isEmpty() || font.family() == savedHintFontName_)
        return;
    font.setFamily(savedHintFontName_);
    QToolTip::setFont(font);
}

// --- trashing -------------------------------------------------------------------------------------

bool TZuApp::ConfirmTrash(TZuDoc* Doc)
{
    // An untrashable or already trashed document answers false without asking, the same as a
    // refusal.
    if (!Doc->CanTrash() || Doc->IsInTrash())
        return false;
    QString question;
    // Research and notes folders are checked before IsFolder so they get their own question; a
    // document with children gets the parent-document text.
    if (Doc->DocType == dtResearch)
        question = GetLangStr(QStringLiteral("sDelResearchFolder"));
    else if (Doc->DocType == dtNotes)
        question = GetLangStr(QStringLiteral("sDelNotesFolder"));
    else if (Doc->IsFolder())
        question = GetLangStr(QStringLiteral("sDelTopLvlFldr"));
    else if (Doc->HasChildren(false))
        question = GetLangStrFmt(QStringLiteral("sDelParentDoc"), {Doc->Title});
    else
        question = GetLangStrFmt(QStringLiteral("sDelDoc"), {Doc->Title});
    return KzHelper.Confirm(question);
}

// --- status and label menus -----------------------------------------------------------------------

void TZuApp::BuildStatusMenu(TZuProject* Project, QMenu* PopupMenu, bool WithEditEntry, QMenu* ParentItem,
                             const TZuMenuClick& FilterHandler, const TZuMenuClick& ClickHandler)
{
    QMenu* target = ParentItem ? ParentItem : PopupMenu;
    // Built once per list version; a menu left from another project (a revert, another project in
    // the window) may carry the same version and is rebuilt for the names it shows.
    if (target->property(kTagProperty).toInt() >= Project->StatusListVersion &&
        MenuShowsList(target, Project->StatusList))
        return;
    // The tag is stored before filling. A menu tagged 4 against StatusListVersion 5 fails the
    // check above and is rebuilt.
    target->setProperty(kTagProperty, Project->StatusListVersion);
    const TListMenuKind kind{*Project->GetStatusImages(), "sMenuFilterByThisStatus", "menuEditStatuses",
                             &TZuApp::EditStatusListClick};
    FillListMenu(target, Project->StatusList, kind, WithEditEntry, FilterHandler, ClickHandler);
}

void TZuApp::BuildLabelMenu(TZuProject* Project, QMenu* PopupMenu, bool WithEditEntry, QMenu* ParentItem,
                            const TZuMenuClick& FilterHandler, const TZuMenuClick& ClickHandler)
{
    // No version check: the label menu is rebuilt on every call.
    QMenu* target = ParentItem ? ParentItem : PopupMenu;
    const TListMenuKind kind{*Project->GetLabelImages(), "sMenuFilterByThisLbl", "menuEditLabels",
                             &TZuApp::EditLabelListClick};
    FillListMenu(target, Project->LabelList, kind, WithEditEntry, FilterHandler, ClickHandler);
}

// --- list editors ---------------------------------------------------------------------------------

void TZuApp::EditStatusList(TZuProject* Project) { ShowListEditor(Hooks.CreateStatusListEditor(Project)); }

void TZuApp::EditLabelList(TZuProject* Project) { ShowListEditor(Hooks.CreateLabelListEditor(Project)); }

void TZuApp::EditStatusListClick()
{
    // Without an active project this does nothing.
    if (TZuProject* project = ActiveProject())
        EditStatusList(project);
}

void TZuApp::EditLabelListClick()
{
    if (TZuProject* project = ActiveProject())
        EditLabelList(project);
}

int TZuApp::ManageTags(TZuProject* Project) { return Hooks.ManageTags(Project); }

// --- panes ----------------------------------------------------------------------------------------

void TZuApp::ShowCompileOptions()
{
    // The pane is shown first so that an active metadata form can exist for the hint; either step
    // is skipped when its target is missing.
    if (host_)
        host_->ShowDocMetaDataPane();
    if (IDocMetaDataForm* form = ActiveDocMetaDataForm())
        form->ShowCompileOptionsHint();
}

void TZuApp::CommitCorkboardEdits()
{
    // Does nothing when no tab strip is active.
    if (IZuTabStrip* tabs = ActiveTabsForm())
        tabs->CommitCorkboardEdits();
}
