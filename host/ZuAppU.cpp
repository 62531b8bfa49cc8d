#include "host/ZuAppU.h"

#include "model/ZuUserDataU.h"
#include "model/util/MyShellUtils.h"

#include <QDir>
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

TZuApp::TZuApp() = default;

TZuApp::~TZuApp() = default;

void TZuApp::SetWordVersionSource(std::function<QString()> Source) { wordVersion_ = std::move(Source); }

bool TZuApp::IsWord2007OrLater() const
{
    return wordVersion_ && VersionNumber(wordVersion_()) >= 12;
}

QString TZuApp::DefaultDocExt(bool WithDot) const
{
    return WithOptionalDot(IsWord2007OrLater() ? QStringLiteral("docx") : QStringLiteral("doc"), WithDot);
}

QString TZuApp::DefaultTemplateExt(bool WithDot) const
{
    return WithOptionalDot(IsWord2007OrLater() ? QStringLiteral("dotx") : QStringLiteral("dot"), WithDot);
}

QString TZuApp::UserDataDir() const
{
    const QString dir = GetAppDataPath() + QStringLiteral("/Vellicor");
    QDir().mkpath(dir);
    return dir;
}

QString TZuApp::UserOptionsFile() const { return UserDataDir() + QStringLiteral("/user_options.zufile"); }

TZuUserData& TZuApp::UserData()
{
    if (!userData_)
        userData_ = std::make_unique<TZuUserData>(UserOptionsFile());
    return *userData_;
}

QString TZuApp::GetWebsiteUrl() const { return QStringLiteral("https://www.tamblor.app"); }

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
