// Search hits in the outline: under a document the search found, each hit row shows its snippet in
// the fixed title column as the project tree does (the match in bold), on a row tall enough for all
// of it, and nothing in its other cells.
#include "OutlineFixture.h"

#include "views/PrjMgrSearchFilterU.h"
#include "views/ZuHtmlTextU.h"

#include <QHeaderView>
#include <QImage>

#include <algorithm>

namespace {

class OutlineHits : public testutil::OutlineFixture {
protected:
    // Gives Doc Text in the index and searches for Word as the project manager's search box does.
    void Search(TZuDoc* doc, const QString& text, const QString& word)
    {
        doc->FtsText = text;
        doc->ContentDirty = true;  // the text goes into the index
        ASSERT_TRUE(db.SaveDocFtsText(doc, false));
        doc->ContentDirty = false;
        bool failed = false;
        TZuSearchFilter(&db).Run(project->Root, word, failed);
        ASSERT_FALSE(failed);
        op.NotifySearchTextChanged(project.get(), word);
        Settle();
    }
    QModelIndex Hit(TZuDoc* doc, int index, int column) { return model().index(index, column, Cell(doc, 0)); }
    // Whether any pixel of Area is dark, as text is on the white rows.
    static bool Inked(const QImage& shot, const QRect& area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(shot.pixel(x, y)).lightness() < 110)
                    return true;
        return false;
    }
};

}  // namespace

TEST_F(OutlineHits, AHitRowShowsItsWholeSnippetInTheFixedTitleColumnAndNothingElse)
{
    Show();
    ASSERT_NO_FATAL_FAILURE(
        Search(one, "The old harbour lights went out over the quiet town long after midnight.", "harbour"));
    const QModelIndex title = Hit(one, 0, Outline::colTitle);
    ASSERT_EQ(model().NodeData(title).Kind, nkSearchHit);
    const QString snippet = one->SearchHitContext(0);
    ASSERT_TRUE(snippet.contains("<b>harbour</b>")) << snippet.toStdString();
    EXPECT_EQ(title.data().toString(), snippet);
    for (int column = 0; column < Outline::ColumnCount; ++column) {
        if (column == Outline::colTitle)
            continue;
        const QModelIndex cell = Hit(one, 0, column);
        EXPECT_TRUE(cell.data().toString().trimmed().isEmpty()) << column;
        EXPECT_FALSE(cell.data(StaticTextRole).isValid()) << column;
        EXPECT_FALSE(cell.data(Qt::DecorationRole).isValid()) << column;
        EXPECT_FALSE(cell.data(FrameRole).isValid()) << column;
    }

    // Wide enough for one line, and so narrow that the snippet wraps: its last line is drawn too.
    for (int width : {600, 150}) {
        tree().header()->resizeSection(Outline::colTitle, width);
        Settle();
        bool markup = false;
        Overlay()->OnBeforeDrawText(Overlay(), title.siblingAtColumn(0), Outline::colTitle, markup);
        EXPECT_TRUE(markup) << "the match is drawn in bold, not as tags";
        const QRect text = Overlay()->ContentRect(title.siblingAtColumn(0), Outline::colTitle);
        const TZuHtmlLayout layout = LayoutHtmlText(text, tree().font(), Qt::black, snippet);
        ASSERT_FALSE(layout.Glyphs.empty());
        const auto undrawn = std::count_if(layout.Glyphs.begin(), layout.Glyphs.end(),
                                           [](const TZuHtmlGlyph& glyph) { return !glyph.Drawn; });
        EXPECT_EQ(undrawn, 0) << width << ": the row is too low for the snippet";
        const QImage shot = Overlay()->viewport()->grab().toImage();
        const int lineHeight = QFontMetrics(tree().font()).height();
        const QRect lastLine(text.left(), layout.Glyphs.back().Pos.y(), text.width(), lineHeight);
        EXPECT_TRUE(Inked(shot, lastLine)) << width;
        EXPECT_EQ(tree().visualRect(Hit(one, 0, Outline::colSynopsis)).height(), Overlay()->visualRect(title).height())
            << width;
        if (width == 150) {
            EXPECT_GT(layout.Glyphs.back().Pos.y(), layout.Glyphs.front().Pos.y()) << "the snippet wraps";
        }
    }
}
