// The multi-column outline: the shared tags menu for a row's title cell.
#include "views/MultiColPrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "views/ZuTagsMenu.h"

#include <QFont>
#include <QLineEdit>

namespace {

constexpr int kSearchFontPixels = 13;

}  // namespace

void TfrmMultiColPrjTreeView::CreateTagsMenu()
{
    tagsMenu_ = new TZuTagsMenu(this, ZuApp()->ProjectOperator());
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kSearchFontPixels);
    tagsMenu_->edtSearchTag->setFont(font);
    tagsMenu_->Project = [this] { return Project(); };
    tagsMenu_->TargetDoc = [this] { return TagsMenuDoc(); };
    // Measured again, not only repainted: the title cell may gain or lose its "Tags:" line, and a tag
    // made from the search text is told to no observer.
    tagsMenu_->OnTagsChanged = [this] {
        if (TZuDoc* doc = TagsMenuDoc()) {
            heights_.Forget(doc);
            Model()->DocChanged(doc);
        }
    };
    tagsMenu_->OnManageTags = [this] {
        if (Project())
            ZuApp()->ManageTags(Project());
    };
    tagsMenu_->OnClose = [this] { treePrj->setFocus(); };
}

TZuStickyMenu* TfrmMultiColPrjTreeView::TagsMenu() const { return tagsMenu_->Menu; }

// The row's document while the row still shows it; a row removed or rebuilt meanwhile has none.
TZuDoc* TfrmMultiColPrjTreeView::TagsMenuDoc()
{
    const TZuTreeNodeData data = Model()->NodeData(tagsRow_);
    return data.IsDoc() && data.Doc == tagsDoc_ ? tagsDoc_ : nullptr;
}

void TfrmMultiColPrjTreeView::OpenTagsMenu(const QModelIndex& Node, int Column)
{
    const TZuTreeNodeData data = Model()->NodeData(Node);
    if (!Project() || !data.IsDoc())
        return;
    treePrj->EndEditNode();
    tagsRow_ = Node.siblingAtColumn(0);
    tagsDoc_ = data.Doc;
    // The title cell is drawn by the frozen overlay while it is shown.
    TZuStringTree* shown = treePrj->FrozenOverlay() && treePrj->FrozenOverlay()->isVisible() ? treePrj->FrozenOverlay()
                                                                                             : treePrj;
    const QRect cell = shown->CellRect(tagsRow_, Column);
    tagsMenu_->Open(shown->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
}
