/*
 * Renames statuses, labels and tags, and deletes tags, keeping the database and the documents in
 * memory in step. Each rename first writes through WriteRename, which runs the write in its own
 * transaction and shows an error box on failure. Only after a commit is the name changed in memory
 * and every document carrying the item notified. Statuses and labels share RenameListItem, which
 * is given the database update and the document field as member pointers. Tags take their own path
 * because each document holds its own copies of tag names.
 */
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
bool WriteRename(TZuProject* Project, const QString& OldName, const QString& Name,
                 const std::function<bool(IDocsDb&)>& Write)
{
    QString reason;
    try {
        TZuTransaction transaction(*Project->Db);
        // A false from Write or a thrown exception leaves without calling Commit, so nothing is
        // committed.
        if (Write(*Project->Db)) {
            transaction.Commit();
            return true;
        }
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    }
    // The message takes the old and new names; the exception text is added after a blank line only
    // when one was thrown.
    QString text = GetLangStrFmt(QStringLiteral("sListRenameFailed"), {OldName, Name});
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    KzHelper.ShowError(text);
    return false;
}

void NotifyDocsWhere(TZuProjectOperator& Op, TZuProject* Project, TZuDocChanges Mask,
                     const std::function<bool(TZuDoc*)>& Carries)
{
    TZuDocList docs;
    // Every document collected under the root is tested, so the cost grows with the project, not
    // with the number of carriers.
    Project->Root->GetDescendants(docs, true, 0);
    for (TZuDoc* doc : docs)
        if (Carries(doc))
            Op.NotifyDocChanged(nullptr, Project, Mask, doc);
}

// A status or a label: Item Id of List gets Name through Update; the documents whose Field holds the
// id are told with Mask.
template <typename List, typename Item>
bool RenameListItem(TZuProjectOperator& Op, TZuProject* Project, List& Items, int Id, const QString& Name,
                    bool (IDocsDb::*Update)(const Item&), int32_t TZuDoc::*Field, TZuDocChanges Mask)
{
    // GetItem uses at(), so an Id outside the list throws std::out_of_range before anything is
    // written.
    Item* item = Items.GetItem(Id);
    // A separate copy is written so the list item keeps its old name if the write fails.
    const Item renamed(item->Id, Name);
    if (!WriteRename(Project, item->Name, Name, [&](IDocsDb& db) { return (db.*Update)(renamed); }))
        return false;
    item->Name = Name;
    // For example, renaming status 3 notifies exactly the documents whose Status field equals 3.
    NotifyDocsWhere(Op, Project, Mask, [Id, Field](TZuDoc* doc) { return doc->*Field == Id; });
    return true;
}

}  // namespace

bool RenameStatus(TZuProjectOperator& Op, TZuProject* Project, int StatusId, const QString& Name)
{
    if (!RenameListItem(Op, Project, Project->StatusList, StatusId, Name, &IDocsDb::UpdateStatusName, &TZuDoc::Status,
                        chStatus))
        return false;
    // Only statuses keep a version counter, and it is bumped only after a successful rename.
    ++Project->StatusListVersion;  // status menus are built again
    return true;
}

bool RenameLabel(TZuProjectOperator& Op, TZuProject* Project, int LabelId, const QString& Name)
{
    return RenameListItem(Op, Project, Project->LabelList, LabelId, Name, &IDocsDb::UpdateLabelName, &TZuDoc::Label,
                          chLabel);
}

bool RenameTag(TZuProjectOperator& Op, TZuProject* Project, int TagId, const QString& Name)
{
    // The old name is used only for the error message; it stays empty when no tag has TagId, and
    // the last match wins.
    QString oldName;
    for (const TZuTag& tag : Project->Tags)
        if (tag.TagId == TagId)
            oldName = tag.TagName;
    if (!WriteRename(Project, oldName, Name, [&](IDocsDb& db) { return db.UpdateTagName(TZuTag{TagId, Name, 0}); }))
        return false;
    // The in-memory tag list is reloaded from the database rather than edited in place.
    Project->Db->LoadTagList(Project->Tags);
    // The predicate also rewrites the tag-name copies each document holds, and reports whether it
    // found any.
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
    // On false the operator has already reported the failure, and the documents are left as they
    // were.
    if (!Op.DeleteTag(Project, TagId))
        return false;
    NotifyDocsWhere(Op, Project, chTags, [TagId](TZuDoc* doc) {
        // removeIf returns how many tags it removed, so any count above zero marks a carrier.
        return doc->Tags.removeIf([TagId](const TZuTag& tag) { return tag.TagId == TagId; }) > 0;
    });
    return true;
}
