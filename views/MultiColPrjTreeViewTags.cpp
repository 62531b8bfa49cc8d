// The multi-column outline: the tags menu of a row's title cell.
#include "views/MultiColPrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"

#include <QMenu>

void TfrmMultiColPrjTreeView::OpenTagsMenu(const QModelIndex& Node, int Column)
{
    TZuDoc* doc = Model()->NodeData(Node).Doc;
    if (!Project() || !doc || !Model()->NodeData(Node).IsDoc())
        return;
    treePrj->EndEditNode();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TagsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TZuTag& tag : Project()->Tags) {
        QAction* item = menu->addAction(tag.TagName);
        item->setCheckable(true);
        item->setChecked(doc->HasTag(tag.TagId));
        const int tagId = tag.TagId;
        connect(item, &QAction::toggled, this, [this, doc, tagId, Node = QPersistentModelIndex(Node)](bool Checked) {
            Guarded("TagsMenu.OnCheckClick", [&] {
                if (!Project() || Model()->NodeData(Node).Doc != doc)
                    return;   // the row went while the menu was open
                if (Checked)
                    ZuApp()->ProjectOperator()->AddDocTag(Project(), doc, tagId);
                else
                    ZuApp()->ProjectOperator()->RemoveDocTag(Project(), doc, tagId);
                treePrj->RepaintNode(Node);
            });
        });
    }
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* manage = menu->addAction(GetLangStr(QStringLiteral("mnuManageTags")));
    connect(manage, &QAction::triggered, this, [this] {
        Guarded("TagsMenu.ManageTags", [this] {
            if (Project())
                ZuApp()->ManageTags(Project());
            treePrj->setFocus();
        });
    });
    manage->setEnabled(ZuApp()->Hooks.ManageTags.Registered());
    const QRect cell = treePrj->CellRect(Node.siblingAtColumn(0), Column);
    menu->popup(treePrj->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
}
