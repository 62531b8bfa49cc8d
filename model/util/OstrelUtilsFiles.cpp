// TKzHelper: files, folders and file names. A file is "in use" when another holder keeps it under an
// advisory lock (vcl::FileLock), or when it is read-only (it cannot be opened for writing).
#include "model/util/OstrelUtils.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/FileFilter.h"
#include "platform/vcl/FileLock.h"
#include "platform/vcl/Ui.h"
#include "platform/vcl/VersionInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool Exists(const QString& path)
{
    struct stat st {};
    return ::lstat(Native(path).constData(), &st) == 0;
}

// A file is read-only when its owner may not write it. Checked by mode so that it holds for root as
// well.
bool IsReadOnly(const QString& path)
{
    struct stat st {};
    return ::stat(Native(path).constData(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// Another holder keeps an advisory lock on it.
bool IsLocked(const QString& path)
{
    const int fd = vcl::OpenLocked(path, O_RDONLY, vcl::LockMode::Exclusive);
    if (fd >= 0)
        ::close(fd);
    return fd < 0 && errno == EWOULDBLOCK;
}

bool CopyModificationTime(const QString& from, const QString& to)
{
    struct stat st {};
    if (::stat(Native(from).constData(), &st) != 0)
        return false;
    const timespec times[2] = {st.st_atim, st.st_mtim};
    return ::utimensat(AT_FDCWD, Native(to).constData(), times, 0) == 0;
}

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Src's bytes into the new file Copy (closed again); false with the system's reason, which neither
// QFile::copy nor QFile's own writes give.
bool CopyInto(const QString& src, QFile& copy, QString& why)
{
    QFile from(src);
    if (!from.open(QIODevice::ReadOnly)) {
        why = from.errorString();
        return false;
    }
    // The copy gets the source's rights before it holds any of its bytes: a private file stays private.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !copy.setPermissions(from.permissions())) {
        why = copy.errorString();
        return false;
    }
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (qint64 n; (n = from.read(block.data(), block.size())) != 0;) {
        if (n < 0) {
            why = from.errorString();
            return false;
        }
        for (qint64 done = 0; done < n;) {
            const ssize_t written = ::write(copy.handle(), block.constData() + done, size_t(n - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                why = ErrnoText();
                return false;
            }
            done += written;
        }
    }
    copy.close();
    return true;
}

// Renames from to to; without replace an existing `to` is never replaced, also when it appears just
// before (errno then says EEXIST).
bool RenameFile(const QString& from, const QString& to, bool replace)
{
    const QByteArray a = Native(from);
    const QByteArray b = Native(to);
    if (replace)
        return ::rename(a.constData(), b.constData()) == 0;
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: check, then rename.
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(a.constData(), b.constData()) == 0;
}

// Direction overrides and other invisible format characters would let a name show as something
// it is not ("report\u202Excod.exe"), so they never enter a file name.
bool IsValidFileNameChar(QChar c)
{
    return c.unicode() >= 32 && c.unicode() != 0x7f && c.category() != QChar::Other_Format &&
           !QStringLiteral("\\/*?<>:|\"").contains(c);
}

// The backslash and the colon are path characters as well.
bool IsValidFilePathChar(QChar c) { return c.unicode() >= 32 && !QLatin1String(kInvalidFilePathChars).contains(c); }

// The name with its extension replaced; only the file name part is looked at.
QString ChangeFileExt(const QString& fileName, const QString& ext)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot > slash + 1 ? fileName.left(dot) : fileName) + ext;
}

}  // namespace

QString TrimControls(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= u' ')
        ++start;
    while (end > start && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(start, end - start);
}

bool TKzHelper::CopyFile(const QString& src, const QString& dest, bool overwrite, QString* reason)
{
    const auto fail = [reason](const QString& why) {
        if (reason != nullptr)
            *reason = why;
        return false;
    };
    if (!QFileInfo(src).isFile())
        return fail(QStringLiteral("The file to copy does not exist."));
    if (Exists(dest) && (!overwrite || IsFileInUse(dest)))
        return fail(overwrite ? QStringLiteral("The file is in use or read-only.")
                              : QStringLiteral("The file exists."));
    // Copied beside the destination first, so that a failed copy never leaves half a file in its place.
    QFile part(QFileInfo(dest).absolutePath() + QStringLiteral("/.") + NewGuidStr() + QStringLiteral(".part"));
    QString why;
    if (!CopyInto(src, part, why)) {
        part.remove();
        return fail(why);
    }
    // A copy shorter than its source (the source changed meanwhile) is not put in place either.
    const bool whole = part.size() == QFileInfo(src).size();
    if (!whole || !CopyModificationTime(src, part.fileName()) || !RenameFile(part.fileName(), dest, overwrite)) {
        why = whole ? ErrnoText() : QStringLiteral("The file changed while it was copied.");
        part.remove();
        return fail(why);
    }
    return true;
}

bool TKzHelper::MoveFile(const QString& src, const QString& dest)
{
    if (!Exists(src) || Exists(dest) || IsLocked(src))
        return false;
    if (RenameFile(src, dest, false))
        return true;
    // Across file systems a file is copied and the original removed.
    if (errno != EXDEV || !CopyFile(src, dest, false))
        return false;
    if (::unlink(Native(src).constData()) == 0)
        return true;
    QFile::remove(dest);
    return false;
}

bool TKzHelper::DeleteFile(const QString& fileName, bool quiet)
{
    if (!Exists(fileName))
        return false;
    QString reason;
    if (IsFileInUse(fileName))
        reason = QStringLiteral("the file is in use or read-only");
    else if (::unlink(Native(fileName).constData()) != 0)
        reason = ErrnoText();
    if (reason.isEmpty())
        return true;
    if (quiet)
        return false;  // the caller asked for a plain false instead of the exception
    throw vcl::Exception(QStringLiteral("Cannot delete file ") + fileName + QStringLiteral(": ") + reason);
}

bool TKzHelper::DeleteFolder(const QString& path, bool recursive)
{
    if (recursive) {
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                               QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const bool ok = entry.isDir() && !entry.isSymLink() ? DeleteFolder(entry.filePath(), true)
                                                                : DeleteFile(entry.filePath(), true);
            if (!ok)
                return false;
        }
    }
    return ::rmdir(Native(path).constData()) == 0;
}

bool TKzHelper::IsFolderEmpty(const QString& path)
{
    const QDir dir(path);
    if (!dir.exists() || !QFileInfo(path).isReadable())
        return false;
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

qint64 TKzHelper::GetFileSize(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.size() : -1;
}

TDateTime TKzHelper::GetFileDateTime(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? vcl::FromQDateTime(info.lastModified()) : 0.0;
}

bool TKzHelper::SetFileDateTime(const QString& fileName, TDateTime dateTime)
{
    const QDateTime when = vcl::ToQDateTime(dateTime);
    if (!when.isValid() || IsReadOnly(fileName))
        return false;
    QFile file(fileName);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
}

bool TKzHelper::GetFileTimes(const QString& fileName, TDateTime& created, TDateTime& modified, TDateTime& accessed)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return false;
    const QDateTime birth = info.birthTime();
    modified = vcl::FromQDateTime(info.lastModified().toUTC());
    created = birth.isValid() ? vcl::FromQDateTime(birth.toUTC()) : modified;
    accessed = vcl::FromQDateTime(info.lastRead().toUTC());
    return true;
}

bool TKzHelper::GetLocalFileTimes(const QString& fileName, TDateTime& created, TDateTime& modified, TDateTime& accessed)
{
    if (!GetFileTimes(fileName, created, modified, accessed))
        return false;
    created = ToLocalTime(created);
    modified = ToLocalTime(modified);
    accessed = ToLocalTime(accessed);
    return true;
}

int TKzHelper::OpenFile(const QString& fileName, int mode)
{
    const int access = mode & 0x03;
    const int sharing = (mode >> 4) & 0x0F;
    if (access > 2 || sharing > 4 || (mode & ~0xF3) != 0)
        return kInvalidHandle;
    if (access != 0 && IsReadOnly(fileName))
        return kInvalidHandle;
    static const int flags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    const vcl::LockMode lock = sharing == 4 ? vcl::LockMode::Shared : vcl::LockMode::Exclusive;
    return vcl::OpenLocked(fileName, flags[access], lock);
}

int TKzHelper::OpenExclusive(const QString& fileName) { return OpenFile(fileName, fmOpenReadWrite | fmShareExclusive); }

bool TKzHelper::IsWriteProtected(const QString& fileName)
{
    const QByteArray native = Native(fileName);
    struct statvfs fs {};
    if (IsReadOnly(fileName) || (::statvfs(native.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0))
        return true;
    // Changes go through a journal made beside the file.
    const QByteArray folder = Native(QFileInfo(fileName).absolutePath());
    return ::access(native.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK | X_OK) != 0;
}

bool TKzHelper::IsFileInUse(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return false;
    const int fd = OpenExclusive(fileName);
    if (fd == kInvalidHandle)
        return true;
    ::close(fd);
    return false;
}

QString TKzHelper::MakeUniqueFileName(const QString& fileName)
{
    if (!IsFileInUse(fileName))
        return fileName;
    // Only the file name is numbered; a dot in a folder name is not an extension.
    const QString name = QFileInfo(fileName).fileName();
    const QString folder = fileName.left(fileName.size() - name.size());
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1; n <= kMaxUniqueTries; ++n) {
        const QString candidate = folder + stem + QStringLiteral(" (%1)").arg(n) + ext;
        if (!IsFileInUse(candidate))
            return candidate;
    }
    throw vcl::Exception(QStringLiteral("No free file name for %1 after %2 tries").arg(fileName).arg(kMaxUniqueTries));
}

QString TKzHelper::GetLongPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QStringLiteral("ERROR") : canonical;
}

QString TKzHelper::ChangeFileExt(const QString& fileName, const QString& ext) { return ::ChangeFileExt(fileName, ext); }

QString TKzHelper::ExtractFileExt(const QString& text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    return dot > 0 ? text.mid(dot) : QString();
}

bool TKzHelper::IsValidFileName(const QString& text)
{
    const QString name = TrimControls(text);
    return name.size() > 2 && std::all_of(name.begin(), name.end(), IsValidFileNameChar);
}

bool TKzHelper::IsValidFilePath(const QString& text)
{
    const QString path = TrimControls(text);
    if (path.size() <= 2)
        return false;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const bool outerQuote = path.at(i) == u'"' && (i == 0 || i == path.size() - 1);
        if (!outerQuote && !IsValidFilePathChar(path.at(i)))
            return false;
    }
    return true;
}

void TKzHelper::SanitizeFileName(const QString& text, const QString& replacement, QString& result, bool replaceEach,
                                 bool trim)
{
    constexpr qsizetype kMaxLength = 260;
    result.clear();
    for (const QChar c : TrimControls(text)) {
        if (IsValidFileNameChar(c))
            result += c;
        else if (!replacement.isEmpty() && (replaceEach || !result.endsWith(replacement)))
            result += replacement;
        if (result.size() > kMaxLength)
            break;
    }
    if (trim)
        result = TrimControls(result);
    // "." and ".." name folders, never a file.
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        result.clear();
}

bool TKzHelper::SaveFileDialog(const QString& filter, const QString& fileName, QString& result,
                               const TSaveDialogOptions& options, bool addAllFiles)
{
    vcl::FileDialog dialog;
    dialog.title = options.Title;
    dialog.filter = filter;
    if (addAllFiles)
        dialog.filter += (filter.isEmpty() ? QString() : QStringLiteral("|")) + QStringLiteral("All Files (*.*)|*.*");
    dialog.filterIndex = 1;
    dialog.fileName = fileName;
    dialog.initialDir = options.InitialDir;
    dialog.defaultExt = options.DefaultExt;
    dialog.overwritePrompt = options.OverwritePrompt;
    if (!vcl::GetUi().saveFileDialog(dialog))
        return false;
    result = dialog.fileName;
    // A wildcard entry ("All Files") names no extension: the chosen name is kept as it is.
    const QString pattern = TrimControls(GetFilterExt(dialog.filter, dialog.filterIndex));
    const bool wildcard = pattern.contains(u'*') || pattern.contains(u'?');
    if (!pattern.isEmpty() && !wildcard && pattern != ExtractFileExt(result))
        result = ChangeFileExt(result, pattern);
    return true;
}

QString TKzHelper::GetFilterExt(const QString& filter, int filterIndex)
{
    QString pattern = vcl::FilterPattern(filter, filterIndex);
    if (pattern.startsWith(u'*'))
        pattern.remove(0, 1);
    return pattern;
}

QString TKzHelper::GetFileVersion(const QString& fileName) { return vcl::ReadFileVersion(fileName); }
