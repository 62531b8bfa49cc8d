#pragma once
// The crash reporter: fatal signals and exceptions that nobody caught write a report file into the
// report folder before the process dies. Nothing else happens in the dying process: the stack is
// written as raw addresses with the process's memory map, and symbolised at the next start
// (CrashReportFile), where the user is offered to mail it (CrashReportOffer).
#include "platform/vcl/CrashRecord.h"

#include <QString>

namespace vcl::CrashReporter {

// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT and the terminate handler;
// reports go into folder, which is created. Installing again only changes the folder.
void Install(const QString& folder);
// Puts back the handlers that were there before Install.
void Uninstall();
bool IsInstalled();
QString ReportFolder();
// The folder a running tamblor keeps its reports in: "CrashReports" in the user's data folder.
QString DefaultReportFolder();

// The routine called for every report before it is offered; it composes the mail (subject, message).
// nullptr removes it.
void SetNotify(CrashNotifyProc proc);
const CrashNotifyProc& Notify();
CrashReportOptions& Options();

// Writes a report for reason and message at once, as a fatal signal would (for tests and for code that
// must stop the process); returns the report's path, empty when it could not be written.
QString WriteReportNow(const char* reason, const char* message);

}  // namespace vcl::CrashReporter
