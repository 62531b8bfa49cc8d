// The localisation table: every resources/lang/*.json file ({"Name": "Text", ...}) compiled in under
// ":/lang/", merged into one table on first use.
#include "model/util/OstrelUtils.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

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

// Delphi-style Format for %s, %d and %%; false when a placeholder and its argument disagree.
bool FormatPattern(const QString& pattern, const QVariantList& args, QString& out)
{
    out.clear();
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != u'%' || i + 1 >= pattern.size()) {
            out.append(c);
            continue;
        }
        const QChar spec = pattern.at(++i);
        if (spec == u'%') {
            out.append(u'%');
            continue;
        }
        if (next >= args.size())
            return false;
        const QVariant& arg = args.at(next++);
        if (spec == u's' || spec == u'S') {
            if (arg.typeId() != QMetaType::QString)
                return false;
            out.append(arg.toString());
        } else if (spec == u'd' || spec == u'D') {
            const int t = arg.typeId();
            if (t != QMetaType::Int && t != QMetaType::LongLong && t != QMetaType::UInt &&
                t != QMetaType::ULongLong && t != QMetaType::Long)
                return false;
            out.append(QString::number(arg.toLongLong()));
        } else {
            return false;
        }
    }
    return true;
}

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
    return FormatPattern(GetLangStr(name), args, out) ? out : Fallback(name);
}
