/*
 * Checks language-string lookup: a known name gives its text, while an unknown name, or a pattern
 * given the wrong kind of argument, gives the "Can't find language string for ID" fallback. The
 * last two tests read the :/lang resource JSON files directly, once to pick a real one-%s pattern
 * and once to check that the files agree wherever they share a name.
 */
#include "model/util/OstrelUtils.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(LangTable, MissingNameAndBadArgumentsGiveTheFallback)
{
    // A name held by the table returns its text; here the expected text equals the name.
    EXPECT_EQ(GetLangStr("Today"), "Today");
    EXPECT_EQ(GetLangStr("NoSuchName"), "Can't find language string for ID NoSuchName");
    // An empty argument list does not rescue an unknown name; the fallback is the same as for
    // GetLangStr.
    EXPECT_EQ(GetLangStrFmt("NoSuchName", {}), "Can't find language string for ID NoSuchName");
}

// A pattern given an argument of the wrong kind falls back too; taken from whatever the table holds.
TEST(LangTable, PatternWithWrongArgumentGivesTheFallback)
{
    QString name;
    for (const QString& file : QDir(":/lang").entryList({"*.json"}, QDir::Files)) {
        QFile json(QDir(":/lang").filePath(file));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        const QJsonObject obj = QJsonDocument::fromJson(json.readAll()).object();
        // The name.isEmpty() condition stops the search at the first match, so later files are
        // opened but not searched.
        for (auto it = obj.begin(); it != obj.end() && name.isEmpty(); ++it)
            if (it.value().toString().count("%") == 1 && it.value().toString().contains("%s"))
                name = it.key();
    }
    if (name.isEmpty())
        GTEST_SKIP() << "no text with one %s in the table";
    const QString pattern = GetLangStr(name);
    // An int given where the pattern has %s produces the fallback rather than a formatted text.
    EXPECT_EQ(GetLangStrFmt(name, {42}), "Can't find language string for ID " + name);
    // The copy is needed because replace works in place and pattern is const.
    EXPECT_EQ(GetLangStrFmt(name, {QString("X")}), QString(pattern).replace("%s", "X"));
}

// The table is split over several files; one name must not mean two texts.
TEST(LangTable, NoNameHasTwoDifferentTexts)
{
    QHash<QString, QPair<QString, QString>> seen;  // name -> (file, text)
    const QDir dir(":/lang");
    for (const QString& file : dir.entryList({"*.json"}, QDir::Files)) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonParseError err;
        const QJsonObject obj = QJsonDocument::fromJson(f.readAll(), &err).object();
        // Without this check an unparsable file would give an empty object and pass silently.
        ASSERT_EQ(err.error, QJsonParseError::NoError) << file.toStdString();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const auto prev = seen.constFind(it.key());
            if (prev != seen.constEnd()) {
                // A name repeated with identical text is allowed; only differing texts fail.
                EXPECT_EQ(prev->second, it.value().toString())
                    << it.key().toStdString() << " in " << file.toStdString() << " and " << prev->first.toStdString();
            }
            // insert overwrites, so each later file is compared with the last one holding that
            // name.
            seen.insert(it.key(), {file, it.value().toString()});
        }
    }
}

}  // namespace
