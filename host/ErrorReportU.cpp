#include "host/ErrorReportU.h"

#include "host/Kestrova_IMPL.h"
#include "host/ZuAppU.h"
#include "platform/vcl/CrashReporter.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/DateTimeFormat.h"
#include "platform/word/Application.h"

namespace {

// The word processor's name and build; the report of a crash during shut-down comes when the add-in
// module is gone, and then says so instead of reaching for it.
QString WordVersionLine()
{
    QString name = QStringLiteral("(the add-in was not loaded)");
    QString build;
    if (AddInModule) {
        AddInModule->GetWordVersionName(name);
        if (word::Application* app = AddInModule->WordApp())
            build = app->build();
    }
    return QStringLiteral("Word Processor Version: %1 (%2)").arg(name, build);
}

}  // namespace

void FormatCallStack(const QList<vcl::CrashStackEntry>& CallStack, QString& Text)
{
    Text.clear();
    for (const vcl::CrashStackEntry& entry : CallStack)
        if (entry.HasDebugDetail())
            Text += QStringLiteral("%1.%2.%3 line# %4\r\n")
                        .arg(entry.UnitName, entry.ClassName, entry.ProcedureName)
                        .arg(entry.Line);
}

void BuildErrorReport(vcl::CrashRecord& ExcRecord)
{
    vcl::CrashReportOptions& options = *ExcRecord.Options;
    const QString when = vcl::DateTimeToStr(
        vcl::FromQDateTime(ExcRecord.When.isValid() ? ExcRecord.When : QDateTime::currentDateTime()),
        vcl::LocaleSettings());
    options.EMailSubject =
        QStringLiteral("Tamblor Word Add-in (%1) Error Report At %2").arg(ZuApp()->GetVersionCaption(), when);
    options.EMailAddress = ZuApp()->GetSupportEmail();
    QString stack;
    FormatCallStack(ExcRecord.CallStack, stack);
    // Each report starts from the configured message, so it holds its own error and no earlier one.
    options.EMailMessage = QStringLiteral("Please describe the problem here: \r\n\r\n\r\n") +
                           options.DefaultEMailMessage + u' ' + ZuApp()->GetVersionCaption() + QStringLiteral("\r\n") +
                           WordVersionLine() + QStringLiteral("\r\n\r\n") + QStringLiteral("Error Message: ") +
                           ExcRecord.ExceptionMessage + QStringLiteral("\r\n\r\n\r\n") +
                           QStringLiteral("Call Stack: \r\n") + stack;
}

TZuErrorReportAttachment::TZuErrorReportAttachment() { vcl::CrashReporter::SetNotify(BuildErrorReport); }

TZuErrorReportAttachment::~TZuErrorReportAttachment() { vcl::CrashReporter::SetNotify(nullptr); }
