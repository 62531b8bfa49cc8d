// The file explorer: the file list's context menu (open, show in the file manager, rename, delete).
#include "views/FileExplorerForm.h"

#include "model/util/OstrelUtils.h"
#include "platform/vcl/Shell.h"

#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

// Builds the menu once. Each action's object name is also its language-string key, and
// ShowFileMenu finds the rename action by that name.
void TfrmFileExplorerForm::CreateFileMenu()
{
    pmFiles = new QMenu(this);
    pmFiles->setObjectName(QStringLiteral("pmFiles"));
    // Adds one action titled from the language string of its name and connects it to Run. Every
    // lambda reads the selection when it fires, not when the menu is built.
    const auto item = [this](const char* name, auto Run) {
        QAction* action = pmFiles->addAction(GetLangStr(QString::fromLatin1(name)));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, Run);
        return action;
    };
    item("miExplorerOpen", [this] {
        for (const QString& file : SelectedFiles())
            vcl::GetShell().open(file);
    });
    // Only the first selected file is shown, however many are selected.
    item("miExplorerShowInFolder", [this] {
        if (const QStringList files = SelectedFiles(); !files.isEmpty())
            vcl::GetShell().showInFileManager(files.first());
    });
    pmFiles->addSeparator();
    // Renames by editing the current index in place; ShowFileMenu enables this only when exactly
    // one file is selected.
    item("miExplorerRename", [this] { listFiles->edit(listFiles->currentIndex()); });
    item("miExplorerDelete", [this] { DeleteSelectedFiles(); });
    // With the custom policy a right-click emits customContextMenuRequested with a position in
    // viewport coordinates.
    listFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listFiles, &QWidget::customContextMenuRequested, this, &TfrmFileExplorerForm::ShowFileMenu);
}

void TfrmFileExplorerForm::ShowFileMenu(const QPoint& Pos)
{
    const QModelIndex hit = listFiles->indexAt(Pos);
    // As in a file manager: a click on a file outside the selection selects that file alone.
    if (hit.isValid() && !listFiles->selectionModel()->isRowSelected(hit.row(), hit.parent()))
        listFiles->selectionModel()->setCurrentIndex(hit,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // With nothing selected every action is disabled. A click on blank space leaves an existing
    // selection as it was.
    const bool any = !SelectedFiles().isEmpty();
    for (QAction* action : pmFiles->actions())
        action->setEnabled(any);
    pmFiles->findChild<QAction*>(QStringLiteral("miExplorerRename"))->setEnabled(SelectedFiles().size() == 1);
    // Pos is in viewport coordinates, so it is mapped to global coordinates through the viewport.
    pmFiles->popup(listFiles->viewport()->mapToGlobal(Pos));
}

QStringList TfrmFileExplorerForm::SelectedFiles() const
{
    QStringList files;
    // selectedRows() gives one index per fully selected row, so each file appears once.
    for (const QModelIndex& row : listFiles->selectionModel()->selectedRows())
        files << files_->filePath(row);
    return files;
}

// Into the trash, after the writer confirmed; a project open here or elsewhere is left alone.
void TfrmFileExplorerForm::DeleteSelectedFiles()
{
    const QStringList files = SelectedFiles();
    // An empty selection or a declined prompt does nothing; the prompt carries the number of
    // files.
    if (files.isEmpty() ||
        !KzHelper.Confirm(GetLangStrFmt(QStringLiteral("sExplorerDeleteConfirm"), {QString::number(files.size())})))
        return;
    for (const QString& file : files) {
        // A file in use is reported and skipped, and the remaining files are still processed.
        if (KzHelper.IsFileInUse(file)) {
            KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sExplorerFileInUse"), {file}));
            continue;
        }
        // If the trash refuses the file, it is removed outright; an error is shown only when both
        // fail.
        if (!QFile::moveToTrash(file) && !QFile::remove(file))
            KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sExplorerDeleteFailed"), {file}));
    }
}
