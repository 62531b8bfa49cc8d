/*
 * Wraps libzip for packages held in memory. ZipReader opens its buffer in up to three tries:
 * strict with consistency checks, then lenient, then on bytes rebuilt by SalvageZip. It then
 * indexes the entries by normalised name, and after a repair it trial-reads each entry to move
 * unreadable ones to lost_. ZipWriter only records entries; finish() checks their total against
 * the same limit and builds a deflated archive in a libzip buffer.
 */
#include "platform/word/formats/ZipPackage.h"

#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/ZipSalvage.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace word::formats {

namespace {

constexpr zip_uint64_t kInflateBudget = kMaxPackageContent;

QString NormalisedName(QString name)
{
    // For example, "\Word\Document.xml" becomes "word/document.xml". Only one leading slash is
    // removed, and names differing only in case collapse to one key.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name.toLower();
}

QString ErrorText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

[[noreturn]] void ThrowDamaged(const QString& detail)
{
    ThrowReadError(QStringLiteral("The document is damaged and cannot be read (%1).").arg(detail));
}

struct ZipSourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipSourcePtr = std::unique_ptr<zip_source_t, ZipSourceDeleter>;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

QByteArray ReadSourceBytes(zip_source_t* source)
{
    zip_stat_t st;
    if (zip_source_open(source) < 0)
        ThrowWriteError(QStringLiteral("The archive cannot be assembled."));
    zip_stat_init(&st);
    // Runs after zip_close, when target holds the finished archive; the stat gives its length and
    // a single read takes all of it.
    zip_source_stat(source, &st);
    QByteArray out;
    out.resize(static_cast<qsizetype>(st.size));
    const zip_int64_t n = zip_source_read(source, out.data(), st.size);
    zip_source_close(source);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
        ThrowWriteError(QStringLiteral("The archive cannot be assembled."));
    return out;
}

}  // namespace

ZipReader::ZipReader(QByteArray bytes) : bytes_(std::move(bytes))
{
    if (bytes_.isEmpty())  // libzip would take no bytes for an empty archive
        ThrowDamaged(QStringLiteral("the file is empty"));
    zip_error_t error;
    zip_error_init(&error);
    // error belongs to this strict attempt alone, so a final failure reports why the strict open
    // failed.
    open(ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive_ == nullptr)  // a directory that does not match its entries: take the directory
        openLeniently();
    if (archive_ == nullptr)  // no directory to take: rebuild one from the entries' own headers
        openSalvaged();
    if (archive_ == nullptr) {
        const QString detail = ErrorText(&error);
        zip_error_fini(&error);
        ThrowDamaged(detail);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // Entries without a name are not indexed; when two names normalise alike, the later
        // entry's index wins.
        const char* name = zip_get_name(archive_, i, ZIP_FL_ENC_GUESS);
        if (name != nullptr)
            index_.insert(NormalisedName(QString::fromUtf8(name)), static_cast<quint64>(i));
    }
    if (repaired_)
        leaveOutUnreadableEntries();
}

void ZipReader::openLeniently()
{
    zip_error_t lenient;
    zip_error_init(&lenient);
    open(ZIP_RDONLY, &lenient);
    zip_error_fini(&lenient);
    repaired_ = archive_ != nullptr;
}

void ZipReader::openSalvaged()
{
    SalvagedZip salvaged = SalvageZip(bytes_);
    if (salvaged.bytes.isEmpty())
        return;
    // bytes_ is replaced before the open because the buffer source reads bytes_ in place. Lost
    // names and restLost_ are kept only when the rebuilt archive opens.
    bytes_ = std::move(salvaged.bytes);
    openLeniently();
    if (archive_ == nullptr)
        return;
    lost_ = salvaged.lost;
    restLost_ = salvaged.restLost;
}

void ZipReader::open(int flags, zip_error_t* error)
{
    // With freep 0 the source neither copies nor frees bytes_, and if the open fails the
    // unique_ptr frees the source.
    ZipSourcePtr source(zip_source_buffer_create(bytes_.constData(), bytes_.size(), 0, error));
    if (!source)
        return;
    archive_ = zip_open_from_source(source.get(), flags, error);
    if (archive_ != nullptr)
        source.release();  // the archive owns it now
}

void ZipReader::leaveOutUnreadableEntries()
{
    for (const QString& name : index_.keys()) {
        try {
            read(name);
        } catch (const std::exception&) {
            index_.remove(name);
            lost_.append(name);
        }
    }
    // Sorting and deduplicating lists each lost name once, whether it came from salvage or from a
    // failed trial read.
    lost_.sort();
    lost_.removeDuplicates();
}

// The constructor throws rather than leave archive_ null, so every constructed reader has an
// archive to discard.
ZipReader::~ZipReader() { zip_discard(archive_); }

bool ZipReader::contains(const QString& name) const { return index_.contains(NormalisedName(name)); }

QByteArray ZipReader::read(const QString& name) const
{
    const auto it = index_.constFind(NormalisedName(name));
    if (it == index_.constEnd())
        ThrowDamaged(QStringLiteral("the part \"%1\" is missing").arg(name));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, *it, 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        ThrowDamaged(QStringLiteral("the part \"%1\" has no valid size").arg(name));
    // The check is written as a subtraction so the sum cannot overflow. For example, with 500 MiB
    // already read, a 20 MiB part fails against the 12 MiB left.
    if (st.size > kInflateBudget - inflated_)
        ThrowReadError(QStringLiteral("The document cannot be read: its parts would unpack to more than %1 MB "
                                      "(the file is damaged or made to exhaust memory).")
                           .arg(kMaxPackageContent / (1024 * 1024)));
    // The size is counted before reading, so a part that then fails to read still uses up its
    // share of the budget.
    inflated_ += st.size;
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive_, *it, 0));
    if (!file)
        ThrowDamaged(QStringLiteral("the part \"%1\": %2").arg(name, QString::fromUtf8(zip_strerror(archive_))));
    QByteArray out;
    out.resize(static_cast<qsizetype>(st.size));
    zip_uint64_t done = 0;
    while (done < st.size) {
        const zip_int64_t n = zip_fread(file.get(), out.data() + done, st.size - done);
        if (n <= 0)
            ThrowDamaged(
                QStringLiteral("the part \"%1\": %2").arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
        done += static_cast<zip_uint64_t>(n);
    }
    // Reading to the end makes libzip check the stored checksum.
    char probe;
    if (zip_fread(file.get(), &probe, 1) < 0)
        ThrowDamaged(QStringLiteral("the part \"%1\": %2").arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
    return out;
}

void ZipWriter::add(const QString& name, const QByteArray& data)
{
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    entries_.emplace_back(normalised, data);
}

QByteArray ZipWriter::finish() const
{
    zip_error_t error;
    zip_error_init(&error);
    ZipSourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!target)
        ThrowWriteError(QStringLiteral("The archive cannot be assembled."));
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, nullptr);
    if (archive == nullptr)
        ThrowWriteError(QStringLiteral("The archive cannot be assembled."));
    zip_source_keep(target.get());  // survives zip_close so that its bytes can be taken
    qint64 content = 0;
    for (const auto& [name, data] : entries_)
        content += data.size();
    // This is the reader's limit: parts totalling exactly kMaxPackageContent are written, and the
    // reader's budget lets them back in.
    if (content > qint64(kMaxPackageContent))
        ThrowWriteError(QStringLiteral("The document is too large to be saved in this format: its parts would "
                                       "unpack to more than %1 MB.")
                            .arg(kMaxPackageContent / (1024 * 1024)));
    for (const auto& [name, data] : entries_) {
        // The source points into entries_ without copying, so that data must live until zip_close
        // writes it.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
        const QByteArray utf8 = name.toUtf8();
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry's data at the earlier
        // index, so the last data added wins.
        const zip_int64_t index = source ? zip_file_add(archive, utf8.constData(), source,
                                                        ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                         : -1;
        if (index < 0) {
            // When zip_file_add fails the caller still owns the source, so it is freed here.
            zip_source_free(source);
            zip_discard(archive);
            ThrowWriteError(QStringLiteral("The archive cannot be assembled (%1).").arg(name));
        }
        zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 0);
    }
    // A failed zip_close leaves the archive open, hence the discard before the throw.
    if (zip_close(archive) < 0) {
        const QString detail = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        ThrowWriteError(QStringLiteral("The archive cannot be assembled (%1).").arg(detail));
    }
    return ReadSourceBytes(target.get());
}

}  // namespace word::formats
