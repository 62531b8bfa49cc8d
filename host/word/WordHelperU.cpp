// TWordHelper: versions, formats, converters, files and windows.
#include "host/word/WordHelperU.h"

#include "host/KzWindowsU.h"
#include "host/ZuAppU.h"
#include "model/ZuDocU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/FileConverters.h"
#include "platform/word/FileNotices.h"
#include "platform/word/SaveLosses.h"
#include "platform/word/OleError.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

const QString NativeExt2007 = QStringLiteral(".docx");
const QString NativeExt = QStringLiteral(".doc");

}  // namespace

// ---- version tests ---------------------------------------------------------------------------------

bool TWordHelper::VersionAtLeast(word::Application& App, double Minimum)
{
    const double version = VersionToFloat(App.version());
    // An unparsable version gives -1, so it fails even when Minimum is below zero; "12.0" parses
    // to 12 and passes a minimum of 12.
    return version >= 0 && version >= Minimum;
}

// Exact comparison of the parsed number: "11.0" equals 11, but "11.5" matches no whole version,
// and -1 matches none of 9, 10 or 11.
bool TWordHelper::VersionIs(word::Application& App, double Exact) { return VersionToFloat(App.version()) == Exact; }

bool TWordHelper::IsWord2000(word::Application& App) { return VersionIs(App, 9); }
bool TWordHelper::IsWord2002(word::Application& App) { return VersionIs(App, 10); }
bool TWordHelper::IsWord2003(word::Application& App) { return VersionIs(App, 11); }
bool TWordHelper::IsWord2002OrLater(word::Application& App) { return VersionAtLeast(App, 10); }
bool TWordHelper::IsWord2003OrLater(word::Application& App) { return VersionAtLeast(App, 11); }
bool TWordHelper::IsWord2007OrLater(word::Application& App) { return VersionAtLeast(App, 12); }

// Strictly greater: "15.0" answers false and "16.0" true.
bool TWordHelper::IsWordLaterThan2013(word::Application& App) { return VersionToFloat(App.version()) > 15; }

// ---- versions, formats and extensions --------------------------------------------------------------

double TWordHelper::VersionToFloat(const QString& Version) { return word::VersionNumber(Version); }

void TWordHelper::GetWordVersionName(word::Application& App, QString& Name)
{
    const double version = VersionToFloat(App.version());
    // The number is truncated, so "14.0" and "14.7" both give case 14. An unparsable version maps
    // to -1 and lands in default, as does any version without a case here.
    switch (version < 0 ? -1 : int(std::trunc(version))) {
    case 9:
        Name = QStringLiteral("Word 2000");
        break;
    case 10:
        Name = QStringLiteral("Word 2002");
        break;
    case 11:
        Name = QStringLiteral("Word 2003");
        break;
    case 12:
        Name = QStringLiteral("Word 2007");
        break;
    case 14:
        Name = QStringLiteral("Word 2010");
        break;
    default:
        Name = QStringLiteral("Unknown version");
    }
}

void TWordHelper::GetNativeDocExt(word::Application& App, bool WithDot, QString& Ext)
{
    Ext = IsWord2007OrLater(App) ? NativeExt2007 : NativeExt;
    // The stored constants start with the dot, so removing the first character turns ".docx" into
    // "docx".
    if (!WithDot)
        Ext.remove(0, 1);
}

void TWordHelper::GetTemplateExt(word::Application& App, bool WithDot, QString& Ext)
{
    // These names are built without the dot and get one only on request, the reverse of
    // GetNativeDocExt.
    Ext = IsWord2007OrLater(App) ? QStringLiteral("dotx") : QStringLiteral("dot");
    if (WithDot)
        Ext.prepend(QLatin1Char('.'));
}

int TWordHelper::GetNativeSaveFormat(word::Application& App)
{
    return IsWord2007OrLater(App) ? word::FormatXmlDocument : word::FormatDocument;
}

int TWordHelper::GetSaveFormatForFile(const QString& Ext, word::Application& App)
{
    // The table keys carry their dot and compare without regard to case: ".DOCX" gives
    // FormatXmlDocument, but "docx" misses the table.
    static const std::pair<const char*, int> BuiltIn[] = {{".docx", word::FormatXmlDocument},
                                                          {".doc", word::FormatDocument},
                                                          {".rtf", word::FormatRtf},
                                                          {".txt", word::FormatUnicodeText}};
    for (const auto& [ext, format] : BuiltIn)
        if (Ext.compare(QLatin1String(ext), Qt::CaseInsensitive) == 0)
            return format;
    // Anything the table lacks goes to the converters. They strip dots first, so "docx" without
    // its dot can still match there.
    return GetConverterSaveFormat(Ext, App);
}

bool TWordHelper::ConverterListsExt(word::Application& App, const QString& Ext, bool Saving, int* SaveFormat)
{
    // Every dot is removed and the text lowercased: ".Wps" becomes "wps", and "a.b" becomes "ab".
    // Converters list their extensions as space-separated words without dots.
    const QString stripped = QString(Ext).remove(QLatin1Char('.')).toLower();
    word::FileConverters converters = App.fileConverters();
    const int count = converters.count();
    // The converter collection is indexed from 1 to count inclusive.
    for (int i = 1; i <= count; ++i) {
        const word::FileConverter converter = converters.item(i);
        // Only converters of the asked direction count: saving ones for Saving, opening ones
        // otherwise.
        if (Saving ? !converter.canSave() : !converter.canOpen())
            continue;
        const QStringList extensions = converter.extensions().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& ext : extensions)
            if (ext.compare(stripped, Qt::CaseInsensitive) == 0) {
                // SaveFormat is optional and written only on a match. The first matching converter
                // in collection order decides.
                if (SaveFormat)
                    *SaveFormat = converter.saveFormat();
                return true;
            }
    }
    return false;
}

// Built-in extensions compare without regard to case: "REPORT.DOCX" is a Word document everywhere.
static bool IsBuiltInExt(word::Application& App, const QString& Ext)
{
    QString native;
    // The native extension depends on the version. Before version 12 ".doc" is built-in and
    // ".docx" is not; from version 12 the reverse holds.
    TWordHelper::GetNativeDocExt(App, true, native);
    for (const QString& builtIn : {native, QStringLiteral(".rtf"), QStringLiteral(".txt")})
        if (Ext.compare(builtIn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Only what can really be read: ".doc" names binary documents, which are not read here.
bool TWordHelper::CanOpenFileExt(word::Application& App, const QString& Ext)
{
    // A built-in extension counts only if word::CanReadExtension also accepts it. Converters that
    // open the extension make it openable regardless.
    return (IsBuiltInExt(App, Ext) && word::CanReadExtension(Ext)) || ConverterListsExt(App, Ext, false, nullptr);
}

namespace {

// A reader knows the file by its signature, or it is text (a binary file without a signature would
// read as noise).
bool ContentIsReadable(const QString& Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // At most the first 4096 bytes are inspected; a shorter file gives a shorter head.
    const QByteArray head = file.read(4096);
    for (const word::FileCodec* codec : word::Codecs())
        if (codec->canRead() && codec->recognition(Path, head) >= 2)
            return true;
    // These are the two UTF-16 byte order marks. UTF-16 text has zero bytes between ASCII
    // characters, so those files are exempt from the zero-byte test below.
    const bool utf16 = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
    // Otherwise it is taken as text only when some codec is chosen for the path and the head
    // contains no zero byte.
    return word::CodecForFile(Path) != nullptr && (utf16 || !head.contains('\0'));
}

}  // namespace

bool TWordHelper::CanOpenFile(word::Application& App, const QString& Path)
{
    const QString ext = KzHelper.ExtractFileExt(Path);
    if (CanOpenFileExt(App, ext))
        return true;
    // The content check is a fallback for ".doc" alone, in any case. Other extensions that fail
    // CanOpenFileExt answer false without reading the file.
    return ext.compare(QLatin1String(".doc"), Qt::CaseInsensitive) == 0 && ContentIsReadable(Path);
}

bool TWordHelper::CanSaveFileExt(word::Application& App, const QString& Ext)
{
    return IsBuiltInExt(App, Ext) || ConverterListsExt(App, Ext, true, nullptr);
}

int TWordHelper::GetConverterSaveFormat(const QString& Ext, word::Application& App)
{
    int format = -1;
    // The output variable is filled only on a match, so the -1 default is returned when no saving
    // converter lists Ext.
    return ConverterListsExt(App, Ext, true, &format) ? format : -1;
}

// ---- files, documents and windows --------------------------------------------------------------------

namespace {

// A copy of the file under a new name in the temporary folder, with the file's extension. The copy's
// own result does not matter: without a copy, opening it fails.
QString TemporaryCopyOf(const QString& Src)
{
    // The copy keeps the source's extension, so opening it picks the same format as the source
    // would.
    const QString copy = KzHelper.GetTempFileName(KzHelper.ExtractFileExt(Src));
    KzHelper.CopyFile(Src, copy, false);
    return copy;
}

void CloseConverted(const word::DocumentPtr& Doc)
{
    // Doc is null when opening threw before assignment; an already closed document is left alone.
    if (!Doc || Doc->isClosed())
        return;
    try {
        Doc->close();
    } catch (const word::OleError&) {
        // The conversion's outcome stands; a document left open is closed with the application.
    }
}

}  // namespace

bool TWordHelper::ConvertFile(const QString& Src, const QString& Dest, const QVariant& SaveFormat,
                              word::Application* App, bool ForceCopy, bool ConfirmConversions, TZuDoc* Doc)
{
    // A word processor started here is owned by this pointer and ends when the function returns,
    // after the document is closed.
    std::unique_ptr<word::Application> own;
    if (!App) {
        own = std::make_unique<word::Application>();
        App = own.get();
    }
    // An open document is converted from a copy of its file: opening the file would give the open
    // document, with its unsaved changes.
    word::DocumentPtr open;
    // The found document itself is not used; finding it only decides that a copy is opened.
    const bool copied = FindOpenDocument(*App, Src, open) || ForceCopy;
    const QString fileToOpen = copied ? TemporaryCopyOf(Src) : Src;
    bool result = false;
    word::DocumentPtr converted;
    word::FileNotice notice;  // what the written file could not carry, told naming it (or held by a caller)
    try {
        word::OpenOptions options;
        options.confirmConversions = ConfirmConversions;
        options.visible = false;
        converted = App->documents().open(fileToOpen, options);
        if (Doc)
            UpdateDocStatistics(*Doc, *App, converted);
        // An invalid or null SaveFormat means Rich Text Format; otherwise its integer value is
        // passed through.
        const int format = VarIsAssigned(SaveFormat) ? SaveFormat.toInt() : int(word::FormatRtf);
        converted->saveAs(Dest, format);
        // The loss note is computed for the format just written and kept only when it says
        // something.
        if (const QString losses = word::SaveLossNote(*converted->textDocument(), format); !losses.isEmpty())
            notice.repairNotes.append(losses);
        result = true;
    } catch (const std::exception&) {
        // Failures of opening and saving answer false, as the callers expect; nothing was written.
    }
    // Runs after success and failure alike, before the temporary copy is removed.
    CloseConverted(converted);
    if (copied)
        QFile::remove(fileToOpen);
    // Called on every path, failed or not, with whatever notes were gathered for Dest.
    word::FileNoticeHold::Tell(notice, Dest);
    return result;
}

bool TWordHelper::CreateBlankDocFile(word::Application& App, const QString& Path)
{
    const word::DocumentPtr doc = App.documents().add(false);
    try {
        // The native format follows the version: an XML document from 12 on, the binary document
        // format before.
        doc->saveAs(Path, GetNativeSaveFormat(App));
    } catch (const word::OleError&) {
        // A failed save shows in the result: no file at Path.
    }
    try {
        // Closed unsaved whether or not the save above succeeded.
        doc->close(word::DoNotSaveChanges);
    } catch (const word::OleError&) {
        // The blank document holds nothing of the user's; the result depends on the file alone.
    }
    // The result is only whether Path names a file afterwards, whichever step threw.
    return QFileInfo(Path).isFile();
}

bool TWordHelper::FindOpenDocument(word::Application& App, const QString& Path, word::DocumentPtr& Doc)
{
    // Both sides are compared in the form word::DocumentPath gives. The first document whose full
    // name is equal wins, and Doc is untouched when none does.
    const QString wanted = word::DocumentPath(Path);
    word::Documents documents = App.documents();
    const int count = documents.count();
    for (int i = 1; i <= count; ++i) {
        const word::DocumentPtr doc = documents.item(i);
        if (doc->fullName() == wanted) {
            Doc = doc;
            return true;
        }
    }
    return false;
}

bool TWordHelper::IsActiveDocAccessible(word::Application& App)
{
    try {
        // With no documents open, the active document is never asked for.
        if (App.documents().count() == 0)
            return false;
        // Only a null full name counts as inaccessible; an empty but non-null name passes.
        return !App.activeDocument()->fullName().isNull();
    } catch (const word::OleError&) {
        // An OLE error from either call also answers false.
        return false;
    }
}

bool TWordHelper::IsDocSavedOnDisk(const word::DocumentPtr& Doc)
{
    if (!Doc)
        return false;
    const QString name = Doc->fullName();
    // A document never saved has an empty name. A name that does not resolve to an existing file
    // also answers false.
    return !name.isEmpty() && QFileInfo(name).isFile();
}

// Both an invalid QVariant and a valid one holding null count as unassigned.
bool TWordHelper::VarIsAssigned(const QVariant& Value) { return Value.isValid() && !Value.isNull(); }

bool TWordHelper::FindDocPaneWindow(QWidget* Parent, word::Application& App, QWidget*& Wnd)
{
    const QString paneClass = QStringLiteral("_WwF");
    // The first matching descendant, searched recursively; without one, Wnd is left unchanged.
    QWidget* found = TKzWindows::FindChildWindowByClass(Parent, paneClass, nullptr, true);
    if (!found)
        return false;
    // Only on version 11 exactly, the search resumes after the first match, and a second match
    // replaces it when there is one.
    if (IsWord2003(App))
        if (QWidget* second = TKzWindows::FindChildWindowByClass(Parent, paneClass, found, true))
            found = second;
    Wnd = found;
    return true;
}

void TWordHelper::WordMainWindowClass(QString& Name) { Name = QStringLiteral("OpusApp"); }

bool TWordHelper::IsWordForeground()
{
    const QWidget* foreground = QApplication::activeWindow();
    QString mainClass;
    WordMainWindowClass(mainClass);
    // A null active window answers false; otherwise either the object name or the window class may
    // match.
    return foreground &&
           (foreground->objectName() == mainClass || TKzWindows::GetWindowClassName(foreground) == mainClass);
}

word::Application* AddInWordApp()
{
    IZuAddInHost* host = ZuApp()->AddInHost();
    // Without an add-in host there is no application.
    return host ? host->WordApp() : nullptr;
}

// ---- opening a file for reading ----------------------------------------------------------------------

TWordFileReader::TWordFileReader(word::Application& App, const QString& Path)
{
    // A document already open is reused but not owned, so the destructor leaves it open.
    if (TWordHelper::FindOpenDocument(App, Path, doc_))
        return;
    word::OpenOptions options;
    options.visible = false;
    doc_ = App.documents().open(Path, options);
    // Set only after open returns. If open throws, the constructor fails and no destructor runs
    // for this object.
    owned_ = true;
}

TWordFileReader::~TWordFileReader()
{
    // Nothing to do for a borrowed document or one already closed elsewhere.
    if (!owned_ || doc_->isClosed())
        return;
    try {
        doc_->close(word::DoNotSaveChanges);
    } catch (const word::OleError&) {
        // Only read, never changed: a document that does not close loses nothing and goes with the
        // application.
    }
}
