/*
 * Provides a writable libzip source for an archive file. Reads go to a plain file source over the
 * archive as it stands, and writes go to a recorded partial file that is renamed durably over the
 * archive on commit. Callback maps each libzip command either onto Reader or onto a method of
 * TArchiveFile, which holds the shared state. Errors are recorded in Error, which libzip fetches
 * with ZIP_SOURCE_ERROR. ZIP_SOURCE_FREE deletes the state, so libzip owns the object once
 * NewZuZipFileSource returns it.
 */
#include "model/ZuZipFileSourceU.h"

#include "model/ZuZipPartialU.h"
#include "model/util/ZuDurableFileU.h"

#include <QFile>

#include <zip.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TArchiveFile {
    QString FileName;
    zip_source_t* Reader = nullptr;  // libzip's source of the archive as it is
    zip_error_t Error;
    int Out = -1;
    QString OutName;

    // Every failing command must return -1. The codes stored here are what libzip later reads
    // through ZIP_SOURCE_ERROR.
    zip_int64_t Fail(int zipCode, int systemCode = 0)
    {
        zip_error_set(&Error, zipCode, systemCode);
        return -1;
    }
    // Copies the reader's own codes, so the reported message gives the reader's cause.
    zip_int64_t ReaderFailed()
    {
        const zip_error_t* e = zip_source_error(Reader);
        return Fail(zip_error_code_zip(e), zip_error_code_system(e));
    }
    zip_int64_t Reading(zip_int64_t rc) { return rc < 0 ? ReaderFailed() : rc; }

    // Used on rollback, on free, and when a write cannot start or be renamed. It clears Out and
    // OutName, so a second call does nothing. The record of the partial is dropped only when the
    // file is really gone.
    void DropOut()
    {
        if (Out >= 0)
            ::close(Out);
        Out = -1;
        if (!OutName.isEmpty() && QFile::remove(OutName))
            ForgetPartial(FileName, OutName);  // one that stays is removed by the next backup
        OutName.clear();
    }

    // The new file gets the archive's permissions, or the usual ones of a new file.
    mode_t NewFileMode() const
    {
        struct stat st {};
        if (::stat(QFile::encodeName(FileName).constData(), &st) == 0)
            return st.st_mode & 07777;
        // umask can be read only by setting it, so it is set and at once restored. Example: a mask
        // of 022 gives 0644.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return 0666 & ~mask;
    }

    zip_int64_t BeginWrite()
    {
        Out = CreateRecordedPartial(FileName, OutName);
        if (Out < 0)
            return Fail(ZIP_ER_TMPOPEN, errno);
        // fchmod replaces the mode the partial was made with, so the renamed archive keeps the
        // permissions of the file it replaces.
        if (::fchmod(Out, NewFileMode()) != 0) {
            const int saved = errno;
            DropOut();
            return Fail(ZIP_ER_TMPOPEN, saved);
        }
        return 0;
    }

    zip_int64_t Write(const void* data, zip_uint64_t len)
    {
        const char* at = static_cast<const char*>(data);
        zip_uint64_t left = len;
        // write may write fewer bytes than asked, so the loop goes on until all len bytes are out.
        // An EINTR retries the same bytes.
        while (left > 0) {
            const ssize_t n = ::write(Out, at, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Fail(ZIP_ER_WRITE, errno);
            at += n;
            left -= zip_uint64_t(n);
        }
        return zip_int64_t(len);
    }

    zip_int64_t CommitWrite()
    {
        // Out is closed before the rename so that an error from the close is reported, and the
        // archive is replaced only by a file that closed cleanly.
        const bool closed = ::close(Out) == 0;
        Out = -1;
        if (!closed)
            return Fail(ZIP_ER_WRITE, errno);
        QString reason;
        if (!RenameDurably(OutName, FileName, reason)) {
            // errno is saved before DropOut, whose close and remove may change it.
            const int saved = errno;
            DropOut();
            return Fail(ZIP_ER_RENAME, saved);
        }
        ForgetPartial(FileName, OutName);
        OutName.clear();
        return 0;
    }

    zip_int64_t Remove()
    {
        if (!QFile::remove(FileName))
            return Fail(ZIP_ER_REMOVE, errno);
        SyncFolderOf(FileName);  // the archive is gone for this process either way
        return 0;
    }
};

zip_int64_t Callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* file = static_cast<TArchiveFile*>(self);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        return file->Reading(zip_source_open(file->Reader));
    case ZIP_SOURCE_READ:
        return file->Reading(zip_source_read(file->Reader, data, len));
    case ZIP_SOURCE_CLOSE:
        return file->Reading(zip_source_close(file->Reader));
    case ZIP_SOURCE_STAT:
        return zip_source_stat(file->Reader, static_cast<zip_stat_t*>(data)) < 0 ? file->ReaderFailed()
                                                                                 : zip_int64_t(sizeof(zip_stat_t));
    case ZIP_SOURCE_SEEK: {
        // The macro checks that len fits the argument struct, and sets Error and gives null when
        // it does not.
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &file->Error);
        return args ? file->Reading(zip_source_seek(file->Reader, args->offset, args->whence)) : -1;
    }
    case ZIP_SOURCE_TELL:
        return file->Reading(zip_source_tell(file->Reader));
    case ZIP_SOURCE_BEGIN_WRITE:
        return file->BeginWrite();
    case ZIP_SOURCE_WRITE:
        return file->Write(data, len);
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &file->Error);
        if (args == nullptr)
            return -1;
        // Seeks act on the partial's descriptor, not on Reader, because the new archive is written
        // there.
        return ::lseek(file->Out, args->offset, args->whence) < 0 ? file->Fail(ZIP_ER_SEEK, errno) : 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = ::lseek(file->Out, 0, SEEK_CUR);
        return at < 0 ? file->Fail(ZIP_ER_TELL, errno) : zip_int64_t(at);
    }
    case ZIP_SOURCE_COMMIT_WRITE:
        return file->CommitWrite();
    case ZIP_SOURCE_ROLLBACK_WRITE:
        file->DropOut();
        return 0;
    case ZIP_SOURCE_REMOVE:
        return file->Remove();
    case ZIP_SOURCE_ERROR:
        // Copies the stored error into libzip's buffer and returns its size.
        return zip_error_to_data(&file->Error, data, len);
    case ZIP_SOURCE_FREE:
        // The last command libzip sends. Any unfinished partial is removed before the reader and
        // state are freed.
        file->DropOut();
        zip_source_free(file->Reader);
        zip_error_fini(&file->Error);
        delete file;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Claims every command of a writable source, including the write commands handled above.
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
        return file->Fail(ZIP_ER_OPNOTSUPP);
    }
}

}  // namespace

zip_source* NewZuZipFileSource(const QString& FileName, zip_error* Error)
{
    // Start 0 and length -1 make the reader cover the whole file.
    zip_source_t* reader = zip_source_file_create(QFile::encodeName(FileName).constData(), 0, -1, Error);
    if (reader == nullptr)
        return nullptr;
    // Error is set up by zip_error_init next, not by the empty braces here.
    auto* file = new TArchiveFile{FileName, reader, {}, -1, {}};
    zip_error_init(&file->Error);
    zip_source_t* source = zip_source_function_create(&Callback, file, Error);
    // When the function source cannot be made, the reader and the state are freed here. Null is
    // returned with Error set by libzip.
    if (source == nullptr) {
        zip_source_free(reader);
        zip_error_fini(&file->Error);
        delete file;
    }
    return source;
}
