#pragma once
// The system's small-icon list: one icon per kind of file, numbered in the order first asked for, so
// that lists can keep an index per row as they would with the shell's image list.
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QList>

class QMimeType;

namespace vcl {

class SystemImageList {
public:
    static SystemImageList& instance();
    // The icon a file of that name would have, judged by the name alone (the disk is not touched).
    int indexForFileName(const QString& fileName);
    // The icon of an existing file or folder; -1 when the path does not exist.
    int indexForPath(const QString& path);
    QIcon icon(int index) const;
    int count() const { return static_cast<int>(icons_.size()); }
    void clear();

private:
    int indexOf(const QMimeType& type, bool folder);

    QStringList keys_;
    QList<QIcon> icons_;
};

}  // namespace vcl
