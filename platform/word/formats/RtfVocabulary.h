#pragma once
// The RTF control words for Word's numbers, shared by the RTF reader and writer.
#include "platform/word/formats/TermTable.h"

#include <QDateTime>

namespace word::formats::rtf {

extern const std::span<const Term> kSectionStart;       // \sbknone ...
extern const std::span<const Term> kVerticalAlignment;  // \vertalt ...
extern const std::span<const Term> kLineNumberRestart;  // \lineppage ...
extern const std::span<const Term> kFootnotePosition;   // \ftnbj, \ftntj
extern const std::span<const Term> kEndnotePosition;    // \aendnotes, \aenddoc
extern const std::span<const Term> kFootnoteRule;       // \ftnrstcont ...
extern const std::span<const Term> kEndnoteRule;        // \aftnrstcont ...
extern const std::span<const Term> kFootnoteStyle;      // \ftnnar ...
extern const std::span<const Term> kEndnoteStyle;       // \aftnnar ...
extern const std::span<const Term> kLayoutMode;         // \sectspecifycl ... (the document grid)
extern const std::span<const Term> kProtection;         // \revprot ...
extern const std::span<const Term> kAlignment;          // \ql ... (Qt alignment values)
extern const std::span<const Term> kHeaders;            // 0 primary, 1 first page, 2 even pages
extern const std::span<const Term> kFooters;
extern const std::span<const Term> kTabLeaders;  // \tldot ... (the leader character)

// A date as RTF packs it into one number (minutes, hours, day, month, year since 1900, weekday; in
// local time, without seconds); 0 for none.
long long PackedDate(const QDateTime& date);
QDateTime UnpackedDate(long long packed);

}  // namespace word::formats::rtf
