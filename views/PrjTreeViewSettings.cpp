// The project tree view: view settings kept in the project's metadata, and the header menu.
#include "views/PrjTreeViewForm.h"

#include "model/util/OstrelUtils.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>

namespace {

// An action's data packs its group and tag as Group * 16 + Tag, so a tag must stay below 16. Data
// 35, for example, gives group 2 and tag 3.
int GroupOf(const QAction* Item) { return Item->data().toInt() / 16; }
int TagOf(const QAction* Item) { return Item->data().toInt() % 16; }

}  // namespace

// The key of the project metadata object that holds this view's settings, used by both the save
// and the load.
QString TfrmPrjTreeView::GetSettingsKey() { return QStringLiteral("PrjMgrOutline"); }

bool TfrmPrjTreeView::IsTitleColumnFixed() const { return treePrj->IsColumnFixed(FTitleColumn); }

void TfrmPrjTreeView::SetTitleColumnFixed(bool Fixed) { treePrj->SetColumnFixed(FTitleColumn, Fixed); }

// Writes the view's flags and one entry per column into the metadata object under the settings
// key, and marks the project modified only when the metadata text changes.
void TfrmPrjTreeView::SaveViewSettings()
{
    if (!FProject)
        return;
    nlohmann::ordered_json meta = FProject->GetMetaData(true);
    const std::string key = GetSettingsKey().toStdString();
    // Starts from the stored object so that keys this view does not write survive; a missing or
    // non-object value starts empty.
    nlohmann::ordered_json settings = meta.contains(key) && meta[key].is_object() ? meta[key]
                                                                                  : nlohmann::ordered_json::object();
    settings["VisualStyle"] = FVisualStyle;
    settings["TitleColFixed"] = IsTitleColumnFixed();
    settings["AlwaysFocusDoc"] = FAlwaysFocusDoc;
    settings["WordWrapping"] = FWordWrapping;
    settings["ShowDocTypeIcon"] = FShowDocTypeIcon;
    // Entries follow logical column order: Position is the visual index and Width the current
    // width, so the load can replay them by array position.
    nlohmann::ordered_json columns = nlohmann::ordered_json::array();
    const QHeaderView* header = treePrj->header();
    for (int column = 0; column < header->count(); ++column)
        columns.push_back({{"Idx", column},
                           {"Position", header->visualIndex(column)},
                           {"Width", treePrj->ColumnWidth(column)},
                           {"Visible", !header->isSectionHidden(column)}});
    settings["Columns"] = columns;
    meta[key] = settings;
    // Unchanged settings leave the project unmodified, so that closing it writes no revision.
    const QString text = MetaDataText(meta);
    if (text == FProject->PrjMetaData)
        return;
    FProject->PrjMetaData = text;
    FProject->SetModified(true);
}

// Reads back what SaveViewSettings wrote. Any missing or mistyped value falls back to a default or
// is skipped, so partial or older metadata still loads.
void TfrmPrjTreeView::LoadViewSettings()
{
    if (!FProject)
        return;
    const nlohmann::ordered_json meta = FProject->GetMetaData(false);
    const std::string key = GetSettingsKey().toStdString();
    if (!meta.is_object() || !meta.contains(key) || !meta[key].is_object())
        return;
    const nlohmann::ordered_json& settings = meta[key];
    // Yields the stored boolean, or the given default when the key is missing or not a boolean.
    const auto flag = [&](const char* name, bool absent) {
        return settings.contains(name) && settings[name].is_boolean() ? settings[name].get<bool>() : absent;
    };
    treePrj->BeginUpdate();
    // The guard ends the tree update on every return, the early one after the flags included.
    const auto end = qScopeGuard([this] { treePrj->EndUpdate(); });
    SetVisualStyle(settings.contains("VisualStyle") && settings["VisualStyle"].is_number_integer()
                       ? settings["VisualStyle"].get<int>()
                       : 0);
    SetTitleColumnFixed(flag("TitleColFixed", false));
    FAlwaysFocusDoc = flag("AlwaysFocusDoc", false);
    FWordWrapping = flag("WordWrapping", true);
    // Wrapped titles give rows of different heights, so uniform row heights are kept only while
    // wrapping is off.
    treePrj->setUniformRowHeights(!FWordWrapping);
    FShowDocTypeIcon = flag("ShowDocTypeIcon", true);
    // Wrapping and the icon change row heights, so cached heights are dropped.
    treePrj->InvalidateRowHeights();
    if (!settings.contains("Columns") || !settings["Columns"].is_array())
        return;
    QHeaderView* header = treePrj->header();
    const nlohmann::ordered_json& columns = settings["Columns"];
    // Array position stands for the logical column; extra entries, or columns beyond the header's
    // count, are ignored, and the menu column keeps its layout.
    for (int column = 0; column < int(columns.size()) && column < header->count(); ++column) {
        const nlohmann::ordered_json& c = columns[size_t(column)];
        if (IsMenuColumn(column) || !c.is_object())
            continue;
        if (c.contains("Position") && c["Position"].is_number_integer())
            header->moveSection(header->visualIndex(column), qBound(0, c["Position"].get<int>(), header->count() - 1));
        // A width of 0 was stored for hidden columns by earlier versions: the column keeps its own.
        if (c.contains("Width") && c["Width"].is_number_integer() && c["Width"].get<int>() > 0)
            header->resizeSection(column, qMax(header->minimumSectionSize(), c["Width"].get<int>()));
        if (c.contains("Visible") && c["Visible"].is_boolean())
            header->setSectionHidden(column, !c["Visible"].get<bool>());
    }
    // Brings the menu's check marks in line with the state just loaded.
    UpdateHeaderMenu();
}

// --- header menu ---------------------------------------------------------------------------------

void TfrmPrjTreeView::CreateHeaderMenu()
{
    pmHeader = new QMenu(this);
    pmHeader->setObjectName(QStringLiteral("pmHeader"));
    // Each item is checkable and tagged through AddHeaderItem; its starting check is overwritten
    // by UpdateHeaderMenu once settings load.
    const auto item = [this](const char* name, int group, int tag, bool checked) {
        return AddHeaderItem(QString::fromLatin1(name), group, tag, checked);
    };
    item("mnuHdrWordWrapping", hgWrapping, 0, true);
    item("mnuHdrShowDocTypeIcon", hgTypeIcon, 0, true);
    item("mnuHdrAlwaysFocusDoc", hgFocusDoc, 0, false);
    pmHeader->addSeparator();
    // A disabled caption heading the column items; it is not in the header item list, so a click
    // on it is ignored.
    QAction* caption = pmHeader->addAction(GetLangStr(QStringLiteral("mnuHdrShowHideColumns")));
    caption->setEnabled(false);
    // For column items the tag is the column index that HeaderMenuTriggered hides or shows.
    item("mnuHdrLabel", hgColumns, FLabelColumn, true);
    item("mnuHdrStatus", hgColumns, FStatusColumn, true);
    pmHeader->addSeparator();
    // The group makes the two outline styles exclusive: checking one unchecks the other.
    auto* styles = new QActionGroup(pmHeader);
    styles->addAction(item("mnuHdrTextOutline", hgStyle, 0, true));
    styles->addAction(item("mnuHdrShapeOutline", hgStyle, 1, false));
    pmHeader->installEventFilter(this);
    connect(pmHeader, &QMenu::triggered, this,
            [this](QAction* Item) { Guarded("pmHeader.OnClick", [this, Item] { HeaderMenuTriggered(Item); }); });
}

// Every item is recorded in the header item list, which the trigger and mouse handlers use to
// reject actions that are not header items.
QAction* TfrmPrjTreeView::AddHeaderItem(const QString& Name, int Group, int Tag, bool Checked)
{
    QAction* action = pmHeader->addAction(GetLangStr(Name));
    action->setObjectName(Name);
    action->setCheckable(true);
    action->setChecked(Checked);
    action->setData(Group * 16 + Tag);
    headerItems_.append(action);
    return action;
}

// QMenu::clear deletes the actions the menu owns, so the list is emptied first to keep no pointers
// to deleted actions.
void TfrmPrjTreeView::ClearHeaderMenu()
{
    headerItems_.clear();
    pmHeader->clear();
}

void TfrmPrjTreeView::ShowHeaderMenu(const QPoint& GlobalPos) { pmHeader->popup(GlobalPos); }

// Reads the new check state and applies it to the setting the item's group names.
void TfrmPrjTreeView::HeaderMenuTriggered(QAction* Item)
{
    if (!headerItems_.contains(Item))
        return;
    const bool checked = Item->isChecked();
    switch (GroupOf(Item)) {
    case hgWrapping:
        SetWordWrapping(checked);
        break;
    case hgTypeIcon:
        SetShowDocTypeIcon(checked);
        break;
    case hgFocusDoc:
        FAlwaysFocusDoc = checked;
        break;
    case hgColumns:
        // A tag past the header's column count is ignored rather than passed to the header.
        if (TagOf(Item) < treePrj->header()->count()) {
            treePrj->header()->setSectionHidden(TagOf(Item), !checked);
            treePrj->viewport()->update();
        }
        break;
    case hgTitleFixed:
        SetTitleColumnFixed(checked);
        break;
    case hgStyle:
        SetVisualStyle(TagOf(Item));
        break;
    default:
        break;
    }
}

// Columns are shown and hidden with the menu left open, so several can be switched at once.
bool TfrmPrjTreeView::HeaderMenuMouseUp(QMouseEvent* Event)
{
    // Handles only column items, returning true so the menu consumes the release and stays open;
    // any other item returns false and the menu handles it as usual.
    QAction* item = pmHeader->actionAt(Event->position().toPoint());
    if (!item || !headerItems_.contains(item) || GroupOf(item) != hgColumns)
        return false;
    // Toggled before the handler runs, since the handler takes isChecked() as the new state.
    item->toggle();
    HeaderMenuTriggered(item);
    return true;
}

// Sets every item's check from the current state, so the menu matches after a load or a change
// made elsewhere.
void TfrmPrjTreeView::UpdateHeaderMenu()
{
    for (QAction* item : headerItems_) {
        switch (GroupOf(item)) {
        case hgColumns:
            item->setChecked(!treePrj->header()->isSectionHidden(TagOf(item)));
            break;
        case hgTitleFixed:
            item->setChecked(IsTitleColumnFixed());
            break;
        case hgStyle:
            item->setChecked(FVisualStyle == TagOf(item));
            break;
        case hgFocusDoc:
            item->setChecked(FAlwaysFocusDoc);
            break;
        case hgWrapping:
            item->setChecked(FWordWrapping);
            break;
        case hgTypeIcon:
            item->setChecked(FShowDocTypeIcon);
            break;
        default:
            break;
        }
    }
}
