/*
 * Reads and writes a backup archive's revision index through an ini file. Append writes one
 * section per revision, keyed by its number. LastRevNo reads the last section, and Revisions reads
 * every section back into a list. Backup times are written through the model services' formatter
 * and read back with the same services, falling back to the user's locale formats when that parse
 * gives 0.
 */
#include "model/ZuRevIndexU.h"

#include "model/ZuModelServicesIntf.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTimeFormat.h"

#include <QLocale>

namespace {

const QString kRevNo = QStringLiteral("Rev_no");
const QString kRevName = QStringLiteral("Rev_name");
const QString kBackupTime = QStringLiteral("Backup_time");
const QString kProjectFile = QStringLiteral("Project_file");
const QString kRemarks = QStringLiteral("Remarks");

QString SectionName(int revNo) { return QStringLiteral("REV %1").arg(revNo); }

// The user's locale settings as far as its formats go: the short or long date, alone or with the short
// time, the short time with seconds, or the long time; a two-digit year also reads as four digits.
TDateTime ParseLocalDateTime(const QString& text)
{
    const QLocale locale;
    QStringList dates = {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat)};
    // A short format with a two-digit year gets a four-digit variant: "dd/MM/yy" also yields
    // "dd/MM/yyyy".
    if (!dates[0].contains(QStringLiteral("yyyy")))
        dates << QString(dates[0]).replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    // The short time gains seconds: "HH:mm" becomes "HH:mm:ss".
    const QStringList times = {shortTime, QString(shortTime).replace(QStringLiteral("mm"), QStringLiteral("mm:ss")),
                               locale.timeFormat(QLocale::LongFormat)};
    QStringList formats;
    // Each date is paired with each time, then taken alone. Three dates give 3 × (3 + 1) = 12
    // formats.
    for (const QString& date : dates) {
        for (const QString& time : times)
            formats << date + u' ' + time;
        formats << date;
    }
    return vcl::ParseDateTimeWith(locale, text, formats);
}

// Written in US English whatever the user's locale; an index written elsewhere may hold the user's.
TDateTime ReadBackupTime(const QString& text)
{
    const TDateTime us = ZuModelServices()->ParseDateTime(text);
    // A result of 0 means the first parse failed, and only then are the locale formats tried.
    return us != 0 ? us : ParseLocalDateTime(text.trimmed());
}

}  // namespace

int TZuRevIndex::LastRevNo() const
{
    const QStringList sections = Ini_.sections();
    // Relies on sections() keeping file order. A last section without Rev_no gives -1.
    return sections.isEmpty() ? 0 : Ini_.readInteger(sections.last(), kRevNo, -1);
}

void TZuRevIndex::Append(const TZuRev& Rev, const QString& ProjectEntry)
{
    // Writing a number that is already present overwrites that section's keys instead of adding a
    // section.
    const QString section = SectionName(Rev.RevNo);
    Ini_.writeInteger(section, kRevNo, Rev.RevNo);
    Ini_.writeString(section, kRevName, Rev.RevName);
    Ini_.writeString(section, kBackupTime, ZuModelServices()->FormatDateTime(Rev.BackupTime));
    Ini_.writeString(section, kProjectFile, ProjectEntry);
    Ini_.writeString(section, kRemarks, KzHelper.Base64Encode(Rev.Remarks));
}

QString TZuRevIndex::ProjectEntry(int RevNo) const { return Ini_.readString(SectionName(RevNo), kProjectFile); }

std::unique_ptr<TZuRevList> TZuRevIndex::Revisions() const
{
    const QStringList sections = Ini_.sections();
    if (sections.isEmpty())
        return nullptr;
    auto list = std::make_unique<TZuRevList>();
    for (const QString& section : sections) {
        TZuRev rev;
        rev.RevNo = Ini_.readInteger(section, kRevNo, -1);
        rev.RevName = Ini_.readString(section, kRevName);
        // A missing Backup_time is read as "0".
        rev.BackupTime = ReadBackupTime(Ini_.readString(section, kBackupTime, QStringLiteral("0")));
        rev.Remarks = KzHelper.Base64Decode(Ini_.readString(section, kRemarks));
        list->Add(rev);
    }
    return list;
}
