/*
 * Turns a crash report file into a CrashRecord. The file is read with checks on its type and size,
 * and its lines before the map give the time, reason, message, faulting address and stack
 * addresses. The memory-map section tells which file was loaded where. SymboliseStack hands that
 * map to a libdwfl session, which reports each mapped file at its load base, looks up each address
 * for its module, function and source line, and then drops the reporter's and runtime's frames
 * above the failing code.
 */
#include "platform/vcl/CrashReportFile.h"

#include <QFile>
#include <QFileInfo>

#include <elfutils/libdwfl.h>

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace vcl {

namespace {

struct Mapping {
    quintptr start = 0;
    quintptr end = 0;
    quintptr offset = 0;
    QString path;
};

// Parses map lines of the form "start-end perms offset device inode path" and keeps only those
// with an absolute path, so anonymous, heap and stack mappings drop out. The path is rejoined from
// the sixth field onward because it may contain spaces.
std::vector<Mapping> ParseMaps(const QString& maps)
{
    std::vector<Mapping> result;
    for (const QString& line : maps.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() < 6 || !fields[5].startsWith(u'/'))
            continue;
        const QStringList range = fields[0].split(u'-');
        if (range.size() != 2)
            continue;
        Mapping m;
        m.start = range[0].toULongLong(nullptr, 16);
        m.end = range[1].toULongLong(nullptr, 16);
        m.offset = fields[2].toULongLong(nullptr, 16);
        m.path = fields.mid(5).join(u' ');
        result.push_back(m);
    }
    return result;
}

QString Demangle(const char* name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, freed here with std::free; when demangling fails,
    // as for unmangled C names, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && text ? text.get() : name);
}

// A session over the files of one report's memory map.
class Symboliser {
public:
    explicit Symboliser(const std::vector<Mapping>& maps)
    {
        dwfl_ = dwfl_begin(&callbacks_);
        if (!dwfl_)
            return;
        dwfl_report_begin(dwfl_);
        std::map<QString, quintptr> bases;
        // The mapping at file offset 0 is where the start of the file is loaded, and that address
        // is the base the module is reported at; only the first such mapping per path counts.
        for (const Mapping& m : maps)
            if (m.offset == 0 && !bases.count(m.path))
                bases[m.path] = m.start;
        for (const auto& [path, base] : bases) {
            if (!QFileInfo(path).isFile())
                continue;
            const QByteArray file = QFile::encodeName(path);
            const QByteArray name = QFileInfo(path).fileName().toUtf8();
            dwfl_report_elf(dwfl_, name.constData(), file.constData(), -1, base, false);
        }
        dwfl_report_end(dwfl_, nullptr, nullptr);
    }
    ~Symboliser()
    {
        if (dwfl_)
            dwfl_end(dwfl_);
    }
    Symboliser(const Symboliser&) = delete;
    Symboliser& operator=(const Symboliser&) = delete;

    CrashStackEntry Entry(quintptr address, bool isReturnAddress) const
    {
        CrashStackEntry entry;
        entry.Address = address;
        // Without a session or a matching module the entry holds only the address, and
        // HasDebugDetail stays false.
        if (!dwfl_)
            return entry;
        // A return address points after the call; the call itself is the instruction before it.
        const Dwarf_Addr lookup = isReturnAddress && address > 0 ? address - 1 : address;
        Dwfl_Module* module = dwfl_addrmodule(dwfl_, lookup);
        if (!module)
            return entry;
        const char* moduleName = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr);
        entry.ModuleName = QString::fromUtf8(moduleName ? moduleName : "");
        if (const char* symbol = dwfl_module_addrname(module, lookup))
            SplitFunctionName(Demangle(symbol), entry.ClassName, entry.ProcedureName);
        if (Dwfl_Line* line = dwfl_module_getsrc(module, lookup)) {
            int lineNo = 0;
            if (const char* source = dwfl_lineinfo(line, nullptr, &lineNo, nullptr, nullptr, nullptr)) {
                entry.UnitName = QFileInfo(QString::fromUtf8(source)).completeBaseName();
                entry.Line = lineNo;
            }
        }
        return entry;
    }

private:
    static inline char* debugInfoPath_ = nullptr;
    // Static, so one callback table serves every session and stays valid for as long as any
    // session uses it.
    static inline const Dwfl_Callbacks callbacks_ = {dwfl_build_id_find_elf, dwfl_standard_find_debuginfo,
                                                     dwfl_offline_section_address, &debugInfoPath_};
    Dwfl* dwfl_ = nullptr;
};

// Frames of the reporter itself and of the runtime's throw and terminate, above the code that failed.
bool IsMachinery(const CrashStackEntry& entry)
{
    static const QStringList names{QStringLiteral("__cxa_throw"),           QStringLiteral("__cxa_rethrow"),
                                   QStringLiteral("rethrow_exception"),     QStringLiteral("terminate"),
                                   QStringLiteral("__terminate"),           QStringLiteral("__cxa_call_terminate"),
                                   QStringLiteral("__clang_call_terminate")};
    return names.contains(entry.ProcedureName) || entry.ClassName.startsWith(u"vcl::CrashReporter");
}

// Where the crashed code's own frames begin: at the faulting instruction, or below the runtime's
// throw and terminate frames, which sit within the first few.
int FirstOwnFrame(const QList<CrashStackEntry>& entries, quintptr pc)
{
    // A known pc found in the stack wins, and the entries then start at the faulting frame.
    // Otherwise the last machinery frame among the first 16 decides: [terminate, __cxa_throw,
    // save, main] gives 2 and keeps save and main.
    for (int i = 0; i < entries.size(); ++i)
        if (pc != 0 && entries[i].Address == pc)
            return i;
    int first = 0;
    for (int i = 0; i < std::min<int>(entries.size(), 16); ++i)
        if (IsMachinery(entries[i]))
            first = i + 1;
    return first;
}

// A report is a few hundred kilobytes at most (the stack and the memory map); anything larger is not one.
constexpr qint64 kMaxReportBytes = 8 * 1024 * 1024;

// The bytes of a regular file that is no link, read without blocking on a pipe or device and never
// more than kMaxReportBytes; false with the reason otherwise.
bool ReadRegularFile(const QString& path, QByteArray& bytes, QString& why)
{
    // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps the open from
    // waiting on a pipe that has no writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    // Type and size are checked on the open descriptor, so they describe the file that is actually
    // read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxReportBytes;
    if (!ok)
        why = QStringLiteral("not a report file");
    if (ok) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        // Reads until the buffer is full or read returns 0 or an error; truncate then keeps only
        // the bytes read, in case the file shrank.
        for (ssize_t n = 1; n > 0 && got<bytes.size(); got += n> 0 ? n : 0)
            n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        bytes.truncate(got);
    }
    ::close(fd);
    return ok;
}

}  // namespace

void SplitFunctionName(const QString& demangled, QString& scope, QString& name)
{
    QString text = demangled.trimmed();
    // Drop the parameter list (and the qualifiers after it): the last balanced "(...)".
    int end = text.size();
    while (end > 0 && text[end - 1] != u')')
        --end;
    // Example: in "(anonymous namespace)::f()" the last ')' closes "()", and its '(' cuts the text
    // to "(anonymous namespace)::f". A text whose balanced '(' sits at position 0 is left whole.
    if (end > 0) {
        int depth = 0;
        for (int i = end - 1; i >= 0; --i) {
            if (text[i] == u')')
                ++depth;
            else if (text[i] == u'(' && --depth == 0) {
                if (i > 0)
                    text.truncate(i);
                break;
            }
        }
    }
    // The scope ends at the last "::" outside template arguments and parentheses.
    int depth = 0;
    int split = -1;
    // Brackets raise the depth so that a "::" inside template arguments or a parenthesised scope
    // is not taken; "(anonymous namespace)::f" splits after the parenthesis into scope "(anonymous
    // namespace)" and name "f".
    for (int i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<' || c == u'(')
            ++depth;
        else if ((c == u'>' || c == u')') && depth > 0)
            --depth;
        else if (depth == 0 && c == u':' && text[i + 1] == u':')
            split = i;
    }
    scope = split >= 0 ? text.left(split) : QString();
    // With no scope, as for a plain C function, the whole text is the name.
    name = split >= 0 ? text.mid(split + 2) : text;
}

QList<CrashStackEntry> SymboliseStack(const QList<quintptr>& addresses, quintptr pc, const QString& maps)
{
    const Symboliser symbols(ParseMaps(maps));
    QList<CrashStackEntry> entries;
    for (const quintptr address : addresses)
        entries.append(symbols.Entry(address, address != pc));
    return entries.mid(FirstOwnFrame(entries, pc));
}

bool CrashReportFile::Read(const QString& path, CrashRecord& record, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QByteArray bytes;
    QString why;
    if (!ReadRegularFile(path, bytes, why))
        return fail(why);
    const QString text = QString::fromUtf8(bytes);
    if (!text.startsWith(u"TamblorCrashReport 1\n"))
        return fail(QStringLiteral("not a crash report"));
    // The last end marker is used and must come after the maps marker, so a report cut off while
    // its map was being written is refused.
    const int mapsAt = text.indexOf(u"\nmaps\n");
    const int endAt = text.lastIndexOf(u"\nend\n");
    if (mapsAt < 0 || endAt < mapsAt)
        return fail(QStringLiteral("the report is incomplete"));
    QList<quintptr> frames;
    quintptr pc = 0;
    // The first word of each line before the map is its key and the rest is its value. Unknown
    // keys, the header line among them, are ignored, and each key starting with 0x is a stack
    // address, kept in file order.
    for (const QString& line : text.left(mapsAt).split(u'\n')) {
        const QString key = line.section(u' ', 0, 0);
        const QString value = line.section(u' ', 1);
        if (key == u"time")
            record.When = QDateTime::fromSecsSinceEpoch(value.toLongLong());
        else if (key == u"reason")
            record.ExceptionClass = value;
        else if (key == u"message")
            record.ExceptionMessage = value;
        else if (key == u"pc")
            pc = value.toULongLong(nullptr, 16);
        else if (key.startsWith(u"0x"))
            frames.append(key.toULongLong(nullptr, 16));
    }
    // 6 is the length of the maps marker, so the map text runs from just after that marker to the
    // newline before end.
    record.CallStack = SymboliseStack(frames, pc, text.mid(mapsAt + 6, endAt - mapsAt - 6));
    return true;
}

}  // namespace vcl
