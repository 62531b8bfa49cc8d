/*
 * Filters a drop of files before the file system model copies or moves them: each file whose name
 * is already taken in the target folder is asked about, and only the kept files go on to the base
 * model's drop.
 */
#include "views/ZuFileListModelU.h"

#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

bool TZuFileListModel::dropMimeData(const QMimeData* Data, Qt::DropAction Action, int Row, int Column,
                                    const QModelIndex& Parent)
{
    if (!Data || !Data->hasUrls() || isReadOnly())
        return false;
    // A row that is not a folder stands for its folder, so its parent index is the target.
    const QModelIndex folder = Parent.isValid() && !isDir(Parent) ? Parent.parent() : Parent;
    const QDir target(filePath(folder));
    QList<QUrl> kept;
    for (const QUrl& url : Data->urls()) {
        const QFileInfo source(url.toLocalFile());
        const QString there = target.filePath(source.fileName());
        if (url.isLocalFile() && QFileInfo::exists(there)) {
            if (QFileInfo(there).canonicalFilePath() == source.canonicalFilePath())
                continue;  // dropped where it lies already
            switch (vcl::GetUi().askYesNoCancel(GetLangStrFmt(QStringLiteral("sExplorerReplaceFile"), {there}))) {
            case vcl::mrYes:
                // On Yes the existing file is removed first, so the base model's copy does not
                // fail on it; a file that cannot be removed is skipped after the error.
                if (!QFile::remove(there)) {
                    vcl::GetUi().showError(GetLangStrFmt(QStringLiteral("sExplorerCannotReplace"), {there}));
                    continue;
                }
                break;
            case vcl::mrNo:
                continue;
            // Cancel, or any other answer, ends the whole drop with nothing copied, not even the
            // files already kept.
            default:
                return false;
            }
        }
        kept << url;
    }
    if (kept.isEmpty())
        return false;
    // The base drop gets only the kept URLs, at the folder index rather than the row dropped on.
    QMimeData filtered;
    filtered.setUrls(kept);
    return QFileSystemModel::dropMimeData(&filtered, Action, Row, Column, folder);
}
