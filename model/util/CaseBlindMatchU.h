#pragma once
// Whether a text contains a word without regard to case, with the word prepared once: the search
// filter asks it of every title in the project.
#include <QString>

class TCaseBlindMatch {
public:
    explicit TCaseBlindMatch(const QString& Sub);

    // False when Text or the word is empty.
    bool In(const QString& Text) const;

private:
    QString sub_;
    QString lowerSub_;  // for a text with other than ASCII in it
    bool asciiSub_;
};
