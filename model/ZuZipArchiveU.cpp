/*
 * Wraps a libzip archive for reading, updating or creating a zip file, with entry names found
 * regardless of separator and case. Read mode opens the file directly. Update and Create open it
 * through the source from NewZuZipFileSource, so that changes reach the disk only at Commit, in
 * one rename. AddBytes and AddFile each build a libzip source and pass it to AddSource, which adds
 * the entry and sets its compression, attributes and DOS date. Fail turns libzip's last error on
 * the archive into an EZuZipError; Commit and the destructor both end the handle, and Commit sets
 * Zip_ to null so that it is ended only once.
 */
#include "model/ZuZipArchiveU.h"

#include "model/ZuZipFileSourceU.h"

#include <QFile>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr quint32 kArchiveAttribute = 32;  // the DOS "archive" attribute every entry carries
constexpr quint32 kFastestLevel = 1;

// Turns every backslash into a slash, so "a\b.txt" and "a/b.txt" compare equal in Find and are
// written the same way.
QString Normalized(const QString& name) { return QString(name).replace(u'\\', u'/'); }

QString ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString CannotWrite(const QString& file, const QFile& out)
{
    return QStringLiteral("Cannot write %1: %2").arg(file, out.errorString());
}

// The DOS date and time fields of a local time; 0 and 0 where DOS cannot hold it.
void ToDosDateTime(const QDateTime& time, zip_uint16_t& dosTime, zip_uint16_t& dosDate)
{
    dosTime = dosDate = 0;
    if (!time.isValid())
        return;
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1980 || d.year() > 2107)
        return;
    dosDate = static_cast<zip_uint16_t>(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    dosTime = static_cast<zip_uint16_t>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

// Bridges libzip's progress and cancel callbacks to one question; never lets an exception into C.
struct TCancelBridge {
    // Refers to the caller's function, so the bridge must not outlive the Commit that makes it.
    const std::function<bool(double)>& Cancel;
    double Done = 0;

    // Keeps the latest fraction reported, so that Ask can pass it to Cancel.
    static void Progress(zip_t*, double done, void* self) { static_cast<TCancelBridge*>(self)->Done = done; }
    static int Ask(zip_t*, void* self)
    {
        auto* bridge = static_cast<TCancelBridge*>(self);
        try {
            return bridge->Cancel(bridge->Done) ? 1 : 0;
        } catch (...) {
            return 1;  // a failing question abandons the write like a cancel
        }
    }
};

}  // namespace

TZuZipArchive::TZuZipArchive(const QString& FileName, TMode Mode) : FileName_(FileName)
{
    // Update passes no flags, so the file must already be a zip. Create's ZIP_EXCL makes opening
    // fail when the file already exists.
    const int flags = Mode == TMode::Read ? ZIP_RDONLY : Mode == TMode::Create ? ZIP_CREATE | ZIP_EXCL : 0;
    if (Mode == TMode::Read) {
        int code = 0;
        Zip_ = zip_open(QFile::encodeName(FileName).constData(), flags, &code);
        if (Zip_ == nullptr)
            throw EZuZipError(QStringLiteral("Cannot open the zip archive %1: %2").arg(FileName, ErrorText(code)));
        return;
    }
    // An archive that is written goes through a source that syncs it before it replaces the old one.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = NewZuZipFileSource(FileName, &error);
    Zip_ = source != nullptr ? zip_open_from_source(source, flags, &error) : nullptr;
    if (Zip_ == nullptr) {
        // zip_open_from_source leaves the source with the caller when it fails, so it is freed
        // here to avoid a leak.
        if (source != nullptr)
            zip_source_free(source);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw EZuZipError(QStringLiteral("Cannot open the zip archive %1: %2").arg(FileName, reason));
    }
    zip_error_fini(&error);
}

TZuZipArchive::~TZuZipArchive()
{
    if (Zip_ != nullptr)
        zip_discard(Zip_);
}

// This is a linear scan that returns the first name matching without regard to case. A null name
// from libzip is skipped rather than compared.
qint64 TZuZipArchive::Find(const QString& Name) const
{
    const QString wanted = Normalized(Name);
    const zip_int64_t count = zip_get_num_entries(Zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(Zip_, static_cast<zip_uint64_t>(i), 0);
        if (name != nullptr && Normalized(QString::fromUtf8(name)).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qint64 TZuZipArchive::Count() const { return zip_get_num_entries(Zip_, 0); }

void TZuZipArchive::ExtractToFile(qint64 Index, const QString& DestFile) const
{
    QFile out(DestFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZuZipError(CannotWrite(DestFile, out));
    zip_file_t* file = zip_fopen_index(Zip_, static_cast<zip_uint64_t>(Index), 0);
    if (file == nullptr)
        Fail("read an entry of");
    // Copies the entry in 64 KiB blocks. After the loop, got is 0 at the end of the entry or
    // negative on a read error.
    QByteArray block(1 << 16, Qt::Uninitialized);
    zip_int64_t got = 0;
    while ((got = zip_fread(file, block.data(), static_cast<zip_uint64_t>(block.size()))) > 0) {
        if (out.write(block.constData(), got) != got) {
            // The entry is closed before throwing, because nothing else would close it.
            zip_fclose(file);
            throw EZuZipError(CannotWrite(DestFile, out));
        }
    }
    zip_fclose(file);
    if (got < 0)
        Fail("read an entry of");
    if (!out.flush())
        throw EZuZipError(CannotWrite(DestFile, out));
}

void TZuZipArchive::AddBytes(const QString& Name, const QByteArray& Bytes, const QDateTime& Time, bool Replace)
{
    // The source takes a copy it frees itself, so Bytes need not outlive the call.
    void* copy = std::malloc(static_cast<size_t>(Bytes.size()) + 1);
    if (copy == nullptr)
        throw std::bad_alloc();
    std::memcpy(copy, Bytes.constData(), static_cast<size_t>(Bytes.size()));
    // The last argument 1 hands the copy to the source, which frees it when the source is freed.
    zip_source_t* source = zip_source_buffer(Zip_, copy, static_cast<zip_uint64_t>(Bytes.size()), 1);
    if (source == nullptr) {
        std::free(copy);
        Fail("add " + Name + " to");
    }
    AddSource(Name, source, Time, Replace);
}

void TZuZipArchive::AddFile(const QString& Name, const QString& SourceFile, const QDateTime& Time, bool Replace)
{
    // Start 0 and length -1 take the whole file. It is read only at Commit, so a later change to
    // the file goes into the archive.
    zip_source_t* source = zip_source_file(Zip_, QFile::encodeName(SourceFile).constData(), 0, -1);
    if (source == nullptr)
        Fail("add " + Name + " to");
    AddSource(Name, source, Time, Replace);
}

void TZuZipArchive::AddSource(const QString& Name, zip_source_t* Source, const QDateTime& Time, bool Replace)
{
    // Find runs before the delete, so its index still names the old entry.
    const qint64 existing = Find(Name);
    if (existing >= 0 && !Replace) {
        zip_source_free(Source);
        throw EZuZipError(QStringLiteral("The zip archive %1 already holds %2").arg(FileName_, Name));
    }
    // A replaced entry is deleted and added anew: libzip keeps a replaced entry's attributes only
    // when they differ from the old ones, and otherwise writes the source file's Unix mode.
    if (existing >= 0 && zip_delete(Zip_, static_cast<zip_uint64_t>(existing)) != 0) {
        zip_source_free(Source);
        Fail("replace " + Name + " in");
    }
    const zip_int64_t index = zip_file_add(Zip_, Normalized(Name).toUtf8().constData(), Source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add does not take the source when it fails, so it is freed here. After a
        // successful add the archive owns it, and the later Fail must not free it.
        zip_source_free(Source);
        Fail("add " + Name + " to");
    }
    zip_uint16_t dosTime = 0;
    zip_uint16_t dosDate = 0;
    ToDosDateTime(Time, dosTime, dosDate);
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(Zip_, at, ZIP_CM_DEFLATE, kFastestLevel) != 0 ||
        zip_file_set_external_attributes(Zip_, at, 0, ZIP_OPSYS_DOS, kArchiveAttribute) != 0 ||
        zip_file_set_dostime(Zip_, at, dosTime, dosDate, 0) != 0)
        Fail("add " + Name + " to");
}

void TZuZipArchive::Commit(const std::function<bool(double)>& Cancel)
{
    TCancelBridge bridge{Cancel};
    // Callbacks are registered only when Cancel is set. They point at a bridge that lives on the
    // stack only for the length of this call.
    if (Cancel) {
        zip_register_progress_callback_with_state(Zip_, 0.0, &TCancelBridge::Progress, nullptr, &bridge);
        zip_register_cancel_callback_with_state(Zip_, &TCancelBridge::Ask, nullptr, &bridge);
    }
    // The source writes a temporary file beside the archive and puts it in place only on success.
    if (zip_close(Zip_) != 0) {
        // The reason is read before zip_discard, because the message belongs to the archive handle
        // that discard frees.
        const QString reason = QString::fromLocal8Bit(zip_strerror(Zip_));
        // libzip keeps the archive open after a failed close. It is discarded here, and Zip_ is
        // set to null so that the destructor does not discard it again.
        zip_discard(Zip_);
        Zip_ = nullptr;
        throw EZuZipError(QStringLiteral("Cannot write the zip archive %1: %2").arg(FileName_, reason));
    }
    Zip_ = nullptr;
}

// Always throws. Its message carries the latest error libzip recorded on the archive, so call it
// straight after the failing libzip call.
void TZuZipArchive::Fail(const QString& What) const
{
    throw EZuZipError(QStringLiteral("Cannot %1 the zip archive %2: %3")
                          .arg(What, FileName_, QString::fromLocal8Bit(zip_strerror(Zip_))));
}
