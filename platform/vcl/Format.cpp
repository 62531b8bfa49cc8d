/*
 * Walks the pattern once, copying plain text and taking the arguments in order, one for each
 * placeholder.
 */
#include "platform/vcl/Format.h"

namespace vcl {

namespace {

bool IsInteger(const QVariant& arg)
{
    switch (arg.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool Format(const QString& pattern, const QVariantList& args, QString& out)
{
    out.clear();
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != u'%') {
            out.append(c);
            continue;
        }
        // A '%' at the very end has no spec and fails.
        if (++i >= pattern.size())
            return false;
        // Lowercased, so %S and %D work too. Example: "%s has %d%%" with ("A", 3) gives "A has
        // 3%".
        const QChar spec = pattern.at(i).toLower();
        if (spec == u'%') {
            out.append(u'%');
            continue;
        }
        if (next >= args.size())
            return false;
        const QVariant& arg = args.at(next++);
        // Kinds are checked strictly: a number for %s or a string for %d fails rather than being
        // converted.
        if (spec == u's' && arg.typeId() == QMetaType::QString)
            out.append(arg.toString());
        else if (spec == u'd' && IsInteger(arg))
            out.append(QString::number(arg.toLongLong()));
        else
            return false;
    }
    return true;
}

}  // namespace vcl
