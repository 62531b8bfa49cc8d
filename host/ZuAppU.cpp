#include "host/ZuAppU.h"

#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/ZuUserDataU.h"
#include "model/util/MyShellUtils.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Ui.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>

namespace {

// Word's version text read with US-English number settings; -1 when it does not parse.
double VersionNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : -1;
}

// US English short date and long time, and the shorter forms the same settings read back.
const QString kUsDate = QStringLiteral("M/d/yyyy");
const QString kUsDateTime = QStringLiteral("M/d/yyyy h:mm:ss AP");
const QStringList kUsReadable = {kUsDateTime, QStringLiteral("M/d/yyyy h:mm AP"), QStringLiteral("M/d/yyyy H:mm:ss"),
                                 QStringLiteral("M/d/yyyy H:mm"), kUsDate};

QString WithOptionalDot(const QString& ext, bool withDot) { return withDot ? QStringLiteral(".") + ext : ext; }

}  // namespace

TZuApp* ZuApp()
{
    static TZuApp* const instance = new TZuApp;   // lives as long as the process
    return instance;
}

TZuApp::TZuApp() : ProductTitle(QStringLiteral("Tamblor")) {}

TZuApp::~TZuApp() = default;

void TZuApp::SetNativeDocCompilerFactory(std::function<std::unique_ptr<IZuDocCompiler>()> Create)
{
    createDocCompiler_ = std::move(Create);
}

// --- services -------------------------------------------------------------------------------------

TZuProjectOperator* TZuApp::ProjectOperator()
{
    if (!projectOperator_)
        projectOperator_ = std::make_unique<TZuProjectOperator>();
    return projectOperator_.get();
}

TZuUserData& TZuApp::UserData()
{
    if (!userData_)
        userData_ = std::make_unique<TZuUserData>(UserOptionsFile());
    return *userData_;
}

IZuDocCompiler* TZuApp::NativeDocCompiler()
{
    if (!nativeDocCompiler_ && createDocCompiler_)
        nativeDocCompiler_ = createDocCompiler_();
    if (!nativeDocCompiler_)
        throw vcl::Exception(QStringLiteral("The compile form is not available."));
    return nativeDocCompiler_.get();
}

// --- folders, files and addresses ----------------------------------------------------------------

QString TZuApp::UserDataDir() const
{
    const QString dir = GetAppDataPath() + QStringLiteral("/Vellicor");
    QDir().mkpath(dir);
    return dir;
}

QString TZuApp::UserOptionsFile() const { return UserDataDir() + QStringLiteral("/user_options.zufile"); }

QString TZuApp::GetWebsiteUrl() const { return QStringLiteral("https://www.tamblor.app"); }

// --- windows and open projects --------------------------------------------------------------------

IZuTabStrip* TZuApp::ActiveTabsForm() { return host_ ? host_->ActiveTabsForm() : nullptr; }

bool TZuApp::GetOpenProjects(TZuProjectList& List) { return host_ && host_->GetOpenProjects(List); }

// --- versions and extensions ----------------------------------------------------------------------

bool TZuApp::IsWord2007OrLater() const { return host_ && VersionNumber(host_->WordVersion()) >= 12; }

QString TZuApp::DefaultDocExt(bool WithDot) const
{
    return WithOptionalDot(IsWord2007OrLater() ? QStringLiteral("docx") : QStringLiteral("doc"), WithDot);
}

QString TZuApp::DefaultTemplateExt(bool WithDot) const
{
    return WithOptionalDot(IsWord2007OrLater() ? QStringLiteral("dotx") : QStringLiteral("dot"), WithDot);
}

bool TZuApp::IsDefaultDocExt(const QString& Ext) const { return Ext.toLower() == DefaultDocExt(true); }

// --- dates in stored data ------------------------------------------------------------------------

QString TZuApp::FormatDateTime(TDateTime DateTime) const
{
    const QDateTime dt = vcl::ToQDateTime(DateTime);
    return dt.toString(dt.time() == QTime(0, 0) ? kUsDate : kUsDateTime);
}

TDateTime TZuApp::ParseDateTime(const QString& Text) const
{
    for (const QString& format : kUsReadable) {
        const QDateTime dt = QDateTime::fromString(Text.trimmed(), format);
        if (dt.isValid())
            return vcl::FromQDateTime(dt);
    }
    return 0;
}

// --- user interface -------------------------------------------------------------------------------

void TZuApp::BeginBusy()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TZuApp::EndBusy()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TZuApp::ShowAlert(int Kind, const QString& Message, const QString& Title)
{
    vcl::GetUi().showAlert(vcl::AlertKind(Kind), Title.isEmpty() ? ProductTitle : Title, Message);
}

void TZuApp::ShowInfoAlert(const QString& Message, const QString& Title)
{
    ShowAlert(int(vcl::AlertKind::Information), Message, Title);
}

void TZuApp::ShowWarningAlert(const QString& Message, const QString& Title)
{
    ShowAlert(int(vcl::AlertKind::Warning), Message, Title);
}

void TZuApp::ShowErrorAlert(const QString& Message, const QString& Title)
{
    ShowAlert(int(vcl::AlertKind::Error), Message, Title);
}
