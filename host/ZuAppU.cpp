#include "host/ZuAppU.h"

#include <QLocale>

namespace {

// Word's version text read with US-English number settings; -1 when it does not parse.
double VersionNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : -1;
}

QString WithOptionalDot(const QString& ext, bool withDot) { return withDot ? QStringLiteral(".") + ext : ext; }

}  // namespace

TZuApp* ZuApp()
{
    static TZuApp* const instance = new TZuApp;   // lives as long as the process
    return instance;
}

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
