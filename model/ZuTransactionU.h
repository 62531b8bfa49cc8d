#pragma once
// "Begin, then commit or roll back" on a project database, written once.
#include "model/DocsDbU.h"
#include "model/ZuDocU.h"

#include <vector>

// Own: begins a transaction only when none is open and then owns it; a caller's open transaction is
// joined and left alone. Always: begins unconditionally (which does nothing when one is open) and
// commits or rolls back whatever transaction is open, the caller's included.
// Destroyed without Commit or Rollback, it rolls back what it owns.
class TZuTransaction {
public:
    enum TKind { Own, Always };

    explicit TZuTransaction(IDocsDb& Db, TKind Kind = Own) : db_(Db), owner_(Kind == Always || !Db.InTransaction())
    {
        if (owner_)
            db_.BeginTransaction();
    }
    ~TZuTransaction()
    {
        if (done_ || !owner_)
            return;
        try {
            db_.Rollback();
        } catch (...) {
            // Only reached while another exception leaves the operation; that one is reported.
        }
    }
    TZuTransaction(const TZuTransaction&) = delete;
    TZuTransaction& operator=(const TZuTransaction&) = delete;

    bool Owned() const { return owner_; }
    void Commit()
    {
        if (owner_)
            db_.Commit();
        done_ = true;
    }
    void Rollback()
    {
        done_ = true;
        if (owner_)
            db_.Rollback();
    }

private:
    IDocsDb& db_;
    bool owner_;
    bool done_ = false;
};

// Remembers which documents hold unsaved content, index texts, row values or tags and, unless Keep() is called, marks
// them unsaved again: a write that never reached the file is then written by the next save.
class TZuDirtyMarks {
public:
    explicit TZuDirtyMarks(const TZuDocList& Docs)
    {
        for (TZuDoc* doc : Docs)
            marks_.push_back({doc, doc->ContentDirty, doc->FtsPropsDirty, doc->RowDirty, doc->TagsDirty, doc->Tags});
    }
    ~TZuDirtyMarks()
    {
        if (kept_)
            return;
        for (const Mark& mark : marks_) {
            mark.doc->ContentDirty = mark.doc->ContentDirty || mark.content;
            mark.doc->FtsPropsDirty = mark.doc->FtsPropsDirty || mark.props;
            mark.doc->RowDirty = mark.doc->RowDirty || mark.row;
            mark.doc->TagsDirty = mark.doc->TagsDirty || mark.tags;
            if (mark.tags)
                mark.doc->Tags = mark.tagList;  // ids given to new tags were rolled back
        }
    }
    TZuDirtyMarks(const TZuDirtyMarks&) = delete;
    TZuDirtyMarks& operator=(const TZuDirtyMarks&) = delete;

    void Keep() { kept_ = true; }

private:
    struct Mark {
        TZuDoc* doc;
        bool content;
        bool props;
        bool row;
        bool tags;
        TZuTagArray tagList;
    };
    std::vector<Mark> marks_;
    bool kept_ = false;
};
