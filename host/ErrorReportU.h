#pragma once
// The error report: for every crash the crash reporter reports, the subject and body of the mail
// that carries it to the maker.
#include "platform/vcl/CrashRecord.h"

#include <QList>
#include <QString>

// Sets the record's mail subject and message (and the support address it goes to).
void BuildErrorReport(vcl::CrashRecord& ExcRecord);
// One line "unit.class.procedure line# N" per entry with debug detail, each ending in "\r\n".
void FormatCallStack(const QList<vcl::CrashStackEntry>& CallStack, QString& Text);

// Attaches BuildErrorReport to the crash reporter while the add-in is loaded.
class TZuErrorReportAttachment {
public:
    TZuErrorReportAttachment();
    ~TZuErrorReportAttachment();
    TZuErrorReportAttachment(const TZuErrorReportAttachment&) = delete;
    TZuErrorReportAttachment& operator=(const TZuErrorReportAttachment&) = delete;
};
