/*
 * Hands out small icons by index. Each MIME type name is looked up in keys_, and a type met for
 * the first time appends its name and its icon at the same position, so an index stays valid until
 * clear(). The one list is allocated once and never deleted; a post routine empties it when the
 * application object is destroyed.
 */
#include "platform/vcl/SystemImageList.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace vcl {

namespace {

QIcon IconOfType(const QMimeType& type, QAbstractFileIconProvider::IconType fallback)
{
    static const QFileIconProvider provider;
    // Tries the theme icon of the type, then that of its generic type, then the provider's plain
    // file or folder icon.
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), provider.icon(fallback)));
}

}  // namespace

SystemImageList& SystemImageList::instance()
{
    static SystemImageList* list = [] {
        auto* l = new SystemImageList;
        // Icons must go before the application object does.
        qAddPostRoutine([] { SystemImageList::instance().clear(); });
        return l;
    }();
    return *list;
}

int SystemImageList::indexOf(const QMimeType& type, bool folder)
{
    // The folder flag matters only the first time a type is asked for; later requests reuse that
    // icon.
    const qsizetype at = keys_.indexOf(type.name());
    if (at >= 0)
        return static_cast<int>(at);
    keys_ << type.name();
    icons_ << IconOfType(type, folder ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    return static_cast<int>(keys_.size() - 1);
}

int SystemImageList::indexForFileName(const QString& fileName)
{
    return indexOf(QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension), false);
}

int SystemImageList::indexForPath(const QString& path)
{
    const QFileInfo info(path);
    // A missing path gives -1 and adds nothing.
    return info.exists() ? indexOf(QMimeDatabase().mimeTypeForFile(info), info.isDir()) : -1;
}

// value() gives an empty icon for an index out of range, such as -1.
QIcon SystemImageList::icon(int index) const { return icons_.value(index); }

void SystemImageList::clear()
{
    keys_.clear();
    icons_.clear();
}

}  // namespace vcl
