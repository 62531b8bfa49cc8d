#pragma once
// User-visible texts looked up by constant name, and the shared utility routines (TKzHelper, reached
// through its one global instance KzHelper).
#include "platform/vcl/DateTime.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

class QFont;
class QWidget;

namespace vcl {
class SystemImageList;
}

// The text of the constant Name, or "Can't find language string for ID " and Name when the table
// has no such constant.
QString GetLangStr(const QString& name);

// The text of Name used as a printf-like pattern (%s takes a string, %d an integer, %% a percent
// sign); a missing name or an argument that does not fit its placeholder gives the fallback text.
QString GetLangStrFmt(const QString& name, const QVariantList& args);

// True when the localisation table holds the constant.
bool HasLangStr(const QString& name);

// The text without the blanks and control characters (everything up to U+0020) at both ends.
QString TrimControls(const QString& text);

// A cached system icon index of a file name; the key is the lower-cased name.
class TFileExtImgIdx {
public:
    QString Ext;
    int ImageIndex = -1;
};

// Access and sharing of TKzHelper::OpenFile, with the values stored code uses.
enum : int {
    fmOpenRead = 0x00,
    fmOpenWrite = 0x01,
    fmOpenReadWrite = 0x02,
    fmShareCompat = 0x00,
    fmShareExclusive = 0x10,
    fmShareDenyWrite = 0x20,
    fmShareDenyRead = 0x30,
    fmShareDenyNone = 0x40
};

// Options of TKzHelper::SaveFileDialog.
struct TSaveDialogOptions {
    bool OverwritePrompt = false;
    QString Title;
    QString DefaultExt;  // without the dot
    QString InitialDir;
};

constexpr int kInvalidHandle = -1;

// The printable characters TKzHelper::IsValidFilePath refuses, for the message that lists them; "/"
// separates folders here and is allowed.
constexpr char kInvalidFilePathChars[] = "*?<>|\"";

class TKzHelper {
public:
    // --- message boxes: no owner window, the application's title as caption ---------------------
    QWidget* OwnerWindow = nullptr;
    void ShowInfo(const QString& text);
    void ShowWarning(const QString& text);
    void ShowError(const QString& text);
    bool Confirm(const QString& text);  // warning icon, OK and Cancel: true on OK

    // --- temporary names -------------------------------------------------------------------------
    QString GetTempDir();                         // with a trailing "/"; "ERROR" when it does not exist
    QString NewGuidStr();                         // 32 upper-case hexadecimal digits
    QString GetTempFileName(const QString& ext);  // the temporary folder, a fresh GUID, then ext as given

    // --- files and folders -----------------------------------------------------------------------
    // Keeps the source's modification time. Without overwrite an existing dest makes it fail; an
    // existing dest is replaced only as a whole, and never while it is in use. A failure's reason (the
    // system's, where it has one) goes to reason when given.
    bool CopyFile(const QString& src, const QString& dest, bool overwrite, QString* reason = nullptr);
    bool MoveFile(const QString& src, const QString& dest);  // never replaces an existing dest
    // False when the file does not exist; a file that cannot be deleted throws vcl::Exception unless quiet.
    bool DeleteFile(const QString& fileName, bool quiet);
    bool DeleteFolder(const QString& path, bool recursive);
    bool IsFolderEmpty(const QString& path);
    qint64 GetFileSize(const QString& fileName);         // -1 when not found
    TDateTime GetFileDateTime(const QString& fileName);  // local modification time; 0 when missing
    bool SetFileDateTime(const QString& fileName, TDateTime dateTime);
    // UTC; the creation time is the birth time where the file system keeps one, else the modification time.
    bool GetFileTimes(const QString& fileName, TDateTime& created, TDateTime& modified, TDateTime& accessed);
    bool GetLocalFileTimes(const QString& fileName, TDateTime& created, TDateTime& modified, TDateTime& accessed);
    // A descriptor (close it with ::close), or kInvalidHandle. Sharing is an advisory lock (vcl::FileLock):
    // deny-none takes a shared lock, every other sharing an exclusive one. Opening a read-only file for
    // writing fails for everyone, root included, so that a file marked read-only stays unchanged.
    int OpenFile(const QString& fileName, int mode);
    int OpenExclusive(const QString& fileName);
    bool IsFileInUse(const QString& fileName);
    // The file may not be changed: read-only by its mode (root included), on a read-only file
    // system, or in a folder where no file can be made beside it.
    bool IsWriteProtected(const QString& fileName);
    // The name itself when it is not in use, else "name (n).ext" in the same folder with the first free n;
    // throws vcl::Exception after kMaxUniqueTries.
    QString MakeUniqueFileName(const QString& fileName);
    static constexpr int kMaxUniqueTries = 1000;
    QString GetLongPath(const QString& path);  // the canonical path; "ERROR" when missing
    QString ExtractFileExt(const QString& text);
    // The name with its extension (the part from the file name's last ".") replaced by ext.
    QString ChangeFileExt(const QString& fileName, const QString& ext);
    bool IsValidFileName(const QString& text);
    bool IsValidFilePath(const QString& text);
    void SanitizeFileName(const QString& text, const QString& replacement, QString& result, bool replaceEach,
                          bool trim);
    // True when the user confirmed; result is then the chosen name (unchanged when cancelled).
    bool SaveFileDialog(const QString& filter, const QString& fileName, QString& result,
                        const TSaveDialogOptions& options, bool addAllFiles);
    QString GetFilterExt(const QString& filter, int filterIndex);
    QString GetFileVersion(const QString& fileName);  // empty when the file carries none

    // --- shell and mail (through vcl::Shell) ------------------------------------------------------
    bool ShellOpen(const QString& target);
    bool ShellOpenA(const QByteArray& target);
    void ShowInExplorer(const QString& path, QWidget* ownerWnd = nullptr);
    void MailTo(const QString& address, const QString& subject, const QString& body);
    bool SendFileByMail(QWidget* parentWnd, const QString& fileName, bool showErrors);

    // --- dates -------------------------------------------------------------------------------------
    QString FriendlyDateTime(TDateTime dateTime);
    bool IsToday(TDateTime dateTime);
    bool IsYesterday(TDateTime dateTime);
    TDateTime ToLocalTime(TDateTime utc);  // throws vcl::Exception when the value cannot be converted

    // --- texts -------------------------------------------------------------------------------------
    bool ContainsText(const QString& text, const QString& subStr, bool caseSensitive);
    int PosW(const QString& subStr, const QString& text);                      // 1-based, 0 when none
    int FindSubStr(const QString& subStr, const QString& text, int from = 0);  // 0-based, -1 when none
    int LastPos(const QString& subStr, const QString& text);                   // 1-based, -1 when none
    bool EndsText(const QString& text, const QString& suffix);
    void IndentLines(QString& text, const QString& prefix, bool trim, int startLine, const QString& suffix);
    void WrapTextKeepQuotes(const QString& text, int maxCol, QString& result, const QString& breakChars,
                            const QString& lineBreak);
    void RemoveFirstLines(const QString& text, int count, QString& result);
    QString Base64Encode(const QString& text);
    QString Base64Decode(const QString& text);
    void IntToVariant(std::int32_t value, QVariant& variant);
    QChar VirtualKeyToChar(int key, Qt::KeyboardModifiers shift);

    // --- text measures and the mouse (the routines on windows and controls: TKzWindows, host/) ----
    int CalcTextHeight(const QString& text, const QFont& font, int width);
    int TextWidth(const QFont& font, const QString& text);
    void GetCursorPos(QPoint& point);
    bool SameRect(const QRect& a, const QRect& b);

    // --- file icons (indices in the system small-icon list, SystemImages) -------------------------------
    int ExtIconIndex(const QString& fileName);
    int SysIconIndex(const QString& path);  // -1 when the path does not exist
    vcl::SystemImageList& SystemImages();

private:
    QHash<QString, TFileExtImgIdx> IconCache;
};

extern TKzHelper KzHelper;
