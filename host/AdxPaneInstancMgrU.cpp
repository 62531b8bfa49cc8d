/*
 * Keeps, for each word-processor document, the three task panes made for it, in one process-wide
 * list of records. Set finds or creates the document's record and writes the pane into the field
 * picked by a member pointer, and Get finds the record and reads that field back. Every lookup
 * first drops the records of closed documents. The six named getters and setters only pick the
 * field.
 */
#include "host/AdxPaneInstancMgrU.h"

#include "platform/addin/WordTaskPane.h"
#include "platform/word/Document.h"
#include "platform/word/OleError.h"

#include <algorithm>

TAdxPaneInstancMgr* PaneInstanceMgr()
{
    static TAdxPaneInstancMgr* const instance = new TAdxPaneInstancMgr;  // lives as long as the process
    return instance;
}

void TAdxPaneInstancMgr::DropClosed()
{
    // Records exist only for non-null documents because Set returns early on null, so each
    // rec->Doc can be asked whether it is closed.
    std::erase_if(recs_, [](const std::unique_ptr<TWordDocInstanceRec>& rec) { return rec->Doc->isClosed(); });
}

TWordDocInstanceRec* TAdxPaneInstancMgr::FindRec(const word::DocumentPtr& Doc)
{
    DropClosed();
    // Matching is by shared_ptr identity, the same Document object, and not by file name.
    const auto found = std::find_if(recs_.begin(), recs_.end(), [&Doc](const auto& rec) { return rec->Doc == Doc; });
    return found == recs_.end() ? nullptr : found->get();
}

adx::WordTaskPane* TAdxPaneInstancMgr::Get(const word::DocumentPtr& Doc, Field Pane)
{
    if (!Doc)
        return nullptr;
    TWordDocInstanceRec* rec = FindRec(Doc);
    if (!rec)
        return nullptr;
    try {
        // The pane comes back only when both full names agree. data() on a QPointer whose pane was
        // destroyed gives nullptr.
        return rec->Doc->fullName() == Doc->fullName() ? (rec->*Pane).data() : nullptr;
    } catch (const word::OleError&) {
        return nullptr;  // a document closing under us has no panes any more
    }
}

void TAdxPaneInstancMgr::Set(const word::DocumentPtr& Doc, Field Field, adx::WordTaskPane* Pane)
{
    if (!Doc)
        return;
    TWordDocInstanceRec* rec = FindRec(Doc);
    if (!rec) {
        // A first Set for a document makes its record, and the other two pane fields start as null
        // QPointers.
        recs_.push_back(std::make_unique<TWordDocInstanceRec>());
        rec = recs_.back().get();
        rec->Doc = Doc;
    }
    // Setting nullptr clears the field but keeps the record, which goes only once its document
    // reports closed.
    rec->*Field = Pane;
}

adx::WordTaskPane* TAdxPaneInstancMgr::GetPrjMgrPane(const word::DocumentPtr& Doc)
{
    return Get(Doc, &TWordDocInstanceRec::PrjMgrPane);
}

adx::WordTaskPane* TAdxPaneInstancMgr::GetTabsPane(const word::DocumentPtr& Doc)
{
    return Get(Doc, &TWordDocInstanceRec::TabsPane);
}

adx::WordTaskPane* TAdxPaneInstancMgr::GetDocMetaDataPane(const word::DocumentPtr& Doc)
{
    return Get(Doc, &TWordDocInstanceRec::DocMetaDataPane);
}

void TAdxPaneInstancMgr::SetPrjMgrPane(const word::DocumentPtr& Doc, adx::WordTaskPane* Pane)
{
    Set(Doc, &TWordDocInstanceRec::PrjMgrPane, Pane);
}

void TAdxPaneInstancMgr::SetTabsPane(const word::DocumentPtr& Doc, adx::WordTaskPane* Pane)
{
    Set(Doc, &TWordDocInstanceRec::TabsPane, Pane);
}

void TAdxPaneInstancMgr::SetDocMetaDataPane(const word::DocumentPtr& Doc, adx::WordTaskPane* Pane)
{
    Set(Doc, &TWordDocInstanceRec::DocMetaDataPane, Pane);
}
