#pragma once
// What the crash reporter knows of one crash: the reason, the call stack as symbolised at the next
// start, and the mail it will offer. A notification routine (the add-in's report composer) fills in
// the subject and the message before the user is asked.
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace vcl {

struct CrashStackEntry {
    quintptr Address = 0;   // the address in the crashed process
    QString ModuleName;     // file name of the executable or library holding it
    QString UnitName;       // source file without folder and extension
    QString ClassName;      // qualifying scope of the function ("word::Document"), may be empty
    QString ProcedureName;  // the function's own name ("saveAs")
    int Line = 0;
    // True when the source line is known: entries without it carry no debug detail.
    bool HasDebugDetail() const { return Line > 0 && !UnitName.isEmpty(); }
};

// The reporter's mail options: the default message is configured once, the subject and message are set
// for each report by the notification routine.
struct CrashReportOptions {
    QString DefaultEMailMessage = QStringLiteral("Thank you for sending this report.");
    QString EMailAddress;
    QString EMailSubject;
    QString EMailMessage;
};

struct CrashRecord {
    CrashReportOptions* Options = nullptr;
    QString ExceptionClass;  // "SIGSEGV", "std::runtime_error", ...
    QString ExceptionMessage;
    QDateTime When;
    QList<CrashStackEntry> CallStack;
};

using CrashNotifyProc = std::function<void(CrashRecord& record)>;

}  // namespace vcl
