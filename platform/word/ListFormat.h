#pragma once
// The list formatting of the paragraphs a range touches (Word's Range.ListFormat): bulleted or
// numbered, one level. Applying the kind the paragraphs already all have takes them out of the list,
// as the word processor's list buttons do.
#include "platform/word/Range.h"

namespace word {

// Word's WdListType values used here.
enum ListType : int { ListNoNumbering = 0, ListBullet = 2, ListSimpleNumbering = 3 };

class ListFormat {
public:
    explicit ListFormat(Range range) : range_(std::move(range)) {}
    // The first paragraph's list kind.
    int listType() const;
    void applyBulletDefault();
    void applyNumberDefault();
    void removeNumbers();

private:
    void apply(int type, const char* operation);
    Range range_;
};

}  // namespace word
