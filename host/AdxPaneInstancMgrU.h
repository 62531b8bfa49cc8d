#pragma once
// Which pane instances belong to which word-processor document, so that the active window's panes
// are found again after the framework's current instance has moved on to another window.
#include <QPointer>

#include <memory>
#include <vector>

namespace adx {
class WordTaskPane;
}
namespace word {
class Document;
using DocumentPtr = std::shared_ptr<Document>;
}  // namespace word

struct TWordDocInstanceRec {
    word::DocumentPtr Doc;
    // Guarded: a pane destroyed with its window reads as nullptr, never as a dangling pointer.
    QPointer<adx::WordTaskPane> PrjMgrPane;
    QPointer<adx::WordTaskPane> TabsPane;
    QPointer<adx::WordTaskPane> DocMetaDataPane;
};

class TAdxPaneInstancMgr {
public:
    adx::WordTaskPane* GetPrjMgrPane(const word::DocumentPtr& Doc);
    adx::WordTaskPane* GetTabsPane(const word::DocumentPtr& Doc);
    adx::WordTaskPane* GetDocMetaDataPane(const word::DocumentPtr& Doc);
    // The record of the same document object, or nullptr. Records of closed documents are dropped
    // first, so a document closed and a new one made at the same address never share a record.
    TWordDocInstanceRec* FindRec(const word::DocumentPtr& Doc);
    void SetPrjMgrPane(const word::DocumentPtr& Doc, adx::WordTaskPane* Pane);
    void SetTabsPane(const word::DocumentPtr& Doc, adx::WordTaskPane* Pane);
    void SetDocMetaDataPane(const word::DocumentPtr& Doc, adx::WordTaskPane* Pane);
    int RecordCount() const { return int(recs_.size()); }
    // For tests only: forgets every record.
    void Reset() { recs_.clear(); }

private:
    using Field = QPointer<adx::WordTaskPane> TWordDocInstanceRec::*;
    adx::WordTaskPane* Get(const word::DocumentPtr& Doc, Field Pane);
    void Set(const word::DocumentPtr& Doc, Field Field, adx::WordTaskPane* Pane);
    void DropClosed();

    std::vector<std::unique_ptr<TWordDocInstanceRec>> recs_;
};

// The process-wide registry, made on first use and never freed.
TAdxPaneInstancMgr* PaneInstanceMgr();
