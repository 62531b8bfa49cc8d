/*
 * Maps each save-format constant to a short word for test names, so a table of plain int formats
 * gets readable case names.
 */
#pragma once
// Test names for tables of the word processor's save formats: `All/HeaderRows.Case/Rtf`.
#include "platform/word/WordConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace testutil {

inline std::string FormatName(int format)
{
    switch (format) {
    case word::FormatDocument:
        return "Doc";
    case word::FormatRtf:
        return "Rtf";
    case word::FormatUnicodeText:
        return "Text";
    case word::FormatHtml:
        return "Html";
    case word::FormatXmlDocument:
        return "Docx";
    case word::FormatPdf:
        return "Pdf";
    }
    // A format without a word of its own is named by its number, so 17 gives "Format17" and no two
    // formats share a name.
    return "Format" + std::to_string(format);
}

// Passed as the name generator of a table of ints.
inline std::string NameByFormat(const ::testing::TestParamInfo<int>& info) { return FormatName(info.param); }

}  // namespace testutil
