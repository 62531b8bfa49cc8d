/*
 * Picks the header or footer story a page shows, makes a copy of it with that page's numbers in
 * its fields and its hidden text removed, and draws the copy into a page area. Callers get the
 * copy from MarginStoryForPage, then pass it to DrawMarginStory.
 */
#include "platform/word/PageMargins.h"

#include "platform/word/HiddenText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace word {

const StoryText& StoryShownOn(const HeaderFooterTexts& texts, const PageSetup& setup, bool firstOfSection, int page)
{
    // The first-page story wins over the even-page one: with both options set, page 4 opening a
    // section shows firstPage.
    if (setup.differentFirstPageHeaderFooter != 0 && firstOfSection)
        return texts.firstPage;
    // page % 2 == 0 picks even page numbers, for example 2 and 4.
    if (setup.oddAndEvenPagesHeaderFooter != 0 && page % 2 == 0)
        return texts.evenPages;
    return texts.primary;
}

std::unique_ptr<QTextDocument> MarginStoryForPage(const SectionProperties& section, bool footer, bool firstOfSection,
                                                  const PageNumbers& numbers)
{
    const StoryText& story = StoryShownOn(footer ? section.footers : section.headers, section.pageSetup, firstOfSection,
                                          numbers.page);
    if (story.isEmpty())
        return nullptr;
    // Nobody edits a header on the page, so its hidden text can leave the drawn copy, on screen as in print.
    std::unique_ptr<QTextDocument> shown = StoryForPage(*story.text, numbers);
    RemoveHiddenText(*shown);
    return shown;
}

void DrawMarginStory(QPainter& painter, QTextDocument& story, const QRectF& area, bool footer, QPaintDevice* device)
{
    if (device)
        story.documentLayout()->setPaintDevice(device);
    // With no margin and the area's width set first, the height read next is measured at that
    // width.
    story.setDocumentMargin(0);
    story.setTextWidth(area.width());
    const double height = story.size().height();
    painter.save();
    // A footer is moved up by its height so its bottom meets the area's bottom: a bottom of 700
    // and a height of 40 start it at 660.
    painter.translate(area.left(), footer ? area.bottom() - height : area.top());
    story.drawContents(&painter, QRectF(0, 0, area.width(), height));
    painter.restore();
}

}  // namespace word
