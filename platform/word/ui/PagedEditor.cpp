#include "platform/word/ui/PagedEditor.h"

#include "platform/word/DoubleStrikes.h"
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
#include <QWheelEvent>

#include <cmath>

namespace word::ui {

namespace {

constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr double DraftMargin = 12;
const QColor SceneColor(0xC8, 0xCC, 0xD2);
const QColor MarginTextColor(0x60, 0x60, 0x60);

// The layout's pages are the text area alone; the margins are the sheet's. Done once, without an
// undo step or a change of the modified flag, when nobody has edited the text yet.
void UseNoDocumentMargin(QTextDocument* text)
{
    if (text->documentMargin() == 0)
        return;
    const bool fresh = !text->isUndoAvailable() && !text->isRedoAvailable();
    const bool modified = text->isModified();
    text->setDocumentMargin(0);
    if (fresh)
        text->clearUndoRedoStacks();
    text->setModified(modified);
}

}  // namespace

PageGeometry PageGeometry::of(const PageSetup& setup)
{
    PageGeometry g;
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

PagedEditor::PagedEditor(QWidget* parent) : QTextEdit(parent)
{
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, SceneColor);
    viewport()->setPalette(colours);
    // The scroll bars count in scene units, whatever the editor underneath sets them to.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &PagedEditor::fixScrollBars);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PagedEditor::fixScrollBars);
    connect(this, &QTextEdit::cursorPositionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

PagedEditor::~PagedEditor() = default;

void PagedEditor::setSections(Sections sections)
{
    sections_ = std::move(sections);
    QTextDocument* text = document();
    UseNoDocumentMargin(text);
    delete pageEnds_;
    pageEnds_ = new PageEnds(text, sections_, this);
    pageEnds_->markAll();
    connect(text->documentLayout(), &QAbstractTextDocumentLayout::update, viewport(), qOverload<>(&QWidget::update));
    connect(text->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        fixScrollBars();
        emit layoutChanged();
    });
    applyLayout();
}

void PagedEditor::relayout()
{
    if (pageEnds_)
        pageEnds_->remarkAll();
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
    applyLayout();
}

void PagedEditor::setZoom(int percent)
{
    percent = qBound(10, percent, 500);
    if (zoom_ == percent)
        return;
    zoom_ = percent;
    applyLayout();
    emit zoomChanged(zoom_);
}

void PagedEditor::applyLayout()
{
    if (sections_) {
        const QList<SectionSpan> spans = sections_();
        page_ = PageGeometry::of(spans.isEmpty() ? PageSetup{} : spans.first().properties.pageSetup);
    }
    const double width = paged() ? page_.textWidth() : viewport()->width() / scale() - 2 * DraftMargin;
    setLineWrapColumnOrWidth(qMax(20, int(width)));  // the editor lays out again at this width
    keepPageSize();
    fixScrollBars();
    viewport()->update();
    emit layoutChanged();
}

int PagedEditor::pageCount() const
{
    return paged() ? qMax(1, document()->pageCount()) : 1;
}

int PagedEditor::pageOf(int position) const
{
    if (!paged())
        return 1;
    return qBound(1, int(layoutRect(position).top() / page_.textHeight()) + 1, pageCount());
}

int PagedEditor::sectionOfPage(int pageIndex) const
{
    if (!sections_)
        return 0;
    const int position =
        document()->documentLayout()->hitTest(QPointF(1, pageIndex * page_.textHeight() + 1), Qt::FuzzyHit);
    const QList<SectionSpan> spans = sections_();
    for (int i = 0; i < spans.size(); ++i)
        if (position < spans[i].end)
            return i;
    return qMax(0, int(spans.size()) - 1);
}

// ---- coordinates ---------------------------------------------------------------------------------

QPointF PagedEditor::layoutToScene(const QPointF& p) const
{
    if (!paged())
        return p + QPointF(DraftMargin, DraftMargin);
    const int k = qMax(0, int(std::floor(p.y() / page_.textHeight())));
    return QPointF(PageGeometry::Gap + page_.left + p.x(),
                   PageGeometry::Gap + k * page_.pitch() + page_.top + (p.y() - k * page_.textHeight()));
}

QPointF PagedEditor::sceneToLayout(const QPointF& p) const
{
    if (!paged())
        return p - QPointF(DraftMargin, DraftMargin);
    const int k = qBound(0, int(std::floor((p.y() - PageGeometry::Gap) / page_.pitch())), pageCount() - 1);
    const double within =
        qBound(0.0, p.y() - PageGeometry::Gap - k * page_.pitch() - page_.top, page_.textHeight() - 1);
    return QPointF(p.x() - PageGeometry::Gap - page_.left, k * page_.textHeight() + within);
}

double PagedEditor::contentWidth() const
{
    return paged() ? page_.width + 2 * PageGeometry::Gap : viewport()->width() / scale();
}

double PagedEditor::contentHeight() const
{
    if (paged())
        return pageCount() * page_.pitch() + PageGeometry::Gap;
    return document()->documentLayout()->documentSize().height() + 2 * DraftMargin;
}

QTransform PagedEditor::sceneToViewport() const
{
    const double centring = qMax(0.0, (viewport()->width() - contentWidth() * scale()) / 2);
    QTransform t;
    t.translate(centring, 0);
    t.scale(scale(), scale());
    t.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    return t;
}

QRectF PagedEditor::visibleScene() const
{
    return sceneToViewport().inverted().mapRect(QRectF(viewport()->rect()));
}

// The editor underneath sets the text width alone, and a page height of none, whenever its scroll
// bars come or go; the pages come back here.
void PagedEditor::keepPageSize()
{
    if (!paged())
        return;
    const QSizeF wanted(qMax(20.0, page_.textWidth()), qMax(20.0, page_.textHeight()));
    if (document()->pageSize() != wanted)
        document()->setPageSize(wanted);
}

void PagedEditor::fixScrollBars()
{
    if (fixingScrollBars_)
        return;
    fixingScrollBars_ = true;
    keepPageSize();
    const QSizeF shown = QSizeF(viewport()->size()) / scale();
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
    if (!block.isValid() || !block.layout())
        return {};
    const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return QRectF(rect.topLeft(), QSizeF(1, rect.height()));
    return QRectF(rect.left() + line.cursorToX(position - block.position()), rect.top() + line.y(), 1, line.height());
}

QRectF PagedEditor::positionRect(int position) const
{
    const QRectF inLayout = layoutRect(position);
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
    if (top < shown.top())
        bar->setValue(int(top) - 4);
    else if (top + inLayout.height() > shown.bottom())
        bar->setValue(int(std::ceil(top + inLayout.height() - shown.height())) + 4);
}

// ---- painting ------------------------------------------------------------------------------------

void PagedEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    paint(painter);
}

QImage PagedEditor::render()
{
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(SceneColor);
    QPainter painter(&image);
    paint(painter);
    return image;
}

void PagedEditor::paint(QPainter& painter)
{
    painter.setTransform(sceneToViewport());
    if (!paged()) {
        paintText(painter, -1);
        return;
    }
    const QRectF shown = visibleScene();
    const int first = qMax(0, int((shown.top() - PageGeometry::Gap) / page_.pitch()));
    const int last = qMin(pageCount() - 1, int((shown.bottom() - PageGeometry::Gap) / page_.pitch()));
    for (int k = first; k <= last; ++k) {
        paintSheet(painter, k);
        paintText(painter, k);
    }
}

void PagedEditor::paintSheet(QPainter& painter, int pageIndex)
{
    const QRectF sheet(PageGeometry::Gap, PageGeometry::Gap + pageIndex * page_.pitch(), page_.width, page_.height);
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(sheet);
    paintHeaderFooter(painter, sheet, pageIndex);
    paintFootnotes(painter, sheet, pageIndex);
}

QString PagedEditor::marginText(int pageIndex, bool footer) const
{
    if (!sections_)
        return {};
    const QList<SectionSpan> spans = sections_();
    const int section = sectionOfPage(pageIndex);
    if (section >= spans.size())
        return {};
    const PageSetup& setup = spans[section].properties.pageSetup;
    const HeaderFooterTexts& texts = footer ? spans[section].properties.footers : spans[section].properties.headers;
    const bool firstOfSection = pageIndex == 0 || sectionOfPage(pageIndex - 1) != section;
    if (setup.differentFirstPageHeaderFooter && firstOfSection)
        return texts.firstPage;
    const bool even = (pageIndex + 1) % 2 == 0;
    return setup.oddAndEvenPagesHeaderFooter && even ? texts.evenPages : texts.primary;
}

void PagedEditor::paintHeaderFooter(QPainter& painter, const QRectF& sheet, int pageIndex)
{
    const QRectF across(sheet.left() + page_.left, sheet.top(), page_.textWidth(), sheet.height());
    paintMarginText(painter, across.adjusted(0, page_.headerDistance, 0, 0), marginText(pageIndex, false), false);
    paintMarginText(painter, across.adjusted(0, 0, 0, -page_.footerDistance), marginText(pageIndex, true), true);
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
    const QRectF area(sheet.left() + page_.left, sheet.top() + page_.top + page_.textHeight() + 4, page_.textWidth(),
                      page_.bottom - page_.footerDistance - 8);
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

// Paragraphs of a header from the top of the area down, of a footer from its bottom up.
void PagedEditor::paintMarginText(QPainter& painter, const QRectF& area, const QString& text, bool footer)
{
    if (text.isEmpty())
        return;
    painter.save();
    painter.setFont(document()->defaultFont());
    painter.setPen(MarginTextColor);
    const QStringList lines = text.split(QChar(ParagraphMark));
    const double height = painter.fontMetrics().lineSpacing() * lines.size();
    const QRectF box(area.left(), footer ? area.bottom() - height : area.top(), area.width(), height);
    painter.drawText(box, Qt::AlignLeft | (footer ? Qt::AlignBottom : Qt::AlignTop), lines.join(QChar('\n')));
    painter.restore();
}

// Draws the layout's page (all of it in draft) where the scene puts it, with caret and selection.
void PagedEditor::paintText(QPainter& painter, int pageIndex)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, Qt::black);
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
    if (pageIndex >= 0) {
        const double top = pageIndex * page_.textHeight();
        const QPointF at = layoutToScene(QPointF(0, top));
        painter.translate(at.x(), at.y() - top);
        context.clip = QRectF(-page_.left, top, page_.width, page_.textHeight());
        painter.setClipRect(context.clip, Qt::IntersectClip);
    } else {
        painter.translate(DraftMargin, DraftMargin);
        context.clip = visibleScene().translated(-DraftMargin, -DraftMargin);
    }
    document()->documentLayout()->draw(&painter, context);
    PaintDoubleStrikes(painter, *document(), context.clip);
    painter.restore();
}

// ---- events --------------------------------------------------------------------------------------

void PagedEditor::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (!paged())
        applyLayout();
    fixScrollBars();
}

void PagedEditor::scrollContentsBy(int, int)
{
    viewport()->update();
}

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
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setZoom(zoom_ + 10 * steps);
    event->accept();
}

void PagedEditor::keyPressEvent(QKeyEvent* event)
{
    QTextEdit::keyPressEvent(event);
    showPosition(textCursor().position());
}

QMouseEvent PagedEditor::mapped(const QMouseEvent* event) const
{
    const QPointF scene = sceneToViewport().inverted().map(event->position());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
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
}

void PagedEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    QMouseEvent inLayout = mapped(event);
    QTextEdit::mouseDoubleClickEvent(&inLayout);
}

}  // namespace word::ui
