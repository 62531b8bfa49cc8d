#pragma once
// The zip layer of the backup archive, over libzip. Entries are written deflated at the fastest level
// with the DOS "archive" attribute; names are written with "/" and found with "/" or "\" alike, case
// ignored. Changes are collected until Commit, which writes a temporary archive beside the old one and
// renames it over the old one only when complete: a failed or abandoned update leaves the file as it was.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/vcl/Exception.h"

#include <functional>

struct zip;
struct zip_source;

// A failure of the zip layer, with libzip's message.
class EZuZipError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

class TZuZipArchive {
public:
    enum class TMode { Read, Update, Create };

    // Opens FileName; Create makes a new archive, which exists on disk only after Commit.
    TZuZipArchive(const QString& FileName, TMode Mode);
    ~TZuZipArchive();  // abandons uncommitted changes
    TZuZipArchive(const TZuZipArchive&) = delete;
    TZuZipArchive& operator=(const TZuZipArchive&) = delete;

    // The entry named Name, separators and case aside; -1 when there is none.
    qint64 Find(const QString& Name) const;
    qint64 Count() const;
    void ExtractToFile(qint64 Index, const QString& DestFile) const;

    // Adds an entry dated Time (local; an invalid or pre-1980 time gives the DOS date-time 0). With
    // Replace an existing entry of that name is replaced; without, an existing name is an error.
    void AddBytes(const QString& Name, const QByteArray& Bytes, const QDateTime& Time, bool Replace = false);
    // The file is read when the archive is committed; it must exist until then.
    void AddFile(const QString& Name, const QString& SourceFile, const QDateTime& Time, bool Replace = false);

    // Writes the changes. Cancel, when set, is asked while the archive is written with the fraction
    // done so far; answering true abandons the write.
    void Commit(const std::function<bool(double)>& Cancel = {});

private:
    void AddSource(const QString& Name, zip_source* Source, const QDateTime& Time, bool Replace);
    [[noreturn]] void Fail(const QString& What) const;

    QString FileName_;
    zip* Zip_ = nullptr;
};
