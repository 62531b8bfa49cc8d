#pragma once
// Ruby as RTF writes it: an EQ field that sets the reading over its base text. Its result shows the
// base text, so that the text reads on where the field is not laid out as ruby.
#include <QString>

namespace word::formats {

// The base text of a ruby EQ field ("EQ \* jc3 \o\al(\s\up 11(reading),base)", or centred
// "EQ \o(\s\up 11(reading),base)"); empty for any other.
QString RubyBaseText(const QString& instruction);

}  // namespace word::formats
