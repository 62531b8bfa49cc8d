// TWordHelper: the page setup of every section as JSON, kept under "Sections" in a document's
// metadata so that it survives the round trip through the one working document.
#include "host/word/WordHelperU.h"

#include "model/ZuDocU.h"
#include "platform/word/Application.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

using nlohmann::ordered_json;

namespace {

// The metadata key that IsEmptySections, StoreSections and LoadDocPageSetup all use for the array
// of section entries.
const char* const SectionsKey = "Sections";

// A single-precision measurement as a JSON number with 15 significant digits (35.4 gives
// 35.4000015258789), a whole one without a fraction (432).
ordered_json Number(float value)
{
    // Whole values below 1e15 fit an int64 and are stored as integers. NaN fails the test and
    // infinity fails the bound, so both go through the text, and strtod reads them back as the
    // same non-finite value.
    if (value == std::trunc(value) && std::fabs(value) < 1e15f)
        return static_cast<std::int64_t>(value);
    char text[32];
    // Fifteen significant digits write the float's double value without inventing digits beyond
    // what a double holds.
    std::snprintf(text, sizeof text, "%.15g", double(value));
    return std::strtod(text, nullptr);
}

// Only the plain text of each story is kept, and ApplySectionsJson never reads Headers or Footers
// back, so these texts are stored but never reapplied.
ordered_json TextsJson(const word::HeadersFooters& storiesIn)
{
    word::HeadersFooters stories = storiesIn;
    return ordered_json{{"Primary", stories.item(word::HeaderFooterPrimary).range().text().toStdString()},
                        {"FirstPage", stories.item(word::HeaderFooterFirstPage).range().text().toStdString()},
                        {"EvenPages", stories.item(word::HeaderFooterEvenPages).range().text().toStdString()}};
}

// The key names are the ones TakePage and TakeColumns look up, so a key renamed here must be
// renamed there too. Measurements go through Number, while counts, enums and flags are stored as
// they are.
ordered_json PageSetupJson(const word::PageSetup& p)
{
    const word::LineNumbering& n = p.lineNumbering;
    const word::TextColumns& c = p.textColumns;
    return ordered_json{{"LineNumbering",
                         {{"RestartMode", n.restartMode},
                          {"StartingNumber", n.startingNumber},
                          {"DistanceFromText", Number(n.distanceFromText)},
                          {"CountBy", n.countBy},
                          {"Active", n.active}}},
                        {"TextColumns",
                         {{"Count", c.count},
                          {"EvenlySpaced", c.evenlySpaced},
                          {"LineBetween", c.lineBetween},
                          {"Width", Number(c.width)},
                          {"Spacing", Number(c.spacing)}}},
                        {"Orientation", p.orientation},
                        {"LeftMargin", Number(p.leftMargin)},
                        {"TopMargin", Number(p.topMargin)},
                        {"RightMargin", Number(p.rightMargin)},
                        {"BottomMargin", Number(p.bottomMargin)},
                        {"Gutter", Number(p.gutter)},
                        {"HeaderDistance", Number(p.headerDistance)},
                        {"FooterDistance", Number(p.footerDistance)},
                        {"PageWidth", Number(p.pageWidth)},
                        {"PageHeight", Number(p.pageHeight)},
                        {"FirstPageTray", p.firstPageTray},
                        {"OtherPagesTray", p.otherPagesTray},
                        {"SectionStart", p.sectionStart},
                        {"OddAndEvenPagesHeaderFooter", p.oddAndEvenPagesHeaderFooter},
                        {"DifferentFirstPageHeaderFooter", p.differentFirstPageHeaderFooter},
                        {"VerticalAlignment", p.verticalAlignment},
                        {"SuppressEndnotes", p.suppressEndnotes},
                        {"MirrorMargins", p.mirrorMargins},
                        {"TwoPagesOnOne", p.twoPagesOnOne},
                        {"GutterPos", p.gutterPos},
                        {"LayoutMode", p.layoutMode}};
}

// Stored values are taken where they are of the right kind; a key that is missing or holds
// something else leaves the section's value as it is.
void Take(const ordered_json& from, const char* key, float& value)
{
    // Any JSON number, integral or not, is read as a double and narrowed to float.
    const auto it = from.find(key);
    if (it != from.end() && it->is_number() && float(it->get<double>()) != value)
        value = float(it->get<double>());
}

void Take(const ordered_json& from, const char* key, int& value)
{
    const auto it = from.find(key);
    // A fractional stored number is truncated toward zero, so 2.7 gives 2.
    if (it != from.end() && it->is_number() && int(it->get<double>()) != value)
        value = int(it->get<double>());
}

void Take(const ordered_json& from, const char* key, bool& value)
{
    const auto it = from.find(key);
    // A number also counts as a flag: 0 is false, and any other value, such as -1, is true.
    if (it != from.end() && (it->is_boolean() || it->is_number()))
        value = it->is_boolean() ? it->get<bool>() : it->get<double>() != 0;
}

// Every key is optional, so an entry holding only "LeftMargin" changes only the left margin. Text
// columns are left to TakeColumns.
void TakePage(const ordered_json& s, word::PageSetup& p)
{
    Take(s, "Orientation", p.orientation);
    Take(s, "LeftMargin", p.leftMargin);
    Take(s, "TopMargin", p.topMargin);
    Take(s, "RightMargin", p.rightMargin);
    Take(s, "BottomMargin", p.bottomMargin);
    Take(s, "Gutter", p.gutter);
    Take(s, "HeaderDistance", p.headerDistance);
    Take(s, "FooterDistance", p.footerDistance);
    Take(s, "PageWidth", p.pageWidth);
    Take(s, "PageHeight", p.pageHeight);
    Take(s, "FirstPageTray", p.firstPageTray);
    Take(s, "OtherPagesTray", p.otherPagesTray);
    Take(s, "SectionStart", p.sectionStart);
    Take(s, "OddAndEvenPagesHeaderFooter", p.oddAndEvenPagesHeaderFooter);
    Take(s, "DifferentFirstPageHeaderFooter", p.differentFirstPageHeaderFooter);
    Take(s, "VerticalAlignment", p.verticalAlignment);
    Take(s, "SuppressEndnotes", p.suppressEndnotes);
    Take(s, "MirrorMargins", p.mirrorMargins);
    Take(s, "TwoPagesOnOne", p.twoPagesOnOne);
    Take(s, "GutterPos", p.gutterPos);
    Take(s, "LayoutMode", p.layoutMode);
    const auto numbering = s.find("LineNumbering");
    if (numbering != s.end() && numbering->is_object()) {
        Take(*numbering, "RestartMode", p.lineNumbering.restartMode);
        Take(*numbering, "StartingNumber", p.lineNumbering.startingNumber);
        Take(*numbering, "DistanceFromText", p.lineNumbering.distanceFromText);
        Take(*numbering, "CountBy", p.lineNumbering.countBy);
        Take(*numbering, "Active", p.lineNumbering.active);
    }
}

// Text columns as Word takes them: the count first (which fits width and spacing to the page),
// then the rest; width and spacing only where there is more than one column.
void TakeColumns(word::Section& section, const ordered_json& columns)
{
    word::PageSetup p = section.pageSetup();
    Take(columns, "Count", p.textColumns.count);
    // The count is written and the setup re-read only when the count changed, so p then holds the
    // widths the section gave the new count.
    if (p.textColumns.count != section.pageSetup().textColumns.count) {
        section.setPageSetup(p);
        p = section.pageSetup();
    }
    // The baseline for the second write: it happens only when the evenly-spaced flag, the line
    // between, the width or the spacing differs from what the section now has.
    const word::PageSetup counted = p;
    Take(columns, "EvenlySpaced", p.textColumns.evenlySpaced);
    Take(columns, "LineBetween", p.textColumns.lineBetween);
    // Tested on the count just taken, so with one column the stored width and spacing are ignored.
    if (p.textColumns.count > 1) {
        Take(columns, "Width", p.textColumns.width);
        Take(columns, "Spacing", p.textColumns.spacing);
    }
    if (!(p == counted))
        section.setPageSetup(p);
}

// Metadata that is no object, lacks the key, holds a non-array such as {}, or holds an empty array
// all count as empty, and EnsureDocSectionsJson then replaces it with defaults.
bool IsEmptySections(const ordered_json& meta)
{
    if (!meta.is_object())
        return true;
    const auto it = meta.find(SectionsKey);
    return it == meta.end() || !it->is_array() || it->empty();
}

void StoreSections(TZuDoc& Doc, const ordered_json& Sections)
{
    // A null from SectionsToJson (no sections, or a failed read) stores nothing, so the previously
    // stored sections stay.
    if (!Sections.is_array())
        return;
    ordered_json meta = Doc.GetMetaData(true);
    // Only this key is replaced; the other metadata keys are written back unchanged.
    meta[SectionsKey] = Sections;
    Doc.SetMetaData(meta);
}

}  // namespace

// One entry per section, in section order. With no sections, or on any OleError partway through,
// Json is null rather than a partial array.
void TWordHelper::SectionsToJson(const word::DocumentPtr& WordDoc, ordered_json& Json)
{
    word::Sections sections = WordDoc->sections();
    const int count = sections.count();
    if (count == 0) {
        Json = nullptr;
        return;
    }
    Json = ordered_json::array();
    try {
        for (int i = 1; i <= count; ++i) {
            word::Section section = sections.item(i);
            Json.push_back(ordered_json{{"PageSetup", PageSetupJson(section.pageSetup())},
                                        {"Headers", TextsJson(section.headers())},
                                        {"Footers", TextsJson(section.footers())}});
        }
    } catch (const word::OleError&) {
        Json = nullptr;
    }
}

void TWordHelper::SectionsJsonFromFile(word::Application& App, const QString& Path, ordered_json& Json)
{
    const TWordFileReader file(App, Path);
    SectionsToJson(file.Doc(), Json);
}

void TWordHelper::DefaultSectionsJson(QString& Json)
{
    // A single entry holding only a default-constructed page setup, dumped on one line with every
    // non-ASCII character escaped.
    const ordered_json sections = ordered_json::array({ordered_json{{"PageSetup", PageSetupJson(word::PageSetup())}}});
    Json = QString::fromStdString(sections.dump(-1, ' ', true));
}

void TWordHelper::EnsureDocSectionsJson(TZuDoc& Doc)
{
    if (!IsEmptySections(Doc.GetMetaData(false)))
        return;
    QString defaults;
    DefaultSectionsJson(defaults);
    // The defaults are produced as text and parsed back; metadata that already holds a usable
    // array is left as it is.
    StoreSections(Doc, ordered_json::parse(defaults.toStdString()));
}

// Entry i goes to section i. The walk stops at the first section that cannot be fetched, at the
// end of the array, or at an entry without a PageSetup object, so with 3 sections and 2 entries
// section 3 keeps its own setup. False comes only from a document without sections; an array that
// sets nothing still returns true.
bool TWordHelper::ApplySectionsJson(word::Application&, const word::DocumentPtr& WordDoc, const ordered_json& Sections)
{
    word::Sections sections = WordDoc->sections();
    const int count = sections.count();
    if (count == 0)
        return false;
    for (int i = 1; i <= count; ++i) {
        std::optional<word::Section> section;
        try {
            section = sections.item(i);
        } catch (const word::OleError&) {
            break;  // no such section: nothing more to set
        }
        if (!Sections.is_array() || int(Sections.size()) < i)
            break;
        const ordered_json& entry = Sections[i - 1];
        if (!entry.is_object() || !entry.contains("PageSetup") || !entry["PageSetup"].is_object())
            break;
        const ordered_json& stored = entry["PageSetup"];
        word::PageSetup setup = section->pageSetup();
        TakePage(stored, setup);
        // Written only when TakePage changed something; the columns follow in a separate step,
        // after the rest of the page.
        if (!(setup == section->pageSetup()))
            section->setPageSetup(setup);
        const auto columns = stored.find("TextColumns");
        if (columns != stored.end() && columns->is_object())
            TakeColumns(*section, *columns);
    }
    return true;
}

bool TWordHelper::LoadDocPageSetup(TZuDoc& Doc, word::Application& App, const word::DocumentPtr& WordDoc)
{
    // Defaults go into the metadata first, so a document without stored sections still gets a page
    // setup applied and keeps the defaults afterwards.
    EnsureDocSectionsJson(Doc);
    try {
        return ApplySectionsJson(App, WordDoc, Doc.GetMetaData(true)[SectionsKey]);
    } catch (const word::OleError&) {
        return false;
    }
}

void TWordHelper::SaveDocPageSetup(TZuDoc& Doc, word::Application&, const word::DocumentPtr& WordDoc)
{
    ordered_json sections;
    SectionsToJson(WordDoc, sections);
    // Replaces the stored sections with the document's current ones, unless SectionsToJson gave
    // null.
    StoreSections(Doc, sections);
}

void TWordHelper::SaveDocPageSetupFromFile(TZuDoc& Doc, word::Application& App, const QString& Path)
{
    ordered_json sections;
    SectionsJsonFromFile(App, Path, sections);
    // Reads the sections from the file at Path and stores them on Doc in the same way.
    StoreSections(Doc, sections);
}
