#pragma once
// Splits RTF bytes into groups, control words and text. Hex escapes (\'hh) come out as the control
// word "'" with the byte as parameter; escaped "\", "{" and "}" come out as text.
#include <QByteArray>

namespace word::formats {

struct RtfToken {
    enum Kind { GroupStart, GroupEnd, Control, Text, End };
    Kind kind = End;
    QByteArray word;  // Control: the word or symbol; Text: the characters
    bool hasParameter = false;
    int parameter = 0;
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(const QByteArray& bytes) : bytes_(bytes) {}
    RtfToken next();
    // Takes raw bytes that follow a \binN word.
    QByteArray takeBinary(int count);

private:
    RtfToken controlWord();
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

}  // namespace word::formats
