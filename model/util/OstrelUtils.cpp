// The localisation table and the shared utility object. The table is every resources/lang/*.json
// file ({"Name": "Text", ...}) compiled in under ":/lang/", merged into one table on first use.
// TKzHelper's routines are grouped by subject in OstrelUtils*.cpp.
#include "model/util/OstrelUtils.h"

#include "model/util/ZuProcessTempU.h"

#include "platform/vcl/Format.h"
#include "platform/vcl/Ui.h"
#include "platform/vcl/VersionInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

// The version resource of every binary that holds this unit (the plug-in above all).
VCL_VERSION_RESOURCE(TAMBLOR_VERSION)

TKzHelper KzHelper;

namespace {

const QHash<QString, QString>& Table()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const QDir dir(QStringLiteral(":/lang"));
        for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject obj = QJsonDocument::fromJson(f.readAll()).object();
            for (auto it = obj.begin(); it != obj.end(); ++it)
                t.insert(it.key(), it.value().toString());
        }
        return t;
    }();
    return table;
}

QString Fallback(const QString& name) { return QStringLiteral("Can't find language string for ID ") + name; }

}  // namespace

bool HasLangStr(const QString& name) { return Table().contains(name); }

QString GetLangStr(const QString& name)
{
    const auto it = Table().constFind(name);
    return it == Table().constEnd() ? Fallback(name) : it.value();
}

QString GetLangStrFmt(const QString& name, const QVariantList& args)
{
    if (!HasLangStr(name))
        return Fallback(name);
    QString out;
    return vcl::Format(GetLangStr(name), args, out) ? out : Fallback(name);
}

// --- message boxes ---------------------------------------------------------------------------------

void TKzHelper::ShowInfo(const QString& text) { vcl::GetUi().showInfo(text); }

void TKzHelper::ShowWarning(const QString& text) { vcl::GetUi().showWarning(text); }

void TKzHelper::ShowError(const QString& text) { vcl::GetUi().showError(text); }

bool TKzHelper::Confirm(const QString& text) { return vcl::GetUi().confirm(text); }

// --- temporary names -------------------------------------------------------------------------------

// The process's own folder under the user's temporary folder: what a killed process leaves there is
// removed at the next start.
QString TKzHelper::GetTempDir()
{
    const QString path = GetLongPath(ProcessTempFolder());
    return path == QLatin1String("ERROR") || path.endsWith(u'/') ? path : path + u'/';
}

QString TKzHelper::NewGuidStr() { return QUuid::createUuid().toString(QUuid::Id128).toUpper(); }

QString TKzHelper::GetTempFileName(const QString& ext)
{
    return QDir(ProcessTempFolder()).filePath(NewGuidStr() + ext);
}
