/*
 * Converts a section's PageSetup to and from w:sectPr, turning points into twips and back. Four
 * settings are document-wide in the file. Writing folds every section's value into them with
 * SharedSettingsOf, which WriteSettings then takes. Reading copies them into every section from
 * the SharedPageSettings that ReadSettings returned. On/off fields use kWordTrue (-1) for on and 0
 * for off, and absent elements leave the PageSetup defaults.
 */
#include "platform/word/formats/DocxSections.h"

#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/XmlPart.h"

#include <algorithm>

namespace word::formats::docx {

namespace {

// Word's value for true; the flag fields of PageSetup, LineNumbering and TextColumns hold it
// instead of 1.
constexpr int kWordTrue = -1;
// Marks a spacing that does not apply, as with a single column.
constexpr float kUndefinedSpacing = 9999999;

void SetTwips(pugi::xml_node node, const char* name, double points) { xml::SetAttr(node, name, PointsToTwips(points)); }

float PointsAttr(pugi::xml_node node, const char* name, float fallback)
{
    // The fallback applies only when the attribute is absent, so a null node also gives the
    // fallback. An attribute that is present but not a number reads through IntAttr's 0 as 0
    // points.
    return node.attribute(name) ? TwipsToPoints(IntAttr(node, name, 0)) : fallback;
}

void WriteLineNumbering(pugi::xml_node sectPr, const LineNumbering& numbering)
{
    if (numbering.active == 0)
        return;  // a .docx numbers lines whenever the element is there
    pugi::xml_node node = sectPr.append_child("w:lnNumType");
    xml::SetAttr(node, "w:countBy", numbering.countBy);
    // Example: numbering shown from 1 is written as w:start="0", and ReadLineNumbering adds the 1
    // back.
    xml::SetAttr(node, "w:start", numbering.startingNumber - 1);  // stored one less than shown
    // A distance of zero or less is omitted; reading then gives 0.
    if (numbering.distanceFromText > 0)
        SetTwips(node, "w:distance", numbering.distanceFromText);
    node.append_attribute("w:restart") = WordFor(kLineNumberRestart, numbering.restartMode);
}

LineNumbering ReadLineNumbering(pugi::xml_node node)
{
    LineNumbering numbering;
    if (!node)
        return numbering;
    numbering.active = kWordTrue;
    numbering.countBy = IntAttr(node, "w:countBy", 1);
    // The file counts from 0; numbers past what a page could show are damage.
    numbering.startingNumber = std::clamp(IntAttr(node, "w:start", 0), 0, 32766) + 1;
    numbering.distanceFromText = PointsAttr(node, "w:distance", 0);
    numbering.restartMode = ValueFor(kLineNumberRestart, node.attribute("w:restart").value(), 0);
    return numbering;
}

void WriteColumns(pugi::xml_node sectPr, const TextColumns& columns)
{
    // w:cols is written even for one column; the reader then treats the count as 1 and derives the
    // width.
    pugi::xml_node node = sectPr.append_child("w:cols");
    xml::SetAttr(node, "w:num", columns.count);
    // Spacing is written only between columns; a single column's spacing is the undefined value on
    // read.
    if (columns.count > 1)
        SetTwips(node, "w:space", columns.spacing);
    node.append_attribute("w:equalWidth") = columns.evenlySpaced != 0 ? "1" : "0";
    if (columns.lineBetween != 0)
        node.append_attribute("w:sep") = "1";
    // Per-column elements appear only for uneven columns, and each repeats the one width and
    // spacing that TextColumns holds.
    if (columns.count > 1 && columns.evenlySpaced == 0) {
        for (int i = 0; i < columns.count; ++i) {
            pugi::xml_node col = node.append_child("w:col");
            SetTwips(col, "w:w", columns.width);
            SetTwips(col, "w:space", columns.spacing);
        }
    }
}

// Word reports a single column's width as the width of the text and its spacing as undefined.
TextColumns ReadColumns(pugi::xml_node node, const PageSetup& setup)
{
    TextColumns columns;
    // An absent, zero or negative count reads as one column.
    columns.count = std::max(1, IntAttr(node, "w:num", 1));
    // Columns are even unless w:equalWidth is present and off.
    columns.evenlySpaced = !node.attribute("w:equalWidth") || IsOnValue(node.attribute("w:equalWidth").value())
                               ? kWordTrue
                               : 0;
    columns.lineBetween = IsOnValue(node.attribute("w:sep").value()) ? kWordTrue : 0;
    const float textWidth = TextWidth(setup);
    if (columns.count == 1) {
        columns.width = textWidth;
        columns.spacing = kUndefinedSpacing;
        return columns;
    }
    // 36pt is taken when w:space is absent.
    columns.spacing = PointsAttr(node, "w:space", 36);
    const pugi::xml_node first = node.child("w:col");
    // For uneven columns the first w:col supplies width and spacing, with the current values as
    // fallbacks.
    if (columns.evenlySpaced == 0 && first) {
        columns.width = PointsAttr(first, "w:w", columns.width);
        columns.spacing = PointsAttr(first, "w:space", columns.spacing);
    } else {
        // Example: a text width of 468pt with 2 columns spaced 36pt gives (468 - 36) / 2 = 216pt
        // per column.
        columns.width = (textWidth - columns.spacing * static_cast<float>(columns.count - 1)) /
                        static_cast<float>(columns.count);
    }
    return columns;
}

void Flag(pugi::xml_node sectPr, const char* name, bool on)
{
    if (on)
        sectPr.append_child(name);
}

}  // namespace

// Each flag is on when any section has it on; an empty list gives all off.
SharedPageSettings SharedSettingsOf(const QList<PageSetup>& sections)
{
    SharedPageSettings shared;
    for (const PageSetup& setup : sections) {
        shared.mirrorMargins |= setup.mirrorMargins != 0;
        shared.oddAndEvenPages |= setup.oddAndEvenPagesHeaderFooter != 0;
        shared.twoPagesOnOne |= setup.twoPagesOnOne;
        shared.gutterAtTop |= setup.gutterPos == GutterPosTop;
    }
    return shared;
}

void WritePageSetup(pugi::xml_node sectPr, const PageSetup& setup)
{
    // w:type is always written, so the section start survives even when it is the default.
    sectPr.append_child("w:type").append_attribute("w:val") = WordFor(kSectionStart, setup.sectionStart);
    pugi::xml_node size = sectPr.append_child("w:pgSz");
    SetTwips(size, "w:w", setup.pageWidth);
    SetTwips(size, "w:h", setup.pageHeight);
    if (setup.orientation == 1)
        size.append_attribute("w:orient") = "landscape";
    pugi::xml_node margins = sectPr.append_child("w:pgMar");
    SetTwips(margins, "w:top", setup.topMargin);
    SetTwips(margins, "w:right", setup.rightMargin);
    SetTwips(margins, "w:bottom", setup.bottomMargin);
    SetTwips(margins, "w:left", setup.leftMargin);
    SetTwips(margins, "w:header", setup.headerDistance);
    SetTwips(margins, "w:footer", setup.footerDistance);
    SetTwips(margins, "w:gutter", setup.gutter);
    // Trays are written only when either one is set; reading an absent w:paperSrc gives 0 for
    // both.
    if (setup.firstPageTray != 0 || setup.otherPagesTray != 0) {
        pugi::xml_node trays = sectPr.append_child("w:paperSrc");
        xml::SetAttr(trays, "w:first", setup.firstPageTray);
        xml::SetAttr(trays, "w:other", setup.otherPagesTray);
    }
    WriteLineNumbering(sectPr, setup.lineNumbering);
    WriteColumns(sectPr, setup.textColumns);
    if (setup.verticalAlignment != 0)
        sectPr.append_child("w:vAlign").append_attribute("w:val") = WordFor(kVerticalAlignment,
                                                                            setup.verticalAlignment);
    Flag(sectPr, "w:noEndnote", setup.suppressEndnotes != 0);
    Flag(sectPr, "w:titlePg", setup.differentFirstPageHeaderFooter != 0);
    // Only a right gutter is kept per section; a top gutter goes to the settings through
    // SharedSettingsOf.
    Flag(sectPr, "w:rtlGutter", setup.gutterPos == GutterPosRight);
    if (setup.layoutMode != 0)
        sectPr.append_child("w:docGrid").append_attribute("w:type") = WordFor(kLayoutMode, setup.layoutMode);
}

PageSetup ReadPageSetup(pugi::xml_node sectPr, const SharedPageSettings& shared)
{
    PageSetup setup;
    // An absent or unknown w:type reads as 2.
    setup.sectionStart = ValueFor(kSectionStart, sectPr.child("w:type").attribute("w:val").value(), 2);
    const pugi::xml_node size = sectPr.child("w:pgSz");
    // An absent w:pgSz leaves the PageSetup default size.
    setup.pageWidth = PointsAttr(size, "w:w", setup.pageWidth);
    setup.pageHeight = PointsAttr(size, "w:h", setup.pageHeight);
    setup.orientation = std::string(size.attribute("w:orient").value()) == "landscape" ? 1 : 0;
    const pugi::xml_node margins = sectPr.child("w:pgMar");
    // Top and bottom margins are kept as magnitudes, so a negative value in the file reads as
    // positive; left and right keep their sign.
    setup.topMargin = std::abs(PointsAttr(margins, "w:top", setup.topMargin));
    setup.rightMargin = PointsAttr(margins, "w:right", setup.rightMargin);
    setup.bottomMargin = std::abs(PointsAttr(margins, "w:bottom", setup.bottomMargin));
    setup.leftMargin = PointsAttr(margins, "w:left", setup.leftMargin);
    setup.headerDistance = PointsAttr(margins, "w:header", setup.headerDistance);
    setup.footerDistance = PointsAttr(margins, "w:footer", setup.footerDistance);
    setup.gutter = PointsAttr(margins, "w:gutter", setup.gutter);
    const pugi::xml_node trays = sectPr.child("w:paperSrc");
    setup.firstPageTray = IntAttr(trays, "w:first", 0);
    setup.otherPagesTray = IntAttr(trays, "w:other", 0);
    setup.lineNumbering = ReadLineNumbering(sectPr.child("w:lnNumType"));
    setup.verticalAlignment = ValueFor(kVerticalAlignment, sectPr.child("w:vAlign").attribute("w:val").value(), 0);
    setup.suppressEndnotes = IsOn(sectPr.child("w:noEndnote")) ? kWordTrue : 0;
    setup.differentFirstPageHeaderFooter = IsOn(sectPr.child("w:titlePg")) ? kWordTrue : 0;
    // The document-wide top gutter takes precedence over a section's w:rtlGutter.
    setup.gutterPos = shared.gutterAtTop                  ? GutterPosTop
                      : IsOn(sectPr.child("w:rtlGutter")) ? GutterPosRight
                                                          : GutterPosLeft;
    setup.layoutMode = ValueFor(kLayoutMode, sectPr.child("w:docGrid").attribute("w:type").value(), 0);
    setup.mirrorMargins = shared.mirrorMargins ? kWordTrue : 0;
    setup.oddAndEvenPagesHeaderFooter = shared.oddAndEvenPages ? kWordTrue : 0;
    setup.twoPagesOnOne = shared.twoPagesOnOne;
    // Columns come last because ReadColumns derives widths from the page size and margins read
    // above.
    setup.textColumns = ReadColumns(sectPr.child("w:cols"), setup);
    return setup;
}

}  // namespace word::formats::docx
