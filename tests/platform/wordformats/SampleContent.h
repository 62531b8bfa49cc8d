#pragma once
// A document that uses everything the formats carry, built the way the object model builds text.
#include "platform/word/DocumentContent.h"

namespace formattest {

// Texts of the sample that tests look for.
inline constexpr char kBoldText[] = "bold words";
inline constexpr char kLinkText[] = "a link";
inline constexpr char kLinkAddress[] = "https://example.com/a?b=1&c=2";

word::DocumentContent SampleContent();
// A small PNG picture.
QByteArray SamplePicture();

}  // namespace formattest
