// The status bar follows the caret and the text: page N of M, the section, the words of the document
// and of the selection, tracking and zoom.
#include "WordAppFixture.h"

#include "platform/word/Range.h"
#include "platform/word/ui/PagedEditor.h"
#include "platform/word/ui/WordStatusBar.h"

#include <QLabel>
#include <QSlider>
#include <QTest>

using namespace testutil;

namespace {

class StatusBar : public WordAppFixture {
protected:
    // Builds three pages in two sections: the form feed after "one two" puts "three" on page 2,
    // and the next-page section break starts page 3 and section 2, which gets "four five six", six
    // words in all.
    void SetUp() override
    {
        doc = addDocument();
        window = widgetOf(doc);
        status = window->statusBar();
        doc->content().setText("one two\r\fthree");
        // Positions are read from end() again after each edit, because the inserted break
        // lengthens the content.
        doc->range(doc->content().end() - 1, doc->content().end() - 1).insertBreak(word::SectionBreakNextPage);
        doc->range(doc->content().end() - 1, doc->content().end() - 1).insertAfter("four five six");
    }
    // Waits for what the bar shows after a pause in typing.
    bool shows(QLabel* label, const QString& text)
    {
        // Polls until the label matches or 3000 ms pass and returns false on timeout, so a test
        // fails instead of hanging when the bar never catches up.
        return QTest::qWaitFor([&] { return label->text() == text; }, 3000);
    }
    word::DocumentPtr doc;
    word::ui::WordWindow* window = nullptr;
    word::ui::WordStatusBar* status = nullptr;
};

TEST_F(StatusBar, FollowsTheCaretAndTheSelection)
{
    doc->range(0, 0).select();
    EXPECT_TRUE(shows(status->pageLabel(), "Page 1 of 3"));
    EXPECT_TRUE(shows(status->sectionLabel(), "Section: 1"));
    EXPECT_TRUE(shows(status->wordsLabel(), "Words: 6"));
    // The last characters before end() - 1 belong to "four five six", on page 3 in section 2.
    doc->range(doc->content().end() - 5, doc->content().end() - 1).select();
    EXPECT_TRUE(shows(status->pageLabel(), "Page 3 of 3"));
    EXPECT_TRUE(shows(status->sectionLabel(), "Section: 2"));
    // Thirteen characters, the length of "four five six", so three of the six words are selected.
    doc->range(doc->content().end() - 14, doc->content().end() - 1).select();
    EXPECT_TRUE(shows(status->wordsLabel(), "Words: 3 of 6"));
}

TEST_F(StatusBar, GivesThePagedLayoutsPageInDraft)
{
    doc->range(doc->content().end() - 5, doc->content().end() - 1).select();
    ASSERT_TRUE(shows(status->pageLabel(), "Page 3 of 3"));
    window->pagedEditor()->setViewMode(word::ui::ViewMode::Draft);
    // Checked at once, without waiting: right after the switch to Draft the label still gives the
    // paged layout's page.
    EXPECT_EQ(status->pageLabel()->text(), "Page 3 of 3");
    doc->range(0, 0).select();
    EXPECT_TRUE(shows(status->pageLabel(), "Page 1 of 3"));
}

TEST_F(StatusBar, ShowsTrackingAndZoomAndItsSliderZooms)
{
    EXPECT_EQ(status->trackingLabel()->text(), "Track Changes: Off");
    window->actTrackChanges()->trigger();
    EXPECT_EQ(status->trackingLabel()->text(), "Track Changes: On");
    // The slider drives the active window's zoom, and the label follows it.
    status->zoomSlider()->setValue(150);
    EXPECT_EQ(doc->activeWindow()->zoomPercentage(), 150);
    EXPECT_EQ(status->zoomLabel()->text(), "150%");
    window->actZoomOut()->trigger();
    // Zoom Out from 150 leaves the slider at 140, one step of 10 lower.
    EXPECT_EQ(status->zoomSlider()->value(), 140);
}

}  // namespace
