// The multi-column outline: the export as a word-processor table to the desktop.
#include "views/MultiColPrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "host/word/PrjOutlineRptExporterMSWordU.h"
#include "model/ZuContentExtU.h"
#include "model/util/MyShellUtils.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

// Builds the name from the sanitized title and the localized caption. Numbering starts at 2 and
// counts up while a file of that name exists. For example, with "T - X.docx" and "T - X (2).docx"
// present, the result ends in " (3).docx". The name is only checked, not reserved.
QString TfrmMultiColPrjTreeView::ExportFileName(const QString& Folder, const QString& ProjectTitle, const QString& Ext)
{
    // The title names a file in Folder, never a path elsewhere.
    QString title;
    KzHelper.SanitizeFileName(ProjectTitle, QStringLiteral("_"), title, false, true);
    const QString stem = QDir(Folder).filePath(title + QStringLiteral(" - ") +
                                               GetLangStr(QStringLiteral("sMultiColOutlineExp")));
    QString name = stem + Ext;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral(" (%1)").arg(n) + Ext;
    return name;
}

bool TfrmMultiColPrjTreeView::ExportToWordTable()
{
    // Without a project or a root document there is nothing to export, so this returns before the
    // busy state begins.
    if (!Project() || !RootDoc())
        return false;
    TZuExportOptions options;
    options.RootDoc = RootDoc();
    options.VisibleOnly = true;
    options.Project = Project();
    options.TargetFolder = GetDesktopPath();
    bool exported = false;
    {
        ZuApp()->BeginBusy();
        // The guard ends the busy state even when Export throws. processEvents lets the busy state
        // show before the export blocks.
        const auto busy = qScopeGuard([] { ZuApp()->EndBusy(); });
        QCoreApplication::processEvents();
        exported = TPrjOutlineRptExporterMSWord().Export(options);
    }
    // The exporter reports the file it wrote in options.OutputFile. A failed export, an empty name
    // or a missing file all count as nothing written.
    const QString output = options.OutputFile;
    if (!exported || output.isEmpty() || !QFileInfo::exists(output))
        return false;
    const QString target = ExportFileName(options.TargetFolder, Project()->GetTitle(), ContentFileExt(output));
    // A failed move throws instead of returning false. The toolbar link runs this inside Guarded.
    if (!QFile::rename(output, target))
        throw vcl::Exception(QStringLiteral("Error moving to \"%1\" from temporary file \"%2\"").arg(target, output));
    ZuApp()->ShowInfoAlert(GetLangStr(QStringLiteral("sOutlineExportedToDesktop")));
    KzHelper.ShowInExplorer(target, ZuApp()->GetParentWindowHandle());
    return true;
}
