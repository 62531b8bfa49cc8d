/*
 * Keeps the paged view's page breaks available while the window shows a draft, by laying a private
 * clone of the text out at the pages' width and cutting it with FlowPages. update rebuilds the
 * clone and its pages; pageOf reads them; clear drops them.
 */
#include "platform/word/ui/PaperPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace word::ui {

PaperPages::PaperPages() = default;
PaperPages::~PaperPages() = default;

void PaperPages::update(const QTextDocument& text, double width, const std::function<int(int)>& sectionAt,
                        const QList<double>& heights)
{
    copy_.reset(text.clone());
    // With no document margin the copy's y coordinates start at the text's top, as the pages' cut
    // expects.
    copy_->setDocumentMargin(0);
    // Note and comment marks take the room they take in the window.
    for (const int type : {int(NoteObjectType), int(CommentObjectType)})
        if (auto* marks = dynamic_cast<QObject*>(text.documentLayout()->handlerForObject(type)))
            copy_->documentLayout()->registerHandler(type, marks);
    // A negative height lays the copy out as one unpaged column; the width never drops below 20.
    copy_->setPageSize(QSizeF(qMax(20.0, width), -1));
    pages_ = FlowPages(*copy_, sectionAt, heights);
}

void PaperPages::clear()
{
    copy_.reset();
    // One empty slice remains, so pageCount stays 1 and pageOf answers page 1.
    pages_ = {PageSlice()};
}

// PageAtY counts pages from 0, hence the +1; without a copy every position is on page 1.
int PaperPages::pageOf(int position) const { return copy_ ? PageAtY(pages_, LayoutY(*copy_, position)) + 1 : 1; }

}  // namespace word::ui
