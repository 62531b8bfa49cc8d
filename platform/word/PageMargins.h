#pragma once
// The header and footer a page shows, with its page fields worked out for that page, and how they
// are drawn: shared by the paged view and the PDF writer, so both show the same.
#include "platform/word/DocumentContent.h"
#include "platform/word/FieldContent.h"

#include <QRectF>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace word {

// Which of a section's headers (or footers) a page shows: the first page's on the section's first
// page when the section asks for it, the even pages' on even pages when it asks for them.
const StoryText& StoryShownOn(const HeaderFooterTexts& texts, const PageSetup& setup, bool firstOfSection, int page);

// That story ready to draw, its page fields showing the page's numbers and its hidden text left out;
// nullptr when it is empty.
std::unique_ptr<QTextDocument> MarginStoryForPage(const SectionProperties& section, bool footer, bool firstOfSection,
                                                  const PageNumbers& numbers);

// Draws a header from the top of area down, a footer from its bottom up, laid out for device
// (nullptr: the screen) at the area's width.
void DrawMarginStory(QPainter& painter, QTextDocument& story, const QRectF& area, bool footer, QPaintDevice* device);

}  // namespace word
