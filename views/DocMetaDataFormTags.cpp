// Tag editing in the document properties pane: the shared sticky tags menu, the chips' close links
// and the chips' own menu.
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "views/DocMetaDataForm.h"
#include "views/TagPanelFrame.h"
#include "views/ZuStickyMenu.h"
#include "views/ZuTagsMenu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

// The shared tags menu opens at the add button's bottom-left corner, mapped to screen coordinates.
void TfrmDocMetaData::btnAddTagClick() { tagsMenu_->Open(btnAddTag->mapToGlobal(btnAddTag->rect().bottomLeft())); }

void TfrmDocMetaData::UpdateSearchTagButton() { tagsMenu_->UpdateSearchTagButton(); }

void TfrmDocMetaData::CreateTagFromSearchText() { tagsMenu_->CreateTagFromSearchText(); }

void TfrmDocMetaData::ChangeTag(int TagId, bool Add)
{
    // Without a current document there is nothing to change; after the operator adds or removes
    // the tag, the chips are redrawn and the general page is reloaded.
    if (!HasDoc())
        return;
    if (Add)
        operator_->AddDocTag(Project, CurrentDoc, TagId);
    else
        operator_->RemoveDocTag(Project, CurrentDoc, TagId);
    RedrawChips();
    LoadGeneral();
}

void TfrmDocMetaData::RedrawChips()
{
    if (CurrentDoc)
        LoadTags(false);
}

void TfrmDocMetaData::ChipCloseClick(int TagId) { ChangeTag(TagId, false); }

void TfrmDocMetaData::ChipClick(TZuTagControl* Chip, int, const QString& TagName)
{
    QString caption = GetLangStr(QStringLiteral("sFilterDocBy")) + u' ' + TagName;
    // An ampersand in a tag name is doubled so the menu shows it instead of taking it as a
    // mnemonic marker, e.g. "R&D" becomes "R&&D".
    actFilterByThisTag->setText(caption.replace(u'&', QLatin1String("&&")));
    // Filtering needs a tag selected on the tag panel and a project that is not empty; otherwise
    // the action is hidden as well as disabled.
    const bool canFilter = fraTagPanel->SelectedTagId != -1 && Project && !Project->IsEmpty();
    actFilterByThisTag->setEnabled(canFilter);
    actFilterByThisTag->setVisible(canFilter);
    pmTags->popup(Chip->mapToGlobal(Chip->rect().bottomRight() + QPoint(0, 1)));
}

void TfrmDocMetaData::actFilterByThisTagExecute()
{
    if (!Project || fraTagPanel->SelectedTagId == -1)
        return;
    // The tag is looked up by the panel's selected id, and the active project manager's search
    // gets "tag:" and its name, e.g. "tag:Draft".
    const TZuTag tag = Project->GetTag(fraTagPanel->SelectedTagId);
    if (IPrjMgrForm* manager = ZuApp()->ActivePrjMgrForm())
        manager->SetSearchText(QStringLiteral("tag:") + tag.TagName);
}

void TfrmDocMetaData::actManageTagsExecute()
{
    if (!Project)
        return;
    // The sticky menu is closed before the modal Manage Tags dialog opens; afterwards chips reload
    // with LoadTags(true), not the false RedrawChips passes.
    TagsMenu->close();
    ZuApp()->ManageTags(Project);
    if (CurrentDoc)
        LoadTags(true);
}
