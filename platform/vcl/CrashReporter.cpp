/*
 * Installs handlers for fatal signals and for uncaught C++ exceptions, and each handler writes one
 * plain-text report file before the process dies. Install fills a single static State ahead of
 * time: the folder path as bytes, the previous handlers and an alternate stack. The signal path
 * therefore only reads that state and uses system calls, with no allocation. OnFatalSignal and
 * OnTerminate both go through WriteReport, which picks a fresh file name with OpenReport and
 * writes named lines, raw frame addresses and a copy of /proc/self/maps. The reporting flag lets
 * only the first crash write; after that, the default action of the signal ends the process.
 */
#include "platform/vcl/CrashReporter.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace vcl::CrashReporter {

namespace {

// The signals that get a handler. previous[] in State uses the same order, so Uninstall can put
// each old action back at the same index.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr int kMaxFrames = 128;

// Everything the handlers read is prepared before they can run: no allocation in a dying process.
struct State {
    bool installed = false;
    char folder[4096] = {};
    struct sigaction previous[kSignalCount] = {};
    std::terminate_handler previousTerminate = nullptr;
    stack_t altStack = {};
    // Set by the first handler to run, so a second crash during report writing, or the abort()
    // after terminate, goes straight to the default action. It is volatile sig_atomic_t because a
    // signal handler writes it.
    volatile sig_atomic_t reporting = 0;
};

// A function-local static, so the state exists before the first Install and is shared by the
// handlers and the public functions.
State& S()
{
    static State state;
    return state;
}

CrashNotifyProc& NotifyProc()
{
    static CrashNotifyProc proc;
    return proc;
}

// --- async-signal-safe writing ---------------------------------------------------------------

void Put(int fd, const char* text, size_t length)
{
    // write may take only part of the text, so the loop resumes after the bytes it did take. It
    // gives up silently on an error or a zero return, because nothing can be reported from here.
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void Put(int fd, const char* text) { Put(fd, text, std::strlen(text)); }

// Writes text on one line: line breaks become spaces, so a message cannot end the field.
void PutLine(int fd, const char* text)
{
    for (const char* p = text; *p; ++p) {
        const char c = (*p == '\n' || *p == '\r') ? ' ' : *p;
        Put(fd, &c, 1);
    }
    Put(fd, "\n");
}

// Fills digits from the end. In base 16 the value 255 gives "ff", written as "0xff". The do-while
// still writes one digit for 0, which gives "0x0".
void PutNumber(int fd, unsigned long long value, unsigned base)
{
    char digits[32];
    int i = sizeof(digits);
    do {
        digits[--i] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0 && i > 0);
    if (base == 16)
        Put(fd, "0x");
    Put(fd, digits + i, sizeof(digits) - static_cast<size_t>(i));
}

// "<folder>/crash-<seconds>-<pid>-<n>.txt", created new for writing; -1 when it cannot be created.
int OpenReport(char* path, size_t size)
{
    const size_t folderLength = std::strlen(S().folder);
    // The 80 extra bytes leave room for the name's suffix and the terminator. An empty folder
    // means Install has not set one, and no report is written.
    if (folderLength == 0 || folderLength + 80 > size)
        return -1;
    // n separates reports written in the same second by the same process:
    // crash-<seconds>-4242-1.txt, then -2.txt. O_EXCL makes an existing name fail with EEXIST,
    // which moves on to the next n. Any other error ends the attempt at once.
    for (unsigned n = 1; n <= 100; ++n) {
        std::memcpy(path, S().folder, folderLength);
        char* end = path + folderLength;
        auto append = [&end](const char* text) {
            const size_t length = std::strlen(text);
            std::memcpy(end, text, length);
            end += length;
        };
        auto appendNumber = [&append](unsigned long long value) {
            char digits[24];
            int i = sizeof(digits) - 1;
            digits[i] = '\0';
            do {
                digits[--i] = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value != 0);
            append(digits + i);
        };
        append("/crash-");
        appendNumber(static_cast<unsigned long long>(std::time(nullptr)));
        append("-");
        appendNumber(static_cast<unsigned long long>(::getpid()));
        append("-");
        appendNumber(n);
        append(".txt");
        *end = '\0';
        // Mode 0600 lets only the owner read and write the report. O_CLOEXEC keeps the descriptor
        // out of any child process.
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void CopyMemoryMap(int fd)
{
    // Copied in 4096-byte reads straight into the report, so no buffer grows. If the file cannot
    // be opened, the report simply has an empty maps section.
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(maps, buffer, sizeof(buffer))) > 0)
        Put(fd, buffer, static_cast<size_t>(n));
    ::close(maps);
}

// The report: a few named lines, the raw stack, and the memory map that lets the next start find
// which library each address belongs to.
bool WriteReport(const char* reason, const char* message, unsigned long long pc, char* path, size_t size)
{
    // Returns false only when no file could be opened; short writes in the body are not detected.
    const int fd = OpenReport(path, size);
    if (fd < 0)
        return false;
    Put(fd, "TamblorCrashReport 1\ntime ");
    PutNumber(fd, static_cast<unsigned long long>(std::time(nullptr)), 10);
    Put(fd, "\nreason ");
    PutLine(fd, reason);
    Put(fd, "message ");
    PutLine(fd, message);
    Put(fd, "pc ");
    PutNumber(fd, pc, 16);
    void* frames[kMaxFrames];
    // Install has already called backtrace once, so no loading happens here. The captured frames
    // include this function and the handler that called it, above the faulting frames.
    const int count = ::backtrace(frames, kMaxFrames);
    Put(fd, "\nframes ");
    PutNumber(fd, static_cast<unsigned long long>(count), 10);
    Put(fd, "\n");
    for (int i = 0; i < count; ++i) {
        PutNumber(fd, reinterpret_cast<unsigned long long>(frames[i]), 16);
        Put(fd, "\n");
    }
    Put(fd, "maps\n");
    CopyMemoryMap(fd);
    Put(fd, "end\n");
    ::fsync(fd);
    ::close(fd);
    return true;
}

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

const char* SignalMessage(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "Access violation (segmentation fault)";
    case SIGBUS:
        return "Bus error";
    case SIGFPE:
        return "Arithmetic error (division by zero or overflow)";
    case SIGILL:
        return "Illegal instruction";
    case SIGABRT:
        return "The program was aborted";
    default:
        return "Fatal signal";
    }
}

// Reads the program counter saved in the signal context on x86-64 and AArch64. On other
// architectures, or without a context, it returns 0, which the report shows as 0x0.
unsigned long long FaultingPc(void* context)
{
    if (!context)
        return 0;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<unsigned long long>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<unsigned long long>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// The handler has no SA_NODEFER, so the signal stays blocked while it runs. The raised signal is
// delivered when the handler returns, this time to the default action, which ends the process.
void RestoreDefaultAndRaise(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

// Runs on the alternate stack because of SA_ONSTACK; only the first fatal signal writes a report.
void OnFatalSignal(int signal, siginfo_t*, void* context)
{
    if (!S().reporting) {
        S().reporting = 1;
        char path[4200];
        WriteReport(SignalName(signal), SignalMessage(signal), FaultingPc(context), path, sizeof(path));
    }
    // The process ends as it would have without us: the default action of the same signal.
    RestoreDefaultAndRaise(signal);
}

// __cxa_demangle returns a malloc'ed string, which the unique_ptr frees. When demangling fails
// (status not 0), the mangled name is kept.
std::string Demangle(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

// No signal is being handled here, so the exception may be looked at with ordinary code.
void OnTerminate()
{
    std::string reason = "Unknown exception";
    std::string message = "terminate called without an active exception";
    // Rethrowing is the way to reach the std::exception interface. A non-std exception still
    // yields its type through __cxa_current_exception_type. When std::terminate was called without
    // an exception, the defaults above stay.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            reason = Demangle(typeid(e).name());
            message = e.what();
        } catch (...) {
            if (const std::type_info* type = abi::__cxa_current_exception_type())
                reason = Demangle(type->name());
            message = "An exception of an unknown type was not caught";
        }
    }
    if (!S().reporting) {
        S().reporting = 1;
        char path[4200];
        WriteReport(reason.c_str(), message.c_str(), 0, path, sizeof(path));
    }
    // abort() must not write a second report for the same crash.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGABRT, &action, nullptr);
    std::abort();
}

void SetFolder(const QString& folder)
{
    // mkpath also creates missing parents. Its result is not checked, so a failure only shows
    // later, when OpenReport cannot create the file. The encoded name is cut to 4095 bytes to keep
    // the terminator.
    QDir().mkpath(folder);
    const QByteArray bytes = QFile::encodeName(QDir::cleanPath(folder));
    const size_t n = std::min(static_cast<size_t>(bytes.size()), sizeof(S().folder) - 1);
    std::memcpy(S().folder, bytes.constData(), n);
    S().folder[n] = '\0';
}

}  // namespace

void Install(const QString& folder)
{
    SetFolder(folder);
    // The folder is updated before this check, so a second Install only changes where reports go.
    if (S().installed)
        return;
    // A stack of its own, so that a stack overflow can still be reported.
    static char altStack[1 << 16];
    S().altStack.ss_sp = altStack;
    S().altStack.ss_size = sizeof(altStack);
    S().altStack.ss_flags = 0;
    ::sigaltstack(&S().altStack, nullptr);
    // backtrace() loads its unwinder on first use: do that now, not in a dying process.
    void* warmUp[2];
    ::backtrace(warmUp, 2);
    // Each old action is saved in previous[i] so that Uninstall can restore it.
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action = {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, &S().previous[i]);
    }
    S().previousTerminate = std::set_terminate(OnTerminate);
    S().reporting = 0;
    S().installed = true;
}

// Only the signal and terminate handlers are put back; the folder and the alternate stack stay as
// they are.
void Uninstall()
{
    if (!S().installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &S().previous[i], nullptr);
    std::set_terminate(S().previousTerminate);
    S().installed = false;
}

bool IsInstalled() { return S().installed; }

QString ReportFolder() { return QFile::decodeName(S().folder); }

QString DefaultReportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tamblor/CrashReports");
}

void SetNotify(CrashNotifyProc proc) { NotifyProc() = std::move(proc); }

const CrashNotifyProc& Notify() { return NotifyProc(); }

CrashReportOptions& Options()
{
    static CrashReportOptions options;
    return options;
}

// Neither checks nor sets the reporting flag, so several reports can be written in one process.
QString WriteReportNow(const char* reason, const char* message)
{
    char path[4200];
    if (!WriteReport(reason, message, 0, path, sizeof(path)))
        return QString();
    return QFile::decodeName(path);
}

}  // namespace vcl::CrashReporter
