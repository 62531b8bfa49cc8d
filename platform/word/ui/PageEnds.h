#pragma once
// Keeps the paragraphs' page-break policy in step with the page and section breaks of the text, so
// that the paged layout ends a page where a break starts one. Only the "always after" flag is ours:
// no file format writes it, and a paragraph's own "page break before" stays as it was read. Where
// sections differ in text width, it also keeps each paragraph's layout margin (PageFlow.h).
//
// A break that starts a page ends the page after its paragraph; a section break at the very start
// of a paragraph with text after it ends the page before it (a page break there ends its page
// itself, see PageFlow.h).
// The flags follow edits after the current event, joined to the edit that caused them, so that an
// undo takes them back together with the break.
#include "platform/word/DocumentContent.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QTextBlock;
class QTextDocument;

namespace word::ui {

class PageEnds : public QObject {
    Q_OBJECT
public:
    using Sections = std::function<QList<SectionSpan>()>;
    PageEnds(QTextDocument* text, Sections sections, QObject* parent = nullptr);

    // The first look at a text: marks all of it now, leaving no undo step when nobody has edited it
    // yet, and the modified flag as it was.
    void markAll();
    // Marks all of the text again (the sections changed), as part of the last edit.
    void remarkAll();
    // Marks the paragraphs still waiting after edits.
    void flush();

signals:
    // Some paragraphs' marks changed: pages may end elsewhere although the text's size did not.
    void remarked();

private:
    void changed(int position, int removed, int added);
    // Returns whether it told that pages may end elsewhere.
    bool mark(int from, int to);
    bool holdsBreak(int from, int to) const;
    using SpansOnDemand = std::function<const QList<SectionSpan>&()>;
    bool endsPage(const QTextBlock& block, const SpansOnDemand& spans) const;
    bool hasPageBreakAt(const QTextBlock& block, int offset, const QList<SectionSpan>& spans) const;

    QPointer<QTextDocument> text_;  // goes with its document, maybe before the editor
    Sections sections_;
    int pendingFrom_ = -1;
    int pendingTo_ = -1;
    bool marking_ = false;
    bool removedText_ = false;   // since the last flush
    bool uniformWidths_ = true;  // all sections share one text width: no layout margins
};

}  // namespace word::ui
