#include "model/ZuListEditsU.h"

#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/ZuTransactionU.h"
#include "model/util/OstrelUtils.h"

#include <functional>

namespace {

// Writes in a transaction of its own; false, after saying why, when the write failed or refused.
bool WriteRename(TZuProject* Project, const QString& OldName, const QString& Name, const std::function<bool(IDocsDb&)>& Write)
{
    QString reason;
    try {
        TZuTransaction transaction(*Project->Db);
        if (Write(*Project->Db)) {
            transaction.Commit();
            return true;
        }
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    }
    QString text = GetLangStrFmt(QStringLiteral("sListRenameFailed"), {OldName, Name});
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    KzHelper.ShowError(text);
    return false;
}

void NotifyDocsWhere(TZuProjectOperator& Op, TZuProject* Project, TZuDocChanges Mask, const std::function<bool(TZuDoc*)>& Carries)
{
    TZuDocList docs;
    Project->Root->GetDescendants(docs, true, 0);
    for (TZuDoc* doc : docs)
        if (Carries(doc))
            Op.NotifyDocChanged(nullptr, Project, Mask, doc);
}

}  // namespace

bool RenameStatus(TZuProjectOperator& Op, TZuProject* Project, int StatusId, const QString& Name)
{
    TZuDocStatus* item = Project->StatusList.GetItem(StatusId);
    const TZuDocStatus renamed(item->Id, Name);
    if (!WriteRename(Project, item->Name, Name, [&](IDocsDb& db) { return db.UpdateStatusName(renamed); }))
        return false;
    item->Name = Name;
    ++Project->StatusListVersion;   // status menus are built again
    NotifyDocsWhere(Op, Project, chStatus, [StatusId](TZuDoc* doc) { return doc->Status == StatusId; });
    return true;
}

bool RenameLabel(TZuProjectOperator& Op, TZuProject* Project, int LabelId, const QString& Name)
{
    TZuDocLabel* item = Project->LabelList.GetItem(LabelId);
    const TZuDocLabel renamed(item->Id, Name);
    if (!WriteRename(Project, item->Name, Name, [&](IDocsDb& db) { return db.UpdateLabelName(renamed); }))
        return false;
    item->Name = Name;
    NotifyDocsWhere(Op, Project, chLabel, [LabelId](TZuDoc* doc) { return doc->Label == LabelId; });
    return true;
}

bool RenameTag(TZuProjectOperator& Op, TZuProject* Project, int TagId, const QString& Name)
{
    QString oldName;
    for (const TZuTag& tag : Project->Tags)
        if (tag.TagId == TagId)
            oldName = tag.TagName;
    if (!WriteRename(Project, oldName, Name, [&](IDocsDb& db) { return db.UpdateTagName(TZuTag{TagId, Name, 0}); }))
        return false;
    Project->Db->LoadTagList(Project->Tags);
    NotifyDocsWhere(Op, Project, chTags, [TagId, &Name](TZuDoc* doc) {
        bool carries = false;
        for (TZuTag& tag : doc->Tags) {
            if (tag.TagId == TagId) {
                tag.TagName = Name;
                carries = true;
            }
        }
        return carries;
    });
    return true;
}

bool DeleteTag(TZuProjectOperator& Op, TZuProject* Project, int TagId)
{
    if (!Op.DeleteTag(Project, TagId))
        return false;
    NotifyDocsWhere(Op, Project, chTags, [TagId](TZuDoc* doc) {
        return doc->Tags.removeIf([TagId](const TZuTag& tag) { return tag.TagId == TagId; }) > 0;
    });
    return true;
}
