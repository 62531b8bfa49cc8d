#pragma once
// Counts the characters a save leaves out because its format cannot hold them (control characters
// in XML, halves of broken surrogate pairs), so the save can say that text was dropped.

namespace word::formats {

class TextLossTally {
public:
    TextLossTally();   // becomes the tally that writers on this thread add to
    ~TextLossTally();  // the one before it is the current one again
    TextLossTally(const TextLossTally&) = delete;
    TextLossTally& operator=(const TextLossTally&) = delete;

    int dropped() const { return dropped_; }
    // Adds to the current tally; nothing happens outside one.
    static void Add(int characters);

private:
    int dropped_ = 0;
    TextLossTally* outer_;
};

}  // namespace word::formats
