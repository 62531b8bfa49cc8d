#pragma once
// The words a .docx stores for Word's numbers and the units it measures in. Reader and writer share
// these so that a value survives the round trip.
#include "platform/word/formats/FileNumbers.h"
#include "platform/word/formats/TermTable.h"

#include <QString>

#include <pugixml.hpp>

#include <optional>

namespace word::formats::docx {

extern const std::span<const Term> kSectionStart;  // how a section begins
extern const std::span<const Term> kVerticalAlignment;
extern const std::span<const Term> kLineNumberRestart;
extern const std::span<const Term> kLayoutMode;  // the document grid
extern const std::span<const Term> kFootnotePosition;
extern const std::span<const Term> kEndnotePosition;
extern const std::span<const Term> kNoteNumberStyle;
extern const std::span<const Term> kNoteNumberingRule;
extern const std::span<const Term> kProtection;        // the protection type's editing restriction
extern const std::span<const Term> kHeaderFooterKind;  // 0 primary, 1 first page, 2 even pages

// An on/off element: present with no value or a true value is on.
bool IsOn(pugi::xml_node element);
// An on/off attribute value: "1", "true" or "on".
bool IsOnValue(const char* value);
// An attribute holding a number; fallback when missing or not a number.
int IntAttr(pugi::xml_node node, const char* name, int fallback);

// A length in points from a VML style ("width:36pt;height:0.5in"); none when the property is not there.
std::optional<double> VmlStyleLength(const QString& style, const QString& property);

inline float TwipsToPoints(int twips) { return static_cast<float>(FileLength(twips / 20.0)); }
inline long long PointsToTwips(double points) { return qRound64(points * 20.0); }
inline constexpr double kEmuPerPoint = 12700.0;

}  // namespace word::formats::docx
