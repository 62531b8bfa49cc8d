#pragma once
// Reads a report the crash reporter wrote in a dying process and symbolises its stack: each address
// is found in the memory map the report carries, and the function, source file and line are read from
// that file's symbols and debug information.
#include "platform/vcl/CrashRecord.h"

#include <QList>
#include <QString>

namespace vcl {

struct CrashReportFile {
    // False (with the reason) when the file is not a complete report. Options stay unset.
    static bool Read(const QString& path, CrashRecord& record, QString* error = nullptr);
};

// One stack entry per address; the frames of the crash reporter itself and of the signal or exception
// machinery above the crashing function are left out (pc: the faulting instruction, 0 when unknown).
QList<CrashStackEntry> SymboliseStack(const QList<quintptr>& addresses, quintptr pc, const QString& maps);

// Splits a demangled function name into its scope and its own name:
// "word::Document::saveAs(QString const&) const" -> "word::Document", "saveAs".
void SplitFunctionName(const QString& demangled, QString& scope, QString& name);

}  // namespace vcl
