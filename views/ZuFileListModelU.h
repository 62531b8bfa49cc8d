#pragma once
// The file explorer's list of files: a file system model that takes files dropped on it, and asks
// before a dropped file replaces one of the same name, as a file manager does.
#include <QFileSystemModel>

class TZuFileListModel : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;

    // A drop on a file's row lands in that file's folder. For each file of the same name there, the
    // writer chooses: replace it, keep it (that file is not copied) or cancel the whole drop.
    bool dropMimeData(const QMimeData* Data, Qt::DropAction Action, int Row, int Column,
                      const QModelIndex& Parent) override;
};
