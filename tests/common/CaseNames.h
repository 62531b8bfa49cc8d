#pragma once
// Names for the cases of a parameter table, so a test's name says which case it runs
// (`All/Sanitize.InvalidCharactersAreReplaced/LeadingSpaces`) rather than the case's bytes:
//     INSTANTIATE_TEST_SUITE_P(All, Sanitize, ::testing::Values(...), testutil::NameBy(&SanitizeCase::name));
// A name is made of the fields' texts, each reduced to letters, digits and '_'. Two cases of one table
// that come out alike stop the test program when it starts (GoogleTest checks), so a clash is never silent.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace testutil {

// Text as a test name: runs of anything but ASCII letters and digits become one '_', accents are
// dropped, other letters are spelt by their code ("u6771"); nothing left reads "Empty".
std::string CaseName(const QString& text);

// The text a field gives to a name.
inline QString CaseText(const QString& text) { return text; }
inline QString CaseText(const QByteArray& text) { return QString::fromUtf8(text); }
inline QString CaseText(const std::string& text) { return QString::fromStdString(text); }
inline QString CaseText(const char* text) { return text ? QString::fromUtf8(text) : QStringLiteral("None"); }
template <typename T>
QString CaseText(const T& value)
{
    return QString::fromStdString(::testing::PrintToString(value));
}

// A name generator from one or more fields of the case, joined by '_'.
template <typename Case, typename... Types>
auto NameBy(Types Case::*... fields)
{
    return [=](const ::testing::TestParamInfo<Case>& info) {
        const QStringList texts{CaseText(info.param.*fields)...};
        return CaseName(texts.join(u'_'));
    };
}

// A name generator for tables of plain values (texts, numbers, enums with a PrintTo of their own).
struct NameByValue {
    template <typename Value>
    std::string operator()(const ::testing::TestParamInfo<Value>& info) const
    {
        return CaseName(CaseText(info.param));
    }
};

}  // namespace testutil
