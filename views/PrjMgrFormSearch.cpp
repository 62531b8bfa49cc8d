// The project manager form: the search box, the filter loop it starts and the search menu.
#include "views/PrjMgrForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Colors.h"
#include "views/PrjMgrSearchFilterU.h"
#include "views/PrjMgrTreeU.h"
#include "views/TagsMenuControllerU.h"
#include "views/ZuPopupMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// The filter loop lets other work run at least this often (milliseconds).
constexpr int kPumpIntervalMs = 15;
// Reading the clock costs as much as filtering a node: it is read once in this many nodes.
constexpr int kClockEvery = 64;

QString HintText() { return GetLangStr(QStringLiteral("sSearchHint")); }

QIcon CommonIcon(int Index) { return dmImages()->lstCommon.Icon(Index); }

}  // namespace

// --- the box's text ----------------------------------------------------------------------------------

bool TfrmPrjMgr::IsHintText(const QString& Text) const { return Text == HintText(); }

QString TfrmPrjMgr::GetSearchText()
{
    const QString text = edtSearch->text().trimmed();
    if (text.isEmpty() || IsHintText(text) || IsBarePrefix(text))
        return {};
    return text;
}

// FQuietBox is raised only around this setText, so edtSearchChange returns at once and no filter
// pass starts for text the code puts in the box itself.
void TfrmPrjMgr::SetBoxTextQuietly(const QString& Text)
{
    FQuietBox = true;
    edtSearch->setText(Text);
    FQuietBox = false;
}

// A failed search takes precedence over the hint colour, and the hint colour over plain black, so
// a rejected text keeps its warning colour whatever else is true.
void TfrmPrjMgr::UpdateSearchColor()
{
    QColor color = Qt::black;
    if (FSearchFailed)
        color = vcl::ToQColor(0x0000FF);
    else if (IsHintText(edtSearch->text()))
        color = vcl::ToQColor(0xC0C0C0);
    QPalette palette = edtSearch->palette();
    palette.setColor(QPalette::Text, color);
    edtSearch->setPalette(palette);
}

// After a load or a creation: the box is emptied without filtering and shows its hint.
void TfrmPrjMgr::ResetSearchBox()
{
    // The box is emptied first and FSearchText cleared, so SearchAgain has nothing to rerun. The
    // hint goes back only when the box lacks the focus, because edtSearchEnter, which removes the
    // hint, does not fire again for a box that already has it.
    SetBoxTextQuietly(QString());
    FSearchText.clear();
    FSearchFailed = false;
    if (!edtSearch->hasFocus())
        SetBoxTextQuietly(HintText());
    UpdateSearchColor();
    UpdateSearchButton();
}

// A bare prefix such as "tag:" still shows the button, because only empty and hint text are tested
// here, not GetSearchText.
void TfrmPrjMgr::UpdateSearchButton()
{
    const QString text = edtSearch->text().trimmed();
    edtSearchButton->setVisible(isVisible() && edtSearch->isVisible() && !text.isEmpty() && !IsHintText(text));
}

// With Replace false the new text is appended to what the box holds, the hint counting as empty:
// "cat" plus " OR " gives "cat OR ". This setText is not quiet, so edtSearchChange runs and
// filters. SelectAll leaves the whole text selected so the next keystroke replaces it; otherwise
// the cursor goes to the end.
void TfrmPrjMgr::SetSearchText(const QString& Text, bool Replace, bool SelectAll)
{
    const QString old = IsHintText(edtSearch->text()) ? QString() : edtSearch->text();
    edtSearch->setText(Replace ? Text : old + Text);
    if (SelectAll)
        edtSearch->selectAll();
    else
        edtSearch->setCursorPosition(int(edtSearch->text().size()));
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->ShowPrjMgrPane();
    FocusSearchBox();
}

// The rerun is skipped while a pass is running, because RunFilter lets events run and must not
// start inside itself.
void TfrmPrjMgr::SearchAgain()
{
    if (!FSearchText.isEmpty() && !FFiltering)
        RunFilter();
}

void TfrmPrjMgr::FocusSearchBox()
{
    if (edtSearch->isVisible() && edtSearch->isEnabled())
        edtSearch->setFocus();
}

// --- the box's events ---------------------------------------------------------------------------------

void TfrmPrjMgr::edtSearchChange()
{
    // Changes made through SetBoxTextQuietly and changes while the form is hidden start no filter.
    if (FQuietBox || !isVisible())
        return;
    FSearchText = GetSearchText();
    // Clearing the failure lets the filter ask the index again for the new text.
    FSearchFailed = false;
    UpdateSearchColor();
    // While a pass runs, this handler only updates FSearchText; the running loop sees the change
    // and starts over with it.
    if (!FFiltering) {
        // RunFilter lets events run, and the form may be destroyed meanwhile; the QPointer is null
        // then, and no member is touched after it.
        QPointer<TfrmPrjMgr> self(this);
        RunFilter();
        if (!self)
            return;
        UpdateSearchColor();  // red once the index rejected the text
    }
    UpdateSearchButton();
    ZuApp()->HideBalloon();
}

void TfrmPrjMgr::edtSearchEnter()
{
    if (IsHintText(edtSearch->text()))
        SetBoxTextQuietly(QString());
    UpdateSearchColor();
    // The full-text hint balloon appears only on the first focus-in for this form.
    if (!FFtsHintShown)
        ShowFtsHint();
}

void TfrmPrjMgr::edtSearchExit()
{
    if (edtSearch->text().trimmed().isEmpty())
        SetBoxTextQuietly(HintText());
    UpdateSearchColor();
}

void TfrmPrjMgr::ShowFtsHint()
{
    FFtsHintShown = true;
    // The balloon points at a strip 16 pixels wide at the box's left edge, starting 4 pixels down;
    // a box 20 pixels high gives a 16 by 16 rect. qMax keeps the height at 1 or more for a very
    // short box.
    const QPoint topLeft = edtSearch->mapToGlobal(QPoint(0, 4));
    const QRect rect(topLeft, QSize(16, qMax(1, edtSearch->height() - 4)));
    ZuApp()->ShowBalloonAt(GetLangStr(QStringLiteral("sShowFTSHelperMenu")), rect, QString());
}

// True when the key was handled.
bool TfrmPrjMgr::edtSearchKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // The keypad flag is dropped so that keypad Enter and the keypad arrows compare equal to the
    // plain keys below.
    Shift &= ~Qt::KeypadModifier;
    // The first Escape clears real text, and that change refilters over an empty text. An Escape
    // on an empty or hint-only box moves the focus to the tree.
    if (Key == Qt::Key_Escape) {
        if (!edtSearch->text().trimmed().isEmpty() && !IsHintText(edtSearch->text()))
            edtSearch->clear();
        else
            FocusTree();
        return true;
    }
    if (Key == Qt::Key_A && Shift == Qt::ControlModifier) {
        edtSearch->selectAll();
        return true;
    }
    // Down goes on to the results under the box, as in any search field.
    if (Key == Qt::Key_Down && Shift == Qt::NoModifier && FTreeView) {
        FTreeView->FocusFirstHit();
        return true;
    }
    if ((Key == Qt::Key_Down && Shift == Qt::AltModifier) || Key == Qt::Key_F1) {
        PopupSearchMenu();
        return true;
    }
    // Enter on a non-empty box is swallowed: each change has already filtered, so there is nothing
    // left to run.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Shift == Qt::NoModifier) {
        if (edtSearch->text().trimmed().isEmpty())
            PopupSearchMenu();
        return true;
    }
    // Every other key is left to the line edit.
    return false;
}

// --- the filter loop -----------------------------------------------------------------------------------

void TfrmPrjMgr::RunFilter()
{
    // The Done guard resets FFiltering when RunFilter returns, on every early return and after the
    // break as well.
    FFiltering = true;
    FStopFiltering = false;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FFiltering};
    // With no project, or a database that is not connected, nothing is filtered and no notice is
    // sent.
    if (!FProject || !FDocsDb->Connected())
        return;
    QPointer<TfrmPrjMgr> self(this);
    // The project is kept so a later switch of FProject, during the save or while events run, can
    // be detected by comparing pointers.
    TZuProject* project = FProject.get();
    // The index is what is searched: the editor's text not yet saved goes there first. A failure has
    // been told; the search goes on over what the file holds.
    ZuRunGuarded(this, QStringLiteral("edtSearch"),
                 [project] { ZuApp()->ProjectOperator()->SavePendingEdits(nullptr, project); });
    if (!self || FProject.get() != project)
        return;
    // text is the text the pass is applying; FSearchText may change under it whenever events run.
    QString text = FSearchText;
    TZuSearchFilter filter(FDocsDb.get());
    filter.Collect(project->Root);
    // An empty list means no stored node lies below the root: no pass runs and no notice is sent.
    if (filter.Count() == 0)
        return;
    // Reset before the loop; BeforeDocRemove sets it only while FFiltering is true.
    FDocsRemoved = false;
    QElapsedTimer sincePump;
    sincePump.start();
    // i is advanced inside the body so that a restart can set it to 0 without an increment
    // skipping node 0.
    for (int i = 0; i < filter.Count() && !FStopFiltering;) {
        // On new text the list is collected again and the pass starts over; the filter's prepared
        // query is compared by text, so it is rebuilt for the new one.
        if (FSearchText != text) {
            text = FSearchText;
            // The tree may have changed while the loop let other work run.
            filter.Collect(project->Root);
            i = 0;
            continue;
        }
        // FSearchFailed is passed by reference; once the index rejects the text, every later node
        // matches for the rest of the pass.
        filter.Apply(i, text, FSearchFailed);
        ++i;
        // The clock is read only at every 64th node and never after the last one. With 1000 nodes
        // it is read at 64, 128 … 960, fifteen times, and events run only when 15 ms have passed
        // since the last time they ran.
        if (i < filter.Count() && i % kClockEvery == 0 && sincePump.elapsed() >= kPumpIntervalMs) {
            QCoreApplication::processEvents();
            // Resumed drops the prepared index result, so the next Apply queries the index again
            // over whatever changed while events ran.
            filter.Resumed();
            sincePump.restart();
            if (!self)
                return;
            // A document freed meanwhile may be one the list names: the pass ends here.
            if (FDocsRemoved || FProject.get() != project)
                break;
        }
    }
    // The notice is also sent after a stop or a break, with the text last applied, but only when
    // the same project is still shown.
    if (FProject && FProject.get() == project)
        ZuApp()->ProjectOperator()->NotifySearchTextChanged(project, text);
}

void TfrmPrjMgr::BeforeDocRemove(TZuDoc*, bool& Cancel)
{
    // A removal that another handler has already cancelled does not mark the list as stale.
    if (!Cancel && FFiltering)
        FDocsRemoved = true;
}

// --- the search menu ------------------------------------------------------------------------------------

void TfrmPrjMgr::PopupSearchMenu() { pmSearchBox->popup(edtSearch->mapToGlobal(QPoint(0, edtSearch->height()))); }

// Name serves as the language key for the caption, as the object name and, with "Hint" added, as
// the key for an optional status tip. An Image below 0 gives no icon. Triggering the item replaces
// the box text with Text.
QAction* TfrmPrjMgr::AddSearchItem(QMenu* Menu, const QString& Name, const QString& Text, bool SelectAll, int Image)
{
    QAction* item = Menu->addAction(GetLangStr(Name));
    item->setObjectName(Name);
    const QString hint = Name + QStringLiteral("Hint");
    if (HasLangStr(hint))
        item->setStatusTip(GetLangStr(hint));
    if (Image >= 0)
        item->setIcon(CommonIcon(Image));
    connect(item, &QAction::triggered, this, [this, Text, SelectAll] { SetSearchText(Text, true, SelectAll); });
    return item;
}

// The quick-search heading comes first, then the title item, the status, label and tag submenus,
// and the field items; the advanced heading follows with its example searches.
void TfrmPrjMgr::BuildSearchMenu()
{
    // Titled separators are the menu's headings, the first of them on top.
    pmSearchBox->addSection(GetLangStr(QStringLiteral("sQuickSearchCommands")));
    AddSearchItem(pmSearchBox, QStringLiteral("miSearchByTitle"), QStringLiteral("title:"), false);
    const auto submenu = [this](const QString& Name, int Image) {
        QMenu* menu = pmSearchBox->addMenu(CommonIcon(Image), GetLangStr(Name));
        menu->setObjectName(Name);
        menu->menuAction()->setObjectName(Name);
        return menu;
    };
    miSearchByStatus = submenu(QStringLiteral("miSearchByStatus"), 33);
    miSearchByLabel = submenu(QStringLiteral("miSearchByLabel"), 34);
    miSearchByTags = submenu(QStringLiteral("miSearchByTags"), 38);
    // Without tags a plain item in the submenu's place starts a tag search.
    miSearchByTagsItem = AddSearchItem(pmSearchBox, QStringLiteral("miSearchByTags"), QStringLiteral("tag:"), false,
                                       38);
    miSearchByTagsItem->setObjectName(QStringLiteral("miSearchByTagsItem"));
    // AddSearchItem appended the plain tags item at the end; it is moved to just above the tags
    // submenu, so the submenu and the plain item share one place and pmSearchBoxPopup shows only
    // one of them.
    pmSearchBox->insertAction(miSearchByTags->menuAction(), miSearchByTagsItem);
    AddSearchItem(pmSearchBox, QStringLiteral("miSearchByText"), QStringLiteral("text:"), false);
    AddSearchItem(pmSearchBox, QStringLiteral("miSearchBySynopsis"), QStringLiteral("synopsis:"), false);
    AddSearchItem(pmSearchBox, QStringLiteral("miSearchByNotes"), QStringLiteral("notes:"), false);
    // The empty text with SelectAll clears the box, and that change shows the whole tree again.
    AddSearchItem(pmSearchBox, QStringLiteral("miSearchByAll"), QString(), true);
    pmSearchBox->addSection(CommonIcon(2), GetLangStr(QStringLiteral("sAdvancedSearchHints")));
    AddSearchItem(pmSearchBox, QStringLiteral("miPhraseSearch"), GetLangStr(QStringLiteral("miPhraseSearchText")),
                  false);
    AddSearchItem(pmSearchBox, QStringLiteral("miPrefixSearch"), GetLangStr(QStringLiteral("miPrefixSearchText")),
                  true);
    // Built by hand because its text depends on the box: a real search gets " OR " appended to it,
    // and an empty box gets the example text instead.
    QAction* orItem = pmSearchBox->addAction(GetLangStr(QStringLiteral("miOrSearch")));
    orItem->setObjectName(QStringLiteral("miOrSearch"));
    orItem->setStatusTip(GetLangStr(QStringLiteral("miOrSearchHint")));
    connect(orItem, &QAction::triggered, this, [this] {
        if (!GetSearchText().isEmpty())
            SetSearchText(QStringLiteral(" OR "), false, false);
        else
            SetSearchText(GetLangStr(QStringLiteral("miOrSearchText")), true, false);
    });
    AddSearchItem(pmSearchBox, QStringLiteral("miExcluding"), GetLangStr(QStringLiteral("miExcludingText")), false);
    AddSearchItem(pmSearchBox, QStringLiteral("miNearSearch"), GetLangStr(QStringLiteral("miNearSearchText")), false);
    // The submenus are rebuilt each time the menu is about to show.
    connect(pmSearchBox, &QMenu::aboutToShow, this, [this] { pmSearchBoxPopup(); });
}

// The status, label and tag submenus are the project's lists as they are now.
void TfrmPrjMgr::pmSearchBoxPopup()
{
    const bool tags = FProject && !FProject->Tags.isEmpty();
    miSearchByTags->menuAction()->setVisible(tags);
    miSearchByTagsItem->setVisible(!tags);
    // Without a project the status and label submenus stay in place but disabled.
    for (QMenu* menu : {miSearchByStatus, miSearchByLabel})
        menu->menuAction()->setEnabled(FProject != nullptr);
    if (!FProject)
        return;
    const auto byName = [this](const QString& Prefix, const QString& Name) {
        SetSearchText(Prefix + Name, true, true);
    };
    // The callbacks test FProject again because they run later, when an item is chosen. An empty
    // name leaves "status:", which IsBarePrefix treats as filtering nothing.
    ZuApp()->BuildStatusMenu(FProject.get(), miSearchByStatus, false, nullptr, nullptr, [this, byName](QAction* Item) {
        byName(QStringLiteral("status:"),
               FProject ? FProject->StatusList.GetStatusName(Item->data().toInt()) : QString());
    });
    ZuApp()->BuildLabelMenu(FProject.get(), miSearchByLabel, false, nullptr, nullptr, [this, byName](QAction* Item) {
        byName(QStringLiteral("label:"), FProject ? FProject->LabelList.GetLabelName(Item->data().toInt()) : QString());
    });
    TTagsMenuController::GetInstance()->BuildTagMenu(
        FProject.get(), miSearchByTags,
        [this, byName](QAction* Item) {
            if (!FProject)
                return;
            // The tag is looked up by the id stored in the action's data; an id that no tag has
            // does nothing.
            for (const TZuTag& tag : FProject->Tags)
                if (tag.TagId == Item->data().toInt())
                    byName(QStringLiteral("tag:"), tag.TagName);
        },
        nullptr);
}
