/*
 * Checks MatchCasePattern, which rewrites a typed replacement to follow the case pattern of the
 * text it replaces, over a table of cases.
 */
#include "model/util/ZuReplaceCaseU.h"

#include "common/CaseNames.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the case name used for the test name, the found text, the typed
// replacement and the expected result.
struct CaseCase {
    const char* name;
    const char* found;
    const char* typed;
    const char* written;
};

class ReplaceCase : public ::testing::TestWithParam<CaseCase> {};

TEST_P(ReplaceCase, TheReplacementTakesTheCasePatternOfTheTextItReplaces)
{
    EXPECT_EQ(MatchCasePattern(QString::fromUtf8(GetParam().found), QString::fromUtf8(GetParam().typed)),
              QString::fromUtf8(GetParam().written));
}

// Lower-case found text leaves the replacement as typed, and a capitalised one capitalises its
// first letter. All caps upper-cases all of it, beyond ASCII too. A typed capital is never
// lowered, and mixed case counts as capitalised only when it begins upper. A lone "I" counts as
// capitalised, not all caps.
INSTANTIATE_TEST_SUITE_P(All, ReplaceCase,
                         ::testing::Values(CaseCase{"Lower", "lighthouse", "beacon", "beacon"},
                                           CaseCase{"Capitalised", "Lighthouse", "beacon", "Beacon"},
                                           CaseCase{"AllCaps", "LIGHTHOUSE", "beacon", "BEACON"},
                                           CaseCase{"TypedCapitalStays", "lighthouse", "Beacon", "Beacon"},
                                           CaseCase{"MixedCaseFoundIsCapitalised", "McKinley", "smith", "Smith"},
                                           CaseCase{"LowerFirstMixedKeepsTyped", "iPhone", "phone", "phone"},
                                           CaseCase{"OneCapitalLetter", "I", "we", "We"},
                                           CaseCase{"AllCapsBeyondAscii", "CAF\u00c9", "th\u00e9", "TH\u00c9"},
                                           CaseCase{"ReplacementStartingWithADigit", "Harbour", "4 ports", "4 ports"},
                                           CaseCase{"EmptyReplacement", "Harbour", "", ""}),
                         testutil::NameBy(&CaseCase::name));

}  // namespace
