/*
 * Shows a text document on top of a QTextEdit, either as a column of paper sheets in paged mode or
 * as one white draft area. The editor's own layout still lays the text out as a single unbroken
 * column at a fixed wrap width. In paged mode, sections_ supplies section spans, takeGeometries
 * turns them into pixel geometries and the layout width, and repaginate cuts the laid-out text
 * into slices with FlowPages and stacks the sheet tops. Painting, scrolling and mouse input all
 * pass through layoutToScene, sceneToLayout and sceneToViewport, and mouse events are mapped back
 * to layout coordinates before QTextEdit handles them. In draft mode paper_ counts pages instead,
 * recounted after edits by a delayed single-shot timer.
 */
#include "platform/word/ui/PagedEditor.h"

#include "platform/word/Bookmarks.h"
#include "platform/word/HiddenText.h"
#include "platform/word/TextOverlays.h"
#include "platform/word/PageMargins.h"
#include "platform/word/RepeatedHeadings.h"
#include "platform/word/ui/CaretLook.h"
#include "platform/word/ui/ChangeBars.h"
#include "platform/word/ui/PageEnds.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace word::ui {

namespace {

// Scene pixels between the draft's white area and its text on the left and top; layoutToScene and
// sceneToLayout add and subtract it.
constexpr double DraftMargin = 24;
const QColor SceneColor(0xC8, 0xCC, 0xD2);
const QColor BreakMarkColor(0x70, 0x70, 0x70);

// The name a draft shows on a break: a page break, or a section break by how its next section starts.
QString BreakName(const QTextDocument& text, const QList<SectionSpan>& spans, int position)
{
    // A break that SectionBreakAt does not report is a page break, named without looking at the
    // spans.
    if (!SectionBreakAt(text, position))
        return PagedEditor::tr("Page Break");
    // The name depends on how the section after the break starts, so the span ending at this break
    // is found and span i + 1 is read; the last span has no next one and is never matched.
    for (int i = 0; i + 1 < spans.size(); ++i)
        if (spans[i].breakPosition == position)
            switch (spans[i + 1].properties.pageSetup.sectionStart) {
            case 0:
                return PagedEditor::tr("Section Break (Continuous)");
            case 1:
                return PagedEditor::tr("Section Break (New Column)");
            case 3:
                return PagedEditor::tr("Section Break (Even Page)");
            case 4:
                return PagedEditor::tr("Section Break (Odd Page)");
            // Any other start value, or a break that no span ends at, falls through to the
            // next-page name.
            default:
                break;
            }
    return PagedEditor::tr("Section Break (Next Page)");
}

}  // namespace

PageGeometry PageGeometry::of(const PageSetup& setup)
{
    PageGeometry g;
    // Points become pixels by PixelsPerPoint, and the gutter widens the left, right or top margin
    // by its position but never the bottom; e.g. a 72-point left margin with a 36-point left
    // gutter gives 108 points before scaling.
    const double gutter = setup.gutter * PixelsPerPoint;
    g.width = setup.pageWidth * PixelsPerPoint;
    g.height = setup.pageHeight * PixelsPerPoint;
    g.left = setup.leftMargin * PixelsPerPoint + (setup.gutterPos == GutterPosLeft ? gutter : 0);
    g.right = setup.rightMargin * PixelsPerPoint + (setup.gutterPos == GutterPosRight ? gutter : 0);
    g.top = setup.topMargin * PixelsPerPoint + (setup.gutterPos == GutterPosTop ? gutter : 0);
    g.bottom = setup.bottomMargin * PixelsPerPoint;
    g.headerDistance = setup.headerDistance * PixelsPerPoint;
    g.footerDistance = setup.footerDistance * PixelsPerPoint;
    return g;
}

PagedEditor::PagedEditor(QWidget* parent) : QTextEdit(parent), paperDelay_(new QTimer(this))
{
    // Each draft edit restarts this timer, so the page count is recounted once, 300 ms after
    // typing stops, rather than on every keystroke; updatePaperPages stops it, so any direct
    // recount cancels a pending one.
    paperDelay_->setSingleShot(true);
    paperDelay_->setInterval(300);
    connect(paperDelay_, &QTimer::timeout, this, [this] {
        updatePaperPages();
        emit layoutChanged();
    });
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The text is laid out as soon as it comes: at a page's width, not at none, where a long paragraph
    // would take a line per word.
    setLineWrapColumnOrWidth(int(layoutWidth_));
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, SceneColor);
    viewport()->setPalette(colours);
    // The scroll bars count in scene units, whatever the editor underneath sets them to.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &PagedEditor::fixScrollBars);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PagedEditor::fixScrollBars);
    // The caret and selection are drawn by paintText, so moving either must repaint the viewport.
    connect(this, &QTextEdit::cursorPositionChanged, viewport(), qOverload<>(&QWidget::update));
    KeepTextLookAtCaret(this);
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

PagedEditor::~PagedEditor() = default;

void PagedEditor::setSections(Sections sections)
{
    sections_ = std::move(sections);
    QTextDocument* text = document();
    UseNoDocumentMargin(*text);  // the margins are the sheet's
    // New sections bring a new PageEnds; deleting the old one also drops its connection to this
    // editor.
    delete pageEnds_;
    pageEnds_ = new PageEnds(text, sections_, this);
    // Connected before markAll runs, so any remarked signal that marking emits is already handled
    // here.
    connect(pageEnds_, &PageEnds::remarked, this, [this] {
        repaginate();
        fixScrollBars();
        viewport()->update();
        emit layoutChanged();
    });
    pageEnds_->markAll();
    connect(text->documentLayout(), &QAbstractTextDocumentLayout::update, viewport(), qOverload<>(&QWidget::update));
    // A change in the laid-out height recuts the pages before the scroll ranges, since the ranges
    // read contentHeight, which depends on the sheet tops repaginate sets.
    connect(text->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        repaginate();
        fixScrollBars();
        emit layoutChanged();
    });
    // In paged mode the layout signals above repaginate; only in draft does an edit start the
    // delayed paper recount.
    connect(text, &QTextDocument::contentsChanged, this, [this] {
        if (!paged())
            paperDelay_->start();
    });
    updatePaperPages();  // before the layout tells the status bar
    applyLayout();
}

void PagedEditor::relayout()
{
    // Page ends are marked again first, then the draft count and the full layout, in the same
    // order setSections uses.
    if (pageEnds_)
        pageEnds_->remarkAll();
    updatePaperPages();
    applyLayout();
}

void PagedEditor::setFootnotes(const QList<PageNote>& notes)
{
    footnotes_ = notes;
    viewport()->update();
}

void PagedEditor::setViewMode(ViewMode mode)
{
    if (mode_ == mode)
        return;
    mode_ = mode;
    // Runs before applyLayout so the layoutChanged it emits reports the new mode's count; in paged
    // mode this just empties paper_.
    updatePaperPages();
    applyLayout();
}

void PagedEditor::setZoom(int percent)
{
    // Clamped to 10..500 percent, e.g. 520 becomes 500, and an unchanged result emits nothing.
    percent = qBound(10, percent, 500);
    if (zoom_ == percent)
        return;
    zoom_ = percent;
    applyLayout();
    emit zoomChanged(zoom_);
}

void PagedEditor::applyLayout()
{
    if (sections_)
        takeGeometries(sections_());
    // Paged text wraps at the sections' layout width, draft text at the viewport width in scene
    // units less a DraftMargin each side, e.g. 1000 pixels at scale 1 gives 952.
    const double width = paged() ? layoutWidth_ : viewport()->width() / scale() - 2 * DraftMargin;
    setLineWrapColumnOrWidth(qMax(20, int(width)));  // the editor lays out again at this width
    // The order matters: the page size fixes the layout width, repaginate then gives the sheet
    // tops, and fixScrollBars reads contentHeight from them.
    keepPageSize();
    repaginate();
    fixScrollBars();
    viewport()->update();
    emit layoutChanged();
}

void PagedEditor::takeGeometries(const QList<SectionSpan>& spans)
{
    geometries_.clear();
    for (const SectionSpan& span : spans)
        geometries_.append(PageGeometry::of(span.properties.pageSetup));
    // At least one geometry is kept so page() can index geometries_ even when there are no spans.
    if (geometries_.isEmpty())
        geometries_.append(PageGeometry());
    layoutWidth_ = spans.isEmpty() ? geometries_.first().textWidth() : LayoutWidth(spans);
    // The scene is as wide as the widest sheet; sheetLeft centres narrower ones within it.
    sheetWidth_ = 0;
    for (const PageGeometry& g : geometries_)
        sheetWidth_ = qMax(sheetWidth_, g.width);
}

void PagedEditor::repaginate()
{
    if (!paged() || !sections_) {
        // Draft mode, or no section source, gives one slice over the whole document height in
        // section 0.
        pages_ = {PageSlice{0, document()->documentLayout()->documentSize().height(), 0, {}}};
    } else {
        // Sections may have come or gone with the last edit: a new widest one lays the text out again.
        const QList<SectionSpan> spans = sections_();
        const double width = layoutWidth_;
        takeGeometries(spans);
        // Compared with the width from before takeGeometries, so the text is rewrapped only when
        // that width changed.
        if (layoutWidth_ != width) {
            setLineWrapColumnOrWidth(qMax(20, int(layoutWidth_)));
            keepPageSize();
        }
        // FlowPages gets each position's section and, indexed like geometries_, each section's
        // text height per page.
        pages_ = FlowPages(
            *document(), [&](int position) { return SectionAt(spans, position); }, textHeights());
    }
    sheetTops_.clear();
    // Sheets stack from one Gap down, each next top lying page(k).pitch() below the one before;
    // sheetAt searches these tops.
    double top = PageGeometry::Gap;
    for (int k = 0; k < pages_.size(); ++k) {
        sheetTops_.append(top);
        top += page(k).pitch();
    }
}

QList<double> PagedEditor::textHeights() const
{
    QList<double> heights;
    for (const PageGeometry& g : geometries_)
        heights.append(g.textHeight());
    return heights;
}

void PagedEditor::updatePaperPages()
{
    paperDelay_->stop();
    // In paged mode or without sections paper_ is emptied, and the stop above has already dropped
    // any pending recount.
    if (paged() || !sections_) {
        paper_.clear();
        return;
    }
    const QList<SectionSpan> spans = sections_();
    takeGeometries(spans);
    // paper_ counts the draft's pages at the paged layout width, not at the draft's own wrap
    // width.
    paper_.update(
        *document(), layoutWidth_, [&](int position) { return SectionAt(spans, position); }, textHeights());
}

const PageGeometry& PagedEditor::page(int pageIndex) const
{
    const int section = pages_.value(pageIndex).section;
    // An index past pages_ reads a default-constructed slice and the section is clamped to
    // geometries_, so any index gives some geometry.
    return geometries_[qBound(0, section, int(geometries_.size()) - 1)];
}

int PagedEditor::pageCount() const { return paged() ? int(pages_.size()) : paper_.pageCount(); }

int PagedEditor::pageOf(int position) const
{
    if (!paged())
        return paper_.pageOf(position);
    // Page numbers start at 1: draft asks paper_, paged finds the slice holding the top of the
    // position's line and adds 1.
    return PageAtY(pages_, layoutRect(position).top()) + 1;
}

int PagedEditor::sectionOfPage(int pageIndex) const
{
    // The index is clamped first, so -1 reads the first page and too large an index the last.
    return pages_.value(qBound(0, pageIndex, int(pages_.size()) - 1)).section;
}

// ---- coordinates ---------------------------------------------------------------------------------

// Sheets narrower than the widest are centred across it.
double PagedEditor::sheetLeft(int pageIndex) const
{
    // E.g. with an 816-pixel widest sheet, a 612-pixel sheet starts 102 pixels further right.
    return PageGeometry::Gap + (sheetWidth_ - page(pageIndex).width) / 2;
}

int PagedEditor::sheetAt(double sceneY) const
{
    // upper_bound finds the first top greater than sceneY, so the sheet before it is the one
    // starting at or above it; points above the first sheet clamp to 0 and points past the last to
    // the last.
    const auto it = std::upper_bound(sheetTops_.cbegin(), sheetTops_.cend(), sceneY);
    return qBound(0, int(it - sheetTops_.cbegin()) - 1, int(sheetTops_.size()) - 1);
}

QPointF PagedEditor::layoutToScene(const QPointF& p) const
{
    if (!paged())
        return p + QPointF(DraftMargin, DraftMargin);
    const int k = PageAtY(pages_, p.y());
    // The sheet's text starts below its top margin and any repeated heading band, and layout y is
    // measured from the slice's top.
    const double textTop = sheetTops_[k] + page(k).top + pages_[k].heading.height();
    return QPointF(sheetLeft(k) + page(k).left + p.x(), textTop + (p.y() - pages_[k].top));
}

QPointF PagedEditor::sceneToLayout(const QPointF& p) const
{
    if (!paged())
        return p - QPointF(DraftMargin, DraftMargin);
    const int k = sheetAt(p.y());
    const double x = p.x() - sheetLeft(k) - page(k).left;
    const Band& heading = pages_[k].heading;
    double within = p.y() - sheetTops_[k] - page(k).top;
    // Clicks on a repeated heading row map into the original row at its own layout position.
    if (within >= 0 && within < heading.height())
        return QPointF(x, heading.top + within);  // a repeated heading row is the row itself
    // Other points are clamped into the slice up to one pixel short of its bottom, so margin
    // clicks land on this page's text; e.g. a slice from 100 to 600 with no heading maps a within
    // of 700 to y 599.
    const double shown = qMax(0.0, pages_[k].bottom - pages_[k].top - 1);
    within = qBound(0.0, within - heading.height(), shown);
    return QPointF(x, pages_[k].top + within);
}

double PagedEditor::contentWidth() const
{
    // Paged width is the widest sheet plus a Gap each side; draft width equals the viewport in
    // scene units, so the horizontal range comes out 0.
    return paged() ? sheetWidth_ + 2 * PageGeometry::Gap : viewport()->width() / scale();
}

double PagedEditor::contentHeight() const
{
    // Reads the last sheet top, so it needs repaginate to have filled sheetTops_.
    if (paged())
        return sheetTops_.last() + page(int(pages_.size()) - 1).pitch();
    return document()->documentLayout()->documentSize().height() + 2 * DraftMargin;
}

QTransform PagedEditor::sceneToViewport() const
{
    // Content narrower than the viewport is centred by half the spare viewport pixels; scroll
    // values are in scene units, so they are subtracted after scaling.
    const double centring = qMax(0.0, (viewport()->width() - contentWidth() * scale()) / 2);
    QTransform t;
    t.translate(centring, 0);
    t.scale(scale(), scale());
    t.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    return t;
}

QRectF PagedEditor::visibleScene() const { return sceneToViewport().inverted().mapRect(QRectF(viewport()->rect())); }

// The editor underneath sets the text width alone whenever its scroll bars come or go; the layout's
// width comes back here. The text is laid out without pages: repaginate() cuts it.
void PagedEditor::keepPageSize()
{
    if (!paged())
        return;
    // A height of -1 leaves the document unpaginated; the size is set only when it differs, since
    // setting it lays the text out again.
    const QSizeF wanted(qMax(20.0, layoutWidth_), -1);
    if (document()->pageSize() != wanted)
        document()->setPageSize(wanted);
}

void PagedEditor::fixScrollBars()
{
    // Setting ranges below can emit rangeChanged, which is connected back here; the flag stops
    // that re-entry.
    if (fixingScrollBars_)
        return;
    fixingScrollBars_ = true;
    keepPageSize();
    const QSizeF shown = QSizeF(viewport()->size()) / scale();
    // The range is in scene units, content height less what is shown, rounded up and never
    // negative; e.g. 3000 tall with 800 shown gives 0..2200.
    verticalScrollBar()->setRange(0, qMax(0, int(std::ceil(contentHeight() - shown.height()))));
    verticalScrollBar()->setPageStep(qMax(1, int(shown.height())));
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, qMax(0, int(std::ceil(contentWidth() - shown.width()))));
    horizontalScrollBar()->setPageStep(qMax(1, int(shown.width())));
    fixingScrollBars_ = false;
}

QRectF PagedEditor::layoutRect(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    // An empty rect when the block has no layout; showPosition then does nothing.
    if (!block.isValid() || !block.layout())
        return {};
    const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    // With no line for the position, the caret box spans the whole block at its left.
    if (!line.isValid())
        return QRectF(rect.topLeft(), QSizeF(1, rect.height()));
    return QRectF(rect.left() + line.cursorToX(position - block.position()), rect.top() + line.y(), 1, line.height());
}

QRectF PagedEditor::positionRect(int position) const
{
    const QRectF inLayout = layoutRect(position);
    // Layout goes to scene through the page the position falls on, then to viewport, where the
    // transform also scales the size.
    const QPointF topLeft = layoutToScene(inLayout.topLeft());
    return sceneToViewport().mapRect(QRectF(topLeft, inLayout.size()));
}

void PagedEditor::showPosition(int position)
{
    const QRectF inLayout = layoutRect(position);
    if (inLayout.isNull())
        return;
    const double top = layoutToScene(inLayout.topLeft()).y();
    const QRectF shown = visibleScene();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls only when the line lies above or below the visible scene, leaving 4 units of space
    // beyond it.
    if (top < shown.top())
        bar->setValue(int(top) - 4);
    else if (top + inLayout.height() > shown.bottom())
        bar->setValue(int(std::ceil(top + inLayout.height() - shown.height())) + 4);
}

// ---- painting ------------------------------------------------------------------------------------

void PagedEditor::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    paint(painter, event->rect());
}

QImage PagedEditor::render()
{
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Filled first, because in paged mode paint draws no background between the sheets.
    image.fill(SceneColor);
    QPainter painter(&image);
    paint(painter, viewport()->rect());
    return image;
}

void PagedEditor::paint(QPainter& painter, const QRect& exposed)
{
    painter.setTransform(sceneToViewport());
    // The exposed viewport rectangle in scene units decides which sheets are drawn.
    const QRectF shown = sceneToViewport().inverted().mapRect(QRectF(exposed));
    if (!paged()) {
        paintDraft(painter, shown);
        return;
    }
    const int first = sheetAt(shown.top());
    const int last = sheetAt(shown.bottom());
    // Each sheet is filled before its text is drawn so the text lies on the white.
    for (int k = first; k <= last; ++k) {
        paintSheet(painter, k);
        paintText(painter, k, shown);
    }
}

// The text on a white area as wide as the window, as long as the text or the window.
void PagedEditor::paintDraft(QPainter& painter, const QRectF& shown)
{
    // The larger of content height and exposed bottom, so white reaches the window's bottom even
    // when the text is short.
    painter.fillRect(QRectF(0, 0, contentWidth(), std::max(contentHeight(), shown.bottom())), Qt::white);
    paintText(painter, -1, shown);
}

void PagedEditor::paintSheet(QPainter& painter, int pageIndex)
{
    const PageGeometry& g = page(pageIndex);
    const QRectF sheet(sheetLeft(pageIndex), sheetTops_[pageIndex], g.width, g.height);
    // A translucent black copy offset by 3 pixels, drawn first, is the shadow.
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(sheet);
    paintHeaderFooter(painter, sheet, pageIndex);
    paintFootnotes(painter, sheet, pageIndex);
}

std::unique_ptr<QTextDocument> PagedEditor::marginStory(int pageIndex, bool footer) const
{
    if (!sections_)
        return nullptr;
    const QList<SectionSpan> spans = sections_();
    const int section = sectionOfPage(pageIndex);
    // A page whose section has no span gets no header or footer.
    if (section >= spans.size())
        return nullptr;
    int sectionPages = 0;
    // Counts this section's pages across the whole document for its page total; this happens for
    // each header and each footer painted.
    for (int page = 0; page < pageCount(); ++page)
        sectionPages += sectionOfPage(page) == section ? 1 : 0;
    // A section's first page is page 0 or one whose previous page lies in another section.
    const bool firstOfSection = pageIndex == 0 || sectionOfPage(pageIndex - 1) != section;
    // Numbers are 1-based; e.g. the third sheet of ten, in a section of four pages, gets 3, 10 and
    // 4.
    return MarginStoryForPage(spans[section].properties, footer, firstOfSection,
                              PageNumbers{pageIndex + 1, pageCount(), sectionPages});
}

QString PagedEditor::marginText(int pageIndex, bool footer) const
{
    const std::unique_ptr<QTextDocument> story = marginStory(pageIndex, footer);
    // characterCount includes the final paragraph separator, so the text stops one before it.
    return story ? WordText(*story, 0, story->characterCount() - 1) : QString();
}

// Headers and footers are drawn paler than the text, as they are not where the caret goes.
void PagedEditor::paintHeaderFooter(QPainter& painter, const QRectF& sheet, int pageIndex)
{
    const PageGeometry& g = page(pageIndex);
    // A strip across the text width as tall as the sheet: the header's top moves down by the
    // header distance, the footer's bottom up by the footer distance.
    const QRectF across(sheet.left() + g.left, sheet.top(), g.textWidth(), sheet.height());
    painter.save();
    painter.setOpacity(0.7);
    if (const auto header = marginStory(pageIndex, false))
        DrawMarginStory(painter, *header, across.adjusted(0, g.headerDistance, 0, 0), false, nullptr);
    if (const auto footer = marginStory(pageIndex, true))
        DrawMarginStory(painter, *footer, across.adjusted(0, 0, 0, -g.footerDistance), true, nullptr);
    painter.restore();
}

// Below the text area, above the footer: a short rule and the page's footnotes in a smaller type,
// as many as the bottom margin holds.
void PagedEditor::paintFootnotes(QPainter& painter, const QRectF& sheet, int pageIndex)
{
    QStringList lines;
    for (const PageNote& note : footnotes_)
        if (pageOf(note.position) == pageIndex + 1)
            lines.append(note.label + QLatin1Char(' ') + QString(note.text).replace(QChar(ParagraphMark), QChar(' ')));
    if (lines.isEmpty())
        return;
    const PageGeometry& g = page(pageIndex);
    // Starts 4 pixels below the text area and ends 8 pixels short of the room above the footer;
    // drawing is clipped to it, so notes that do not fit are cut off.
    const QRectF area(sheet.left() + g.left, sheet.top() + g.top + g.textHeight() + 4, g.textWidth(),
                      g.bottom - g.footerDistance - 8);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    QFont font = document()->defaultFont();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(area.left(), area.top()), QPointF(area.left() + area.width() / 3, area.top()));
    painter.drawText(area.adjusted(0, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     lines.join(QChar('\n')));
    painter.restore();
}

// Draws the layout's page (all of it in draft) where the scene puts it, with caret and selection.
void PagedEditor::paintText(QPainter& painter, int pageIndex, const QRectF& shown)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, Qt::black);
    // The caret is drawn only while the editor has focus and is editable; the selection uses the
    // palette's highlight colours, and extra selections follow it.
    if (hasFocus() && !isReadOnly())
        context.cursorPosition = textCursor().position();
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = cursor;
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    for (const ExtraSelection& extra : extraSelections())
        context.selections.append({extra.cursor, extra.format});
    painter.save();
    // Only what the exposed part of the viewport shows is drawn, and only its paragraphs are looked at.
    if (pageIndex >= 0) {
        const PageSlice& slice = pages_[pageIndex];
        const QPointF at = layoutToScene(QPointF(0, slice.top));
        // Moves the painter so layout y slice.top lands at the sheet's text top and layout x 0 at
        // its left margin.
        painter.translate(at.x(), at.y() - slice.top);
        const QRectF sliceRect(-page(pageIndex).left, slice.top, page(pageIndex).width, slice.bottom - slice.top);
        context.clip = sliceRect;
        // The repeated heading is drawn while the clip is still the whole slice, before the
        // painter is clipped.
        PaintRepeatedHeading(painter, *document(), slice, context);
        painter.setClipRect(sliceRect, Qt::IntersectClip);
        // The exposed scene rectangle, moved into layout coordinates, narrows the clip so only
        // exposed paragraphs are drawn.
        context.clip = sliceRect.intersected(shown.translated(-at.x(), slice.top - at.y()));
    } else {
        painter.translate(DraftMargin, DraftMargin);
        context.clip = shown.translated(-DraftMargin, -DraftMargin);
    }
    // A slice wholly outside the exposed area draws nothing.
    if (!context.clip.isEmpty()) {
        context.selections.append(HiddenTextSelections(*document(), context.clip));
        document()->documentLayout()->draw(&painter, context);
        PaintTextOverlays(painter, *document(), context.clip);
        // Change bars sit halfway across the left margin, or the draft margin, in layout x.
        const double barX = pageIndex >= 0 ? -page(pageIndex).left / 2 : -DraftMargin / 2;
        paintChangeBars(painter, barX, context.clip.top(), context.clip.bottom());
        if (pageIndex < 0)
            paintBreakMarks(painter, context.clip.top(), context.clip.bottom());
    }
    painter.restore();
}

// A dotted line from the break to the right edge of the text, a section break's doubled, with the
// break's name in the middle.
void PagedEditor::paintBreakMarks(QPainter& painter, double top, double bottom)
{
    std::optional<QList<SectionSpan>> spans;  // looked up only when a break is in view
    QFont font = document()->defaultFont();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    const QFontMetricsF metrics(font);
    const double right = document()->textWidth();
    ForEachBlockBetween(*document(), top, bottom, [&](const QTextBlock& block, const QRectF& box) {
        const QString text = block.text();
        // Each break character in the block is visited in turn.
        for (int i = text.indexOf(QChar(BreakCharacter)); i >= 0; i = text.indexOf(QChar(BreakCharacter), i + 1)) {
            if (!spans)
                spans = sections_ ? sections_() : QList<SectionSpan>();
            const QTextLine line = block.layout()->lineForTextPosition(i);
            if (!line.isValid())
                continue;
            // A break with text after it on its line is marked above that line, across the text.
            const bool ends = i + 1 >= line.textStart() + line.textLength();
            // A break ending its line is drawn at mid-line from 4 pixels past it; one with text
            // after it runs from x 0 along the line's top.
            const double y = box.top() + line.y() + (ends ? line.height() / 2 : 0);
            const double left = ends ? box.left() + line.cursorToX(i + 1) + 4 : 0;
            const bool section = SectionBreakAt(*document(), block.position() + i).has_value();
            painter.setPen(QPen(BreakMarkColor, 1, Qt::DotLine));
            for (const double at : section ? QList<double>{y - 1.5, y + 1.5} : QList<double>{y})
                painter.drawLine(QPointF(left, at), QPointF(right, at));
            const QString name = BreakName(*document(), *spans, block.position() + i);
            const double width = metrics.horizontalAdvance(name) + 8;
            // The label is centred between the line's start and the text's right edge, on white so
            // the dots do not cross it.
            const QRectF label((left + right - width) / 2, y - metrics.height() / 2, width, metrics.height());
            painter.fillRect(label, Qt::white);
            painter.setFont(font);
            painter.drawText(label, Qt::AlignCenter, name);
        }
    });
}

void PagedEditor::paintChangeBars(QPainter& painter, double x, double top, double bottom)
{
    for (const ChangeBar& bar : ChangeBarsIn(*document(), top, bottom)) {
        painter.setPen(QPen(bar.color, 2));
        painter.drawLine(QPointF(x, bar.top), QPointF(x, bar.bottom));
    }
}

// ---- events --------------------------------------------------------------------------------------

void PagedEditor::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    // Draft text rewraps to the new viewport width; in paged mode only the scroll ranges change.
    if (!paged())
        applyLayout();
    fixScrollBars();
}

// sceneToViewport reads the scroll values at paint time, so a scroll only needs a repaint.
void PagedEditor::scrollContentsBy(int, int) { viewport()->update(); }

// Input methods place their window at the caret as it is drawn, not where the editor underneath
// thinks it is.
QVariant PagedEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle)
        return positionRect(textCursor().position()).toAlignedRect();
    return QTextEdit::inputMethodQuery(query);
}

void PagedEditor::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::wheelEvent(event);
        return;
    }
    // A wheel notch reports 120 units, so each notch changes the zoom by 10 percent; smaller
    // deltas truncate to 0 steps yet are still accepted.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setZoom(zoom_ + 10 * steps);
    event->accept();
}

void PagedEditor::keyPressEvent(QKeyEvent* event)
{
    // The caret may have come after a note reference by an edit rather than a move.
    TakeTextLook(this);
    QTextEdit::keyPressEvent(event);
    // Keeps the caret in view in scene terms after every key.
    showPosition(textCursor().position());
}

QMouseEvent PagedEditor::mapped(const QMouseEvent* event) const
{
    const QPointF scene = sceneToViewport().inverted().map(event->position());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The point goes from viewport to scene to layout, less the scroll offset, so QTextEdit is
    // handed layout coordinates minus its scroll values; followLinkAt adds them back.
    return QMouseEvent(event->type(), sceneToLayout(scene) - offset, event->scenePosition(), event->globalPosition(),
                       event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
}

void PagedEditor::mousePressEvent(QMouseEvent* event)
{
    QMouseEvent inLayout = mapped(event);
    QTextEdit::mousePressEvent(&inLayout);
}

void PagedEditor::mouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent inLayout = mapped(event);
    QTextEdit::mouseMoveEvent(&inLayout);
}

void PagedEditor::mouseReleaseEvent(QMouseEvent* event)
{
    QMouseEvent inLayout = mapped(event);
    QTextEdit::mouseReleaseEvent(&inLayout);
    // Ctrl with a left release follows a link after the editor has handled the release.
    if (event->button() == Qt::LeftButton && event->modifiers() & Qt::ControlModifier)
        followLinkAt(inLayout.position() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

// Ctrl+click on a link to a bookmark of the document takes the caret there.
void PagedEditor::followLinkAt(const QPointF& layoutPoint)
{
    const int at = document()->documentLayout()->hitTest(layoutPoint, Qt::ExactHit);
    // ExactHit gives -1 when the point is on no character.
    if (at < 0)
        return;
    QTextCursor cursor(document());
    // A cursor's char format is that of the character before it, so the cursor goes one past the
    // hit, bounded by the last position.
    cursor.setPosition(std::min(at + 1, document()->characterCount() - 1));
    const int target = BookmarkPosition(*document(), InternalLinkTarget(cursor.charFormat()));
    // A negative target leaves the caret where it is.
    if (target < 0)
        return;
    cursor.setPosition(target);
    setTextCursor(cursor);
    showPosition(target);
}

void PagedEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    QMouseEvent inLayout = mapped(event);
    QTextEdit::mouseDoubleClickEvent(&inLayout);
}

}  // namespace word::ui
