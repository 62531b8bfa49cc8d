// Tag editing in the document properties pane: the sticky tags menu with its search field, the
// chips' close links and the chips' own menu.
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "views/DocMetaDataForm.h"
#include "views/TagPanelFrame.h"
#include "views/TagsMenuControllerU.h"
#include "views/ZuStickyMenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int kTagGroup = 1;
constexpr int kFirstTagItem = 2;

TTagsMenuController* Tags() { return TTagsMenuController::GetInstance(); }

}  // namespace

void TfrmDocMetaData::btnAddTagClick()
{
    if (!HasDoc())
        return;
    edtSearchTag->clear();
    Tags()->FillTagItems(Project->Tags, CurrentDoc, kTagGroup, kFirstTagItem, TagsMenu);
    TagsMenu->SetHotIndex(-1);
    UpdateSearchTagButton();
    TagsMenu->Popup(btnAddTag->mapToGlobal(btnAddTag->rect().bottomLeft()));
}

void TfrmDocMetaData::UpdateSearchTagButton()
{
    btnCreateTag->setVisible(!edtSearchTag->text().trimmed().isEmpty());
}

void TfrmDocMetaData::SearchTextChanged()
{
    // First, so that the menu is laid out with the search row's Create New button.
    UpdateSearchTagButton();
    if (TagsMenu->IsOpen()) {
        Tags()->FilterItems(TagsMenu, edtSearchTag->text().trimmed(), kTagGroup);
        if (Tags()->HighlightedIndex(TagsMenu, kTagGroup) == -1)
            Tags()->SetHighlightedIndex(TagsMenu, Tags()->FirstVisibleItem(TagsMenu, kTagGroup));
    }
}

bool TfrmDocMetaData::SearchKeyPress(QKeyEvent* Key)
{
    const Qt::KeyboardModifiers modifiers = Key->modifiers() & ~Qt::KeypadModifier;
    const int current = Tags()->HighlightedIndex(TagsMenu, kTagGroup);
    if (modifiers == Qt::ControlModifier && (Key->key() == Qt::Key_Delete || Key->key() == Qt::Key_Backspace)) {
        edtSearchTag->clear();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    switch (Key->key()) {
    case Qt::Key_Escape:
        if (edtSearchTag->text().isEmpty())
            TagsMenu->close();
        else
            edtSearchTag->clear();
        return true;
    case Qt::Key_Down:
        Tags()->HighlightNext(TagsMenu, current, kTagGroup);
        return true;
    case Qt::Key_Up:
        Tags()->HighlightPrev(TagsMenu, current, kTagGroup);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ApplyHighlightedTag();
        return true;
    default:
        return false;
    }
}

void TfrmDocMetaData::ApplyHighlightedTag()
{
    const int index = Tags()->HighlightedIndex(TagsMenu, kTagGroup);
    if (index == -1) {
        CreateTagFromSearchText();
        return;
    }
    const int tagId = Tags()->TagIdOfItem(TagsMenu, index);
    if (tagId != -1)
        ChangeTag(tagId, !TagsMenu->Item(index).Checked);
    TagsMenu->close();
}

void TfrmDocMetaData::CreateTagFromSearchText()
{
    const QString name = edtSearchTag->text().trimmed();
    if (!HasDoc() || name.isEmpty() || Project->TagExists(name))
        return;
    operator_->AddNewTagToDoc(Project, name, CurrentDoc);
    TagsMenu->close();
    update();
    RedrawChips();
}

void TfrmDocMetaData::TagsMenuCheckClick(int Index)
{
    const int tagId = Tags()->TagIdOfItem(TagsMenu, Index);
    if (tagId == -1)
        return;
    ChangeTag(tagId, TagsMenu->Item(Index).Checked);
    if (!Tags()->IsMouseOverMenu(TagsMenu))
        TagsMenu->close();
}

void TfrmDocMetaData::ChangeTag(int TagId, bool Add)
{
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
    actFilterByThisTag->setText(caption.replace(u'&', QLatin1String("&&")));
    const bool canFilter = fraTagPanel->SelectedTagId != -1 && Project && !Project->IsEmpty();
    actFilterByThisTag->setEnabled(canFilter);
    actFilterByThisTag->setVisible(canFilter);
    pmTags->popup(Chip->mapToGlobal(Chip->rect().bottomRight() + QPoint(0, 1)));
}

void TfrmDocMetaData::actFilterByThisTagExecute()
{
    if (!Project || fraTagPanel->SelectedTagId == -1)
        return;
    const TZuTag tag = Project->GetTag(fraTagPanel->SelectedTagId);
    if (IPrjMgrForm* manager = ZuApp()->ActivePrjMgrForm())
        manager->SetSearchText(QStringLiteral("tag:") + tag.TagName);
}

void TfrmDocMetaData::actManageTagsExecute()
{
    if (!Project)
        return;
    TagsMenu->close();
    ZuApp()->ManageTags(Project);
    if (CurrentDoc)
        LoadTags(true);
}
