#pragma once
// The pages of the paged view while the window shows a draft. The draft runs the text down the
// window's width, yet the status bar still gives the page a position lies on: a copy of the text
// (with its page-end marks and layout margins) laid out at the pages' width and cut as the paged
// view cuts it.
#include "platform/word/PageFlow.h"

#include <QList>

#include <functional>
#include <memory>

class QTextDocument;

namespace word::ui {

class PaperPages {
public:
    PaperPages();
    ~PaperPages();

    // Lays a copy of the text out at width and cuts it into pages (see FlowPages).
    void update(const QTextDocument& text, double width, const std::function<int(int)>& sectionAt,
                const QList<double>& heights);
    // Lets the copy go (the window shows pages again).
    void clear();

    int pageCount() const { return int(pages_.size()); }
    // The page (from 1) a position lies on.
    int pageOf(int position) const;

private:
    std::unique_ptr<QTextDocument> copy_;
    QList<PageSlice> pages_{PageSlice()};
};

}  // namespace word::ui
