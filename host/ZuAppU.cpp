// The controller's singleton, its services, the active window, folders, addresses, versions and
// stored dates. The user-interface services and the project commands have units of their own
// (ZuAppUInterface.cpp, ZuAppUCommands.cpp).
#include "host/ZuAppU.h"

#include "host/ImagesModule.h"
#include "host/ZuCipherU.h"
#include "host/word/WordHelperU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/ZuUserDataU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/MyShellUtils.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTimeFormat.h"
#include "platform/vcl/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QUrl>

#include <dlfcn.h>

namespace {

// The text constants are kept in the form ZuEncipher gives and turned back into text only through
// ZuDecipher in the getters below, so each getter builds a new QString on every call. The
// update-check address keeps a %1 that GetCheckUpdateUrl fills in.
constexpr auto kProductTitle = ZuEncipher("Tamblor");
constexpr auto kSupportEmail = ZuEncipher("support@tamblor.app");
constexpr auto kWebsiteUrl = ZuEncipher("https://www.tamblor.app");
constexpr auto kContactUrl = ZuEncipher("https://www.tamblor.app/contact");
constexpr auto kFaqUrl = ZuEncipher("https://www.tamblor.app/faq");
constexpr auto kCheckUpdateUrl = ZuEncipher("https://www.tamblor.app/check-version.php?v=%1");

// Each of these starts with "/" or "." because it is appended straight to a base path or a file
// name, with no separator added. kProjectExt is compared with letter case counting.
const QString kDataFolder = QStringLiteral("/Vellicor");
const QString kManualFile = QStringLiteral("/Tamblor Manual.zuprj");
const QString kProjectExt = QStringLiteral(".zuprj");

// The shorter forms the stored dates may also take; every other text reads as no date.
const QStringList kUsReadable = {QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"),
                                 QStringLiteral("M/d/yyyy H:mm:ss"), QStringLiteral("M/d/yyyy H:mm"),
                                 QStringLiteral("M/d/yyyy")};

// For example, ("docx", true) gives ".docx" and ("docx", false) gives "docx".
QString WithOptionalDot(const QString& ext, bool withDot) { return withDot ? QStringLiteral(".") + ext : ext; }

// The extension from the last ".", lower-cased; empty without a dot or when the dot comes first.
QString LowerExt(const QString& fileName)
{
    // A dot at index 0 or no dot (-1) both give an empty extension. So ".profile" gives "",
    // "a.b.TXT" gives ".txt" and "Report.DOCX" gives ".docx". The dot is kept, so callers compare
    // against extensions that include it.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.mid(dot).toLower() : QString();
}

QString MadeFolder(const QString& dir)
{
    // mkpath also makes any missing parent folders, and its result is not checked: the path comes
    // back whether or not the folder could be made.
    QDir().mkpath(dir);
    return dir;
}

// The observer side of a pane's form or of the add-in module, when it has one.
template <typename T>
IZuProjectObserver* ObserverOf(T* object)
{
    // A null pointer, or an object that does not implement IZuProjectObserver, gives nullptr here.
    // RegisterProjectObservers relies on this to pass absent observers on as nil.
    return dynamic_cast<IZuProjectObserver*>(object);
}

}  // namespace

// The model reaches the controller through its services interface; the controller is made on first use.
[[maybe_unused]] const bool modelServicesRegistered =
    (SetZuModelServicesProvider([]() -> IZuModelServices* { return ZuApp(); }), true);

TZuApp* ZuApp()
{
    // A function-local static is initialised once, on the first call, even when threads race. The
    // lambda registered with the model calls this function, so a model request can be what creates
    // the controller. The object is never deleted, so its destructor never runs.
    static TZuApp* const instance = new TZuApp;  // lives as long as the process
    return instance;
}

// ProductTitle is const, so it is deciphered once here in the initialiser list and never changes
// afterwards.
TZuApp::TZuApp() : ProductTitle(ZuDecipher(kProductTitle)) {}

TZuApp::~TZuApp() = default;

void TZuApp::SetNativeDocCompilerFactory(std::function<std::unique_ptr<IZuDocCompiler>()> Create)
{
    // A factory set after the compiler was made has no effect, because NativeDocCompiler calls the
    // factory only while no compiler is held.
    createDocCompiler_ = std::move(Create);
}

// --- the active Word window -----------------------------------------------------------------------

IPrjMgrPane* TZuApp::GetActivePrjMgrPane() { return host_ ? host_->GetPrjMgrPaneIntf() : nullptr; }

// Each step returns nullptr as soon as an earlier link (host, pane) is missing.
IPrjMgrForm* TZuApp::ActivePrjMgrForm()
{
    IPrjMgrPane* pane = GetActivePrjMgrPane();
    return pane ? pane->GetPrjMgrForm() : nullptr;
}

TZuProject* TZuApp::ActiveProject()
{
    IPrjMgrForm* form = ActivePrjMgrForm();
    return form ? form->GetProject() : nullptr;
}

IZuTabStrip* TZuApp::ActiveTabsForm() { return host_ ? host_->ActiveTabsForm() : nullptr; }

IDocMetaDataForm* TZuApp::ActiveDocMetaDataForm() { return host_ ? host_->ActiveDocMetaDataForm() : nullptr; }

IZuProjectObserver* TZuApp::ActiveTabsObserver() { return ObserverOf(ActiveTabsForm()); }

QWidget* TZuApp::GetParentWindowHandle() { return host_ ? host_->GetWordFrameHandle() : nullptr; }

void TZuApp::RegisterProjectObservers(TZuProject* Project)
{
    if (!host_)
        return;  // no Word, no window whose panes would show the project
    // The panes are shown first, so that the forms looked up below exist for the active window
    // when they are asked for.
    host_->ShowProjectPanes();
    // A missing observer is passed on as nil, which the project ignores.
    Project->AddObserver(ObserverOf(host_));
    Project->AddObserver(host_->GetPrjMgrObserver());
    Project->AddObserver(ObserverOf(ActiveTabsForm()));
    Project->AddObserver(ObserverOf(ActiveDocMetaDataForm()));
    // The pane is given the project only after all the observers are registered, so the project
    // already has them all by then.
    if (IPrjMgrPane* pane = GetActivePrjMgrPane())
        pane->AttachProject(Project);
}

// --- services -------------------------------------------------------------------------------------

TZuProjectOperator* TZuApp::ProjectOperator()
{
    // Made on the first call and kept until the controller goes away. No locking is done here.
    if (!projectOperator_)
        projectOperator_ = std::make_unique<TZuProjectOperator>();
    return projectOperator_.get();
}

TZuUserData& TZuApp::UserData()
{
    // The file path comes from UserOptionsFile, which creates the user data folder as a side
    // effect. After ReleaseUserData this branch runs again and opens a new object.
    if (!userData_)
        userData_ = std::make_unique<TZuUserData>(UserOptionsFile());
    return *userData_;
}

void TZuApp::ReleaseUserData() { userData_.reset(); }

IZuDocCompiler* TZuApp::NativeDocCompiler()
{
    // When the factory is missing or returns null, nothing is kept. Every later call then tries
    // the factory again and throws again.
    if (!nativeDocCompiler_ && createDocCompiler_)
        nativeDocCompiler_ = createDocCompiler_();
    if (!nativeDocCompiler_)
        throw vcl::Exception(QStringLiteral("The compile form is not available."));
    return nativeDocCompiler_.get();
}

bool TZuApp::CompileDocs(TZuDoc* OutputDoc, TZuProject* Project, const TZuDocList& Docs, TZuDoc* RootDoc,
                         const TZuCompileOptions& Options, bool ShowUI)
{
    // An exception from NativeDocCompiler reaches the caller of CompileDocs unchanged.
    return NativeDocCompiler()->Execute(OutputDoc, Project, Docs, RootDoc, Options, ShowUI);
}

void TZuApp::ShowCompileTarget(TZuDoc* OutputDoc, TZuDoc* ExportFolder)
{
    // Without a tab strip nothing happens. When OutputDoc's tab cannot be activated, the export
    // folder's tab is opened instead.
    if (IZuTabStrip* tabs = ActiveTabsForm()) {
        if (!tabs->ActivateDocTab(OutputDoc))
            tabs->OpenDocTab(ExportFolder);
    }
}

// These are addresses of members of the images module, not copies of them.
TPngImageList* TZuApp::StatusImages() { return &dmImages()->lstStatus; }

TPngImageList* TZuApp::LabelImages() { return &dmImages()->lstLabels; }

void TZuApp::BuildDefaultStatusList(TZuDocStatusList& List) const { dmImages()->BuildDefaultStatusList(List); }

void TZuApp::BuildDefaultLabelList(TZuDocLabelList& List) const { dmImages()->BuildDefaultLabelList(List); }

std::unique_ptr<TZuBakMgrBase> TZuApp::NewBackupManager(const QString& Target) const
{
    // Every call makes a new zip manager over Target, and the caller owns it.
    return std::make_unique<TZuZipBakMgr>(Target);
}

// --- projects open in any Word window -------------------------------------------------------------

bool TZuApp::ActivateProjectWindow(const QString& FileName) { return host_ && host_->ActivateProjectWindow(FileName); }

TZuProject* TZuApp::FindOpenProject(const QString& FileName)
{
    return host_ ? host_->FindOpenProject(FileName) : nullptr;
}

bool TZuApp::GetOpenProjects(TZuProjectList& List) { return host_ && host_->GetOpenProjects(List); }

void TZuApp::AfterProjectFileMoved(TZuProject* Project)
{
    // At resume every open project is checked: the active window may show another one.
    if (ActiveProject() == Project)
        GetActivePrjMgrPane()->SetCaption(Project->GetTitle());
}

bool TZuApp::ActiveDocumentIsOnDisk() { return host_ && host_->ActiveDocumentIsOnDisk(); }

// --- folders and files ----------------------------------------------------------------------------

QString TZuApp::UserDataDir() const { return MadeFolder(GetAppDataPath() + kDataFolder); }

// Like UserDataDir, this makes the folder on each call when it is missing.
QString TZuApp::CommonDataDir() const { return MadeFolder(GetCommonAppDataPath() + kDataFolder); }

// Every call goes through UserDataDir, so asking for this path also makes the folder.
QString TZuApp::UserOptionsFile() const { return UserDataDir() + QStringLiteral("/user_options.zufile"); }

QString TZuApp::WinStateIniFile() const { return UserDataDir() + QStringLiteral("/ZuWinState.ini"); }

QString TZuApp::SharedManualFile() const { return CommonDataDir() + kManualFile; }

QString TZuApp::GetUserManualFile() const
{
    // The user copy's path is returned even when no shared copy exists. OpenUserManual then checks
    // that the file is there.
    const QString userCopy = GetDocumentsPath() + kManualFile;
    const QString shared = SharedManualFile();
    // Replaced as a whole, and only from a shared copy that is there; a copy open as a project is
    // in use and stays as it is.
    if (QFileInfo(shared).isFile())
        KzHelper.CopyFile(shared, userCopy, true);
    return userCopy;
}

QString TZuApp::OutlineReportTemplate() const
{
    return CommonDataDir() + QStringLiteral("/Project Outline Report.docx");
}

QString TZuApp::HelpFile() const { return {}; }

QString TZuApp::ModuleFileName() const
{
    // dladdr on this module's own function ZuApp finds the shared object that holds this code. A
    // failed lookup or an empty name falls back to the running program's path.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ZuApp), &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return QCoreApplication::applicationFilePath();
    // dli_fname is a byte string in the local encoding. A file that no longer exists there also
    // falls back to the program's path.
    const QFileInfo module(QString::fromLocal8Bit(info.dli_fname));
    return module.exists() ? module.absoluteFilePath() : QCoreApplication::applicationFilePath();
}

// --- web and mail ---------------------------------------------------------------------------------

QString TZuApp::GetSupportEmail() const { return ZuDecipher(kSupportEmail); }

QString TZuApp::GetWebsiteUrl() const { return ZuDecipher(kWebsiteUrl); }

QString TZuApp::GetContactUrl() const { return ZuDecipher(kContactUrl); }

QString TZuApp::GetFaqUrl() const { return ZuDecipher(kFaqUrl); }

QString TZuApp::GetCheckUpdateUrl() const
{
    // Percent-encoding keeps characters such as spaces or "&" in the version from breaking the
    // query. For example, "1.2.3" stays "1.2.3", since dots are unreserved.
    return ZuDecipher(kCheckUpdateUrl).arg(QString::fromLatin1(QUrl::toPercentEncoding(GetDllVersion())));
}

// --- versions, extensions and names ---------------------------------------------------------------

QString TZuApp::GetDllVersion() const { return KzHelper.GetFileVersion(ModuleFileName()); }

QString TZuApp::GetVersionCaption()
{
    // An empty version is not cached: each call asks for the file version again until one is
    // found.
    if (versionCaption_.isEmpty())
        versionCaption_ = GetDllVersion();
    return versionCaption_;
}

// For example, a Word version of "12.0" gives 12, which is at least 12, so the extensions are
// "docx"/"dotx". "11.0" gives "doc"/"dot", and so does having no host.
bool TZuApp::IsWord2007OrLater() const { return host_ && TWordHelper::VersionToFloat(host_->WordVersion()) >= 12; }

QString TZuApp::DefaultDocExt(bool WithDot) const
{
    return WithOptionalDot(IsWord2007OrLater() ? QStringLiteral("docx") : QStringLiteral("doc"), WithDot);
}

QString TZuApp::DefaultTemplateExt(bool WithDot) const
{
    return WithOptionalDot(IsWord2007OrLater() ? QStringLiteral("dotx") : QStringLiteral("dot"), WithDot);
}

// Only the host's default extension counts. With Word 12 or later, "a.DOC" is not a Word document
// file, but "a.DOCX" is.
bool TZuApp::IsWordDocFile(const QString& FileName) const { return LowerExt(FileName) == DefaultDocExt(true); }

bool TZuApp::IsTextFile(const QString& FileName) const { return LowerExt(FileName) == QStringLiteral(".txt"); }

bool TZuApp::IsDefaultDocExt(const QString& Ext) const { return Ext.toLower() == DefaultDocExt(true); }

// endsWith here counts letter case. So EnsureProjectExt turns "Book.ZUPRJ" into
// "Book.ZUPRJ.zuprj", while "Book.zuprj" stays as it is.
bool TZuApp::IsProjectFile(const QString& FileName) const { return FileName.endsWith(kProjectExt); }

QString TZuApp::EnsureProjectExt(const QString& FileName) const
{
    return IsProjectFile(FileName) ? FileName : FileName + kProjectExt;
}

// --- dates in stored data ------------------------------------------------------------------------

const vcl::FormatSettings& TZuApp::UsFormatSettings() const { return vcl::UsEnglishSettings(); }

// The format settings are fixed US English, so the text does not depend on the user's locale.
QString TZuApp::FormatDateTime(TDateTime DateTime) const { return vcl::DateTimeToStr(DateTime, UsFormatSettings()); }

TDateTime TZuApp::ParseDateTime(const QString& Text) const
{
    // Surrounding spaces are trimmed first, and the locale is fixed to US English. For example, "
    // 3/5/2024 " reads through the "M/d/yyyy" form as March 5, 2024.
    return vcl::ParseDateTimeWith(QLocale(QLocale::English, QLocale::UnitedStates), Text.trimmed(), kUsReadable);
}
