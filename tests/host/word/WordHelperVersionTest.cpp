// TWordHelper: versions, native formats, extensions and converters.
#include "common/CaseNames.h"
#include "common/QtPrinters.h"
#include "host/word/WordHelperU.h"
#include "platform/word/Application.h"
#include "platform/word/FileCodec.h"

#include <gtest/gtest.h>

namespace {

// One row per version string: what each version predicate returns, the name shown, the native
// extension with its dot, the template extension without one, and the native save format.
struct VersionCase {
    const char* version;
    // The "from" flags are cumulative, so 14.0 sets all three. after2013 is set only for 16.0,
    // because 15.0 does not count as later than 2013.
    bool is2000, is2002, is2003, from2002, from2003, from2007, after2013;
    const char* name;
    const char* nativeExt;
    const char* templateExt;
    int saveFormat;
};

class Versions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Versions, TestsNamesAndNativeFormatsFollowTheVersion)
{
    const VersionCase& c = GetParam();
    word::Application app;
    // Every result is derived from this string alone. The rows "abc" and "" cannot be read as a
    // number, so they get every predicate false and the same formats as versions before 12.
    app.setVersion(QString::fromLatin1(c.version));
    EXPECT_EQ(TWordHelper::IsWord2000(app), c.is2000);
    EXPECT_EQ(TWordHelper::IsWord2002(app), c.is2002);
    EXPECT_EQ(TWordHelper::IsWord2003(app), c.is2003);
    EXPECT_EQ(TWordHelper::IsWord2002OrLater(app), c.from2002);
    EXPECT_EQ(TWordHelper::IsWord2003OrLater(app), c.from2003);
    EXPECT_EQ(TWordHelper::IsWord2007OrLater(app), c.from2007);
    EXPECT_EQ(TWordHelper::IsWordLaterThan2013(app), c.after2013);
    // One string is reused as the output argument, so each call must overwrite it rather than
    // append to it.
    QString text;
    TWordHelper::GetWordVersionName(app, text);
    EXPECT_EQ(text, QString::fromLatin1(c.name));
    TWordHelper::GetNativeDocExt(app, true, text);
    EXPECT_EQ(text, QString::fromLatin1(c.nativeExt));
    // With false the extension comes without its dot. c.nativeExt + 1 skips the first character,
    // so ".docx" is compared as "docx".
    TWordHelper::GetNativeDocExt(app, false, text);
    EXPECT_EQ(text, QString::fromLatin1(c.nativeExt + 1));
    // The table stores template extensions without the dot: false gives "dotx", and true should
    // give ".dotx".
    TWordHelper::GetTemplateExt(app, false, text);
    EXPECT_EQ(text, QString::fromLatin1(c.templateExt));
    TWordHelper::GetTemplateExt(app, true, text);
    EXPECT_EQ(text, QLatin1Char('.') + QString::fromLatin1(c.templateExt));
    // 0 is expected up to 11.0 and for versions that cannot be read; 12 is expected from 12.0 on.
    EXPECT_EQ(TWordHelper::GetNativeSaveFormat(app), c.saveFormat);
}

// NameBy names each instance after its version string.
INSTANTIATE_TEST_SUITE_P(
    All, Versions,
    ::testing::Values(
        VersionCase{"9.0", true, false, false, false, false, false, false, "Word 2000", ".doc", "dot", 0},
        VersionCase{"10.0", false, true, false, true, false, false, false, "Word 2002", ".doc", "dot", 0},
        VersionCase{"11.0", false, false, true, true, true, false, false, "Word 2003", ".doc", "dot", 0},
        VersionCase{"12.0", false, false, false, true, true, true, false, "Word 2007", ".docx", "dotx", 12},
        VersionCase{"14.0", false, false, false, true, true, true, false, "Word 2010", ".docx", "dotx", 12},
        VersionCase{"15.0", false, false, false, true, true, true, false, "Unknown version", ".docx", "dotx", 12},
        VersionCase{"16.0", false, false, false, true, true, true, true, "Unknown version", ".docx", "dotx", 12},
        VersionCase{"abc", false, false, false, false, false, false, false, "Unknown version", ".doc", "dot", 0},
        VersionCase{"", false, false, false, false, false, false, false, "Unknown version", ".doc", "dot", 0}),
    testutil::NameBy(&VersionCase::version));

// Only '.' separates the fraction. A comma, or any leading non-digit, gives -1 rather than a
// partial number, so "14,0" does not read as 14.
TEST(VersionToFloat, ReadsTheDecimalPointOnly)
{
    EXPECT_EQ(TWordHelper::VersionToFloat("14.0"), 14.0);
    EXPECT_EQ(TWordHelper::VersionToFloat("11.5"), 11.5);
    EXPECT_EQ(TWordHelper::VersionToFloat("14,0"), -1);
    EXPECT_EQ(TWordHelper::VersionToFloat("x14"), -1);
}

struct ExtCase {
    const char* version;
    const char* ext;
    bool canOpen, canSave;
    int saveFormat;
};

class Extensions : public ::testing::TestWithParam<ExtCase> {};

// Built-in extensions compare without regard to case; the format that is not native to the version
// (".docx" before 12, ".doc" from 12 on) comes through the converter of its codec. Binary ".doc"
// files cannot be read, so ".doc" can be saved (as OOXML) but not opened.
TEST_P(Extensions, BuiltInFormatsAndConverters)
{
    const ExtCase& c = GetParam();
    word::Application app;
    app.setVersion(QString::fromLatin1(c.version));
    EXPECT_EQ(TWordHelper::CanOpenFileExt(app, c.ext), c.canOpen);
    EXPECT_EQ(TWordHelper::CanSaveFileExt(app, c.ext), c.canSave);
    // GetSaveFormatForFile takes the extension first and the application second, which is the
    // reverse of the two checks above.
    EXPECT_EQ(TWordHelper::GetSaveFormatForFile(c.ext, app), c.saveFormat);
}

// ".odt" gets neither check and -1 on every version. ".doc" saves with 0 and never opens, even on
// 16.0. ".docx" opens and saves with 12 on 11.0 and on "abc" as well, because the converter covers
// it.
INSTANTIATE_TEST_SUITE_P(
    All, Extensions,
    ::testing::Values(ExtCase{"14.0", ".docx", true, true, 12}, ExtCase{"14.0", ".DOCX", true, true, 12},
                      ExtCase{"14.0", ".RTF", true, true, 6}, ExtCase{"14.0", ".TXT", true, true, 7},
                      ExtCase{"14.0", ".doc", false, true, 0}, ExtCase{"11.0", ".doc", false, true, 0},
                      ExtCase{"11.0", ".docx", true, true, 12}, ExtCase{"11.0", ".Docx", true, true, 12},
                      ExtCase{"14.0", ".odt", false, false, -1}, ExtCase{"abc", ".docx", true, true, 12},
                      ExtCase{"abc", ".DOC", false, true, 0}, ExtCase{"9.0", ".Rtf", true, true, 6},
                      ExtCase{"16.0", ".doc", false, true, 0}),
    testutil::NameBy(&ExtCase::version, &ExtCase::ext));

// Only the format the version lacks has a converter: on 11.0 that is docx, on 14.0 it is doc. The
// native format and unknown formats give -1.
TEST(Converters, ListWhatTheVersionLacksWithTheirSaveFormat)
{
    word::Application app;
    app.setVersion("11.0");
    // The extension is accepted without its leading dot here.
    EXPECT_EQ(TWordHelper::GetConverterSaveFormat("docx", app), 12);
    EXPECT_EQ(TWordHelper::GetConverterSaveFormat(".odt", app), -1);
    EXPECT_EQ(TWordHelper::GetConverterSaveFormat(".doc", app), -1);
    app.setVersion("14.0");
    EXPECT_EQ(TWordHelper::GetConverterSaveFormat(".docx", app), -1);
    EXPECT_EQ(TWordHelper::GetConverterSaveFormat(".DOC", app), 0);
    // PDF depends on whether a codec for that save format exists, so the expected results follow
    // that lookup. In either case PDF can be saved at most, never opened.
    const bool pdf = word::CodecForSaveFormat(word::FormatPdf) != nullptr;
    EXPECT_EQ(TWordHelper::CanSaveFileExt(app, ".pdf"), pdf);
    EXPECT_FALSE(TWordHelper::CanOpenFileExt(app, ".pdf"));
    EXPECT_EQ(TWordHelper::GetSaveFormatForFile(".PDF", app), pdf ? int(word::FormatPdf) : -1);
}

// An invalid QVariant and one holding nullptr are unassigned. A zero int and a null QString still
// count as assigned values.
TEST(VarIsAssigned, EmptyAndNullAreNotAssigned)
{
    EXPECT_FALSE(TWordHelper::VarIsAssigned(QVariant()));
    EXPECT_FALSE(TWordHelper::VarIsAssigned(QVariant::fromValue(nullptr)));
    EXPECT_TRUE(TWordHelper::VarIsAssigned(QVariant(0)));
    EXPECT_TRUE(TWordHelper::VarIsAssigned(QVariant(QString())));
}

}  // namespace
