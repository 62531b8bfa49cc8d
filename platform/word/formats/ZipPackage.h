#pragma once
// Zip archives held in memory, over libzip. Entry names are written with "/"; reading accepts "\"
// too and ignores case, as package part names do.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <list>

struct zip;
struct zip_error;

namespace word::formats {

// What a package's parts may unpack to together, whatever the size of the package: far above any
// book (pictures included), and what memory holds while the parts are read. The writer makes no
// package beyond it, so every package it writes is read again; one that claims more is a zip bomb.
inline constexpr quint64 kMaxPackageContent = 512ull * 1024 * 1024;

class ZipReader {
public:
    // Throws OleError when the bytes are not a zip archive. An archive whose entries do not match
    // its directory is read as far as it can be: the entries that cannot be read are left out and
    // named by lostEntries(). One whose directory is damaged or missing is read from the headers in
    // front of its entries, up to the first entry that cannot be read.
    explicit ZipReader(QByteArray bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool contains(const QString& name) const;
    // Throws OleError when the entry is missing, its data is damaged, or the parts read so far would
    // inflate beyond kMaxPackageContent (a zip bomb).
    QByteArray read(const QString& name) const;
    // True when the archive was damaged and read without its consistency checks.
    bool repaired() const { return repaired_; }
    QStringList lostEntries() const { return lost_; }
    // True when a repair stopped where more entries may have followed, so parts may be missing
    // that cannot be named.
    bool entriesMayBeMissing() const { return restLost_; }

private:
    void open(int flags, zip_error* error);
    void openLeniently();
    void openSalvaged();
    void leaveOutUnreadableEntries();

    QByteArray bytes_;              // libzip reads from this buffer for the reader's whole life
    mutable quint64 inflated_ = 0;  // bytes of the parts read so far
    zip* archive_ = nullptr;
    QHash<QString, quint64> index_;  // normalised name -> entry index
    bool repaired_ = false;
    QStringList lost_;
    bool restLost_ = false;
};

class ZipWriter {
public:
    // Entries keep the order in which they are added.
    void add(const QString& name, const QByteArray& data);
    // The complete archive.
    QByteArray finish() const;

private:
    std::list<std::pair<QString, QByteArray>> entries_;
};

}  // namespace word::formats
