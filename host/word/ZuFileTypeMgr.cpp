// The file-type table, the save filter and conversions between types.
#include "host/word/ZuFileTypeMgr.h"

#include "host/word/WordHelperU.h"
#include "model/ZuContentExtU.h"
#include "model/util/OstrelUtils.h"

#include <QVariant>

const QList<TFileTypeRec>& TZuFileTypeMgr::FileTypes()
{
    // Built once on first call; this order is the order GetSaveFilter emits.
    static const QList<TFileTypeRec> types{
        {QStringLiteral("MS Word 2007-2010 Document"), QStringLiteral(".docx")},
        {QStringLiteral("MS Word 97-2003 Document"), QStringLiteral(".doc")},
        {QStringLiteral("RTF (Rich Text Format) Document"), QStringLiteral(".rtf")},
        {QStringLiteral("PDF (Portable Document Format) Document"), QStringLiteral(".pdf")},
        {QStringLiteral("Text File"), QStringLiteral(".txt")},
        {QStringLiteral("Web Page"), QStringLiteral(".htm")},
        {QStringLiteral("Single File Web Page"), QStringLiteral(".mht")},
        {QStringLiteral("Works 6.0-9.0"), QStringLiteral(".wtf")},
        {QStringLiteral("Works 6.0-9.0"), QStringLiteral(".wps")},
        {QStringLiteral("Works 7.0"), QStringLiteral(".wtf")}};
    return types;
}

void TZuFileTypeMgr::GetSaveFilter(QString& Filter)
{
    Filter.clear();
    for (const TFileTypeRec& type : FileTypes()) {
        if (!CanSaveFileType(type.Ext))
            continue;
        if (!Filter.isEmpty())
            Filter += QLatin1Char('|');
        // The ".txt" record, for example, adds "Text File (*.txt)|*.txt"; entries are joined by a
        // single "|".
        Filter += QStringLiteral("%1 (*%2)|*%2").arg(type.Description, type.Ext);
    }
}

bool TZuFileTypeMgr::CanSaveFileType(const QString& Ext)
{
    word::Application* app = AddInWordApp();
    // Without the add-in's word processor nothing is savable, so the filter stays empty.
    return app && TWordHelper::CanSaveFileExt(*app, Ext);
}

bool TZuFileTypeMgr::ConvertFile(const QString& Src, const QString& Dest)
{
    // What the source holds, not what it is named: a stored document may be named anything.
    const QString srcExt = ContentFileExt(Src);
    const QString destExt = KzHelper.ExtractFileExt(Dest);
    // Types compare without regard to case: content detected as ".rtf" copied to "x.RTF" is a
    // plain file copy, no conversion.
    if (srcExt.compare(destExt, Qt::CaseInsensitive) == 0)
        return KzHelper.CopyFile(Src, Dest, false);
    word::Application* app = AddInWordApp();
    if (!app || !TWordHelper::CanOpenFileExt(*app, srcExt) || !TWordHelper::CanSaveFileExt(*app, destExt))
        return false;
    // The format comes from the destination's extension: built-in table first, then converters.
    const int format = TWordHelper::GetSaveFormatForFile(destExt, *app);
    // A conversion without a forced copy, without conversion prompts and without updating document
    // statistics.
    return TWordHelper::ConvertFile(Src, Dest, QVariant(format), app, false, false, nullptr);
}

TZuFileTypeMgr& FileTypeMgr()
{
    static TZuFileTypeMgr manager;
    return manager;
}
