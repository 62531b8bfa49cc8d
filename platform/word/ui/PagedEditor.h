#pragma once
// The editor of a word-processor window. It edits the document's QTextDocument as any QTextEdit does
// (same cursor, same undo), and shows it either in pages or as a draft:
//  - paged: the text is laid out without pages at the widest section's text width and cut into
//    pages of each section's text height (PageFlow.h, as the statistics count pages); each page is
//    painted on a sheet of its section's size with its margins, the header and footer of that
//    section (first-page and even-page ones where the section asks for them), centred across the
//    widest sheet, with a gap to the next sheet;
//  - draft: the text runs down the window's width without pages, on a white area with a margin,
//    page and section breaks shown as dotted lines with their names; page numbers still come from
//    the paged layout (PaperPages.h), brought up to date after a pause in typing.
// Three coordinate spaces: the layout's (the text areas of the pages stacked without gaps), the scene's
// (sheets with margins and gaps; the scroll bars' units) and the viewport's (the scene scrolled,
// zoomed and centred). Mouse positions are mapped back to the layout before the editor sees them.
#include "platform/word/DocumentContent.h"
#include "platform/word/PageFlow.h"
#include "platform/word/ui/PaperPages.h"

#include <QTextEdit>

#include <functional>

class QTimer;

namespace word::ui {

class PageEnds;

enum class ViewMode { Paged, Draft };

// A footnote as its page shows it below the text.
struct PageNote {
    int position = 0;  // of its reference in the text
    QString label, text;
};

// The sheet of a page in pixels at 100% (96 an inch).
struct PageGeometry {
    double width = 816, height = 1056;
    double left = 120, top = 96, right = 120, bottom = 96;  // margins, gutter included
    double headerDistance = 47.2, footerDistance = 47.2;
    static constexpr double Gap = 16;  // between sheets and around them
    static PageGeometry of(const PageSetup& setup);
    double textWidth() const { return width - left - right; }
    double textHeight() const { return height - top - bottom; }
    double pitch() const { return height + Gap; }  // from one sheet's top to the next one's
};

class PagedEditor : public QTextEdit {
    Q_OBJECT
public:
    using Sections = std::function<QList<SectionSpan>()>;
    explicit PagedEditor(QWidget* parent = nullptr);
    ~PagedEditor() override;

    // Where page setup, headers and footers come from; also starts keeping the page ends marked.
    void setSections(Sections sections);
    // Lays the text out again after the page setup changed.
    void relayout();
    // The footnotes to show at the bottom of the pages their references are on.
    void setFootnotes(const QList<PageNote>& notes);

    ViewMode viewMode() const { return mode_; }
    void setViewMode(ViewMode mode);
    int zoom() const { return zoom_; }
    void setZoom(int percent);  // kept within 10..500

    // Pages of the paged view, and the page (from 1) a position lies on there (in draft too).
    int pageCount() const;
    int pageOf(int position) const;
    // The section (from 0) that holds the top of a page (from 0).
    int sectionOfPage(int page) const;
    // The sheet of a page (from 0).
    const PageGeometry& page(int pageIndex = 0) const;
    // The header or footer a page (from 0) shows: its section's first-page one on the section's
    // first page, the even-page one on even pages, where the section asks for them, else the primary;
    // its page fields show that page's numbers. nullptr: none.
    std::unique_ptr<QTextDocument> marginStory(int pageIndex, bool footer) const;
    // Its text ("\r" between paragraphs).
    QString marginText(int pageIndex, bool footer) const;

    // Scrolls so that the position is in view.
    void showPosition(int position);
    // Where the caret at that position is drawn, in viewport coordinates.
    QRectF positionRect(int position) const;
    // The viewport as the screen shows it.
    QImage render();

signals:
    void zoomChanged(int percent);
    void layoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void applyLayout();
    // Cuts the laid-out text into pages again and stacks their sheets.
    void repaginate();
    void takeGeometries(const QList<SectionSpan>& spans);
    double sheetLeft(int pageIndex) const;
    int sheetAt(double sceneY) const;
    // Paints what lies in the exposed part of the viewport.
    void paint(QPainter& painter, const QRect& exposed);
    void paintDraft(QPainter& painter, const QRectF& shown);
    // The dotted lines and names of the page and section breaks in [top, bottom) of the layout.
    void paintBreakMarks(QPainter& painter, double top, double bottom);
    QList<double> textHeights() const;
    // Cuts a copy of the text into the paged view's pages while the window shows a draft.
    void updatePaperPages();
    void paintSheet(QPainter& painter, int pageIndex);
    void followLinkAt(const QPointF& layoutPoint);
    void paintHeaderFooter(QPainter& painter, const QRectF& sheet, int pageIndex);
    void paintFootnotes(QPainter& painter, const QRectF& sheet, int pageIndex);
    // Draws a page's text (pageIndex < 0: the draft's) as far as shown (in the scene) reaches.
    void paintText(QPainter& painter, int pageIndex, const QRectF& shown);
    // Bars at x beside the tracked changes in [top, bottom) of the layout.
    void paintChangeBars(QPainter& painter, double x, double top, double bottom);
    void keepPageSize();
    void fixScrollBars();
    QRectF visibleScene() const;
    QTransform sceneToViewport() const;
    QPointF layoutToScene(const QPointF& p) const;
    // The caret's line at a position in layout coordinates.
    QRectF layoutRect(int position) const;
    QPointF sceneToLayout(const QPointF& p) const;
    QMouseEvent mapped(const QMouseEvent* event) const;
    double contentWidth() const;
    double contentHeight() const;
    double scale() const { return zoom_ / 100.0; }
    bool paged() const { return mode_ == ViewMode::Paged; }

    Sections sections_;
    PageEnds* pageEnds_ = nullptr;
    ViewMode mode_ = ViewMode::Paged;
    int zoom_ = 100;
    QList<PageGeometry> geometries_{PageGeometry()};  // of each section, from 0
    double layoutWidth_ = 576;                        // of the widest section's text
    double sheetWidth_ = 816;                         // of the widest sheet
    QList<PageSlice> pages_{PageSlice()};
    QList<double> sheetTops_{PageGeometry::Gap};  // each page's sheet in the scene
    QList<PageNote> footnotes_;
    PaperPages paper_;              // in draft only
    QTimer* paperDelay_ = nullptr;  // after a pause in typing in draft, paper_ follows the text
    bool fixingScrollBars_ = false;
};

}  // namespace word::ui
