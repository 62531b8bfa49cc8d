/*
 * Offers, at the next start, each crash report the reporter left behind. OfferPendingReports lists
 * the report files oldest first, and Offer reads and symbolises each one, has the notification
 * routine or ComposeDefault write the mail into a copy of the configured options, asks the user,
 * and opens a mailto link. A report is removed unless the user said yes and no mail program took
 * it.
 */
#include "platform/vcl/CrashReportOffer.h"

#include "platform/vcl/CrashReportFile.h"
#include "platform/vcl/CrashReporter.h"
#include "platform/vcl/Shell.h"
#include "platform/vcl/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>

namespace vcl::CrashReportOffer {

namespace {

// What goes out when no notification routine composes the mail.
void ComposeDefault(CrashRecord& record)
{
    record.Options->EMailSubject = QStringLiteral("%1 Error Report").arg(QCoreApplication::applicationName());
    QString stack;
    for (const CrashStackEntry& entry : record.CallStack)
        stack += QStringLiteral("%1::%2 (%3:%4)\r\n")
                     .arg(entry.ClassName, entry.ProcedureName, entry.UnitName)
                     .arg(entry.Line);
    record.Options->EMailMessage = record.Options->DefaultEMailMessage + QStringLiteral("\r\n\r\n") +
                                   record.ExceptionClass + QStringLiteral(": ") + record.ExceptionMessage +
                                   QStringLiteral("\r\n\r\n") + stack;
}

// False when the report must be kept: the user wanted it sent and no mail program took it.
bool Offer(const QString& path)
{
    CrashRecord record;
    QString error;
    if (!CrashReportFile::Read(path, record, &error))
        return true;  // a report cut short by the crash itself: nothing useful to offer
    // A copy, so what the routine writes stays with this one report; record.Options points at it
    // only during this call.
    CrashReportOptions options = CrashReporter::Options();
    record.Options = &options;
    if (const CrashNotifyProc& notify = CrashReporter::Notify())
        notify(record);
    else
        ComposeDefault(record);
    const QString question =
        QStringLiteral("%1 closed unexpectedly on %2 (%3).\n\nWould you like to send an error report? Your mail "
                       "program opens with the report, so you can read it and add to it before you send it.")
            .arg(QCoreApplication::applicationName(), QLocale().toString(record.When, QLocale::ShortFormat),
                 record.ExceptionClass);
    if (GetUi().messageBox(question, QCoreApplication::applicationName(), MsgIcon::Question, MsgButtons::YesNo) !=
        mrYes)
        return true;
    if (GetShell().open(MailLink(options.EMailAddress, options.EMailSubject, options.EMailMessage)))
        return true;
    GetUi().messageBox(QStringLiteral("No mail program took the report. It is kept in:\n%1").arg(path),
                       QCoreApplication::applicationName(), MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

}  // namespace

QStringList PendingReports(const QString& folder)
{
    QStringList reports;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("crash-*.txt")}, QDir::Files | QDir::NoSymLinks, QDir::Time | QDir::Reversed))
        reports << dir.filePath(name);
    return reports;
}

QString MailLink(const QString& address, const QString& subject, const QString& body)
{
    // Each part is percent-encoded whole, so spaces, line ends, '&' and '?' in the text cannot
    // break up the link's query.
    const auto encode = [](const QString& text) { return QString::fromUtf8(QUrl::toPercentEncoding(text)); };
    return QStringLiteral("mailto:") + encode(address) + QStringLiteral("?subject=") + encode(subject) +
           QStringLiteral("&body=") + encode(body);
}

int OfferPendingReports()
{
    const QStringList reports = PendingReports(CrashReporter::ReportFolder());
    for (const QString& path : reports)
        if (Offer(path))
            QFile::remove(path);
    // The count of reports found, whether they were kept or removed.
    return reports.size();
}

}  // namespace vcl::CrashReportOffer
