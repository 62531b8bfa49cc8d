/*
 * Checks that the zip archive wrapper keeps the same external attributes on its entries however
 * often the archive is written again. A helper reopens the archive read-only with libzip and
 * reads, for one entry, the system that made it and its attribute word. The test creates the
 * archive, updates it three more times with the same two entries, checks both entries after each
 * commit, and finally reads the archive back through the wrapper.
 */
#include "model/ZuZipArchiveU.h"

#include "common/TestFolder.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// The entry's attributes as the archive stores them: the system that made them and their value.
std::pair<int, quint32> Attributes(const QString& archive, const char* name)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    // A system of -1 means the archive would not open, and 0xff means the entry is missing or its
    // attributes could not be read, so neither failure can match the expected pair.
    if (zip == nullptr)
        return {-1, 0};
    const zip_int64_t index = zip_name_locate(zip, name, 0);
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (index < 0 || zip_file_get_external_attributes(zip, zip_uint64_t(index), 0, &opsys, &attributes) != 0)
        opsys = 0xff;
    // The archive was opened read-only, so it is closed with zip_discard and nothing is written
    // back.
    zip_discard(zip);
    return {opsys, attributes};
}

TEST(ZipEntries, KeepTheArchiveAttributeEveryTimeTheyAreWrittenAgain)
{
    testutil::TestFolder folder;
    const QString archive = folder.file("Backup.zip");
    const QString index = folder.write("index.ini", "[Revisions]\r\n");
    for (int write = 0; write < 4; ++write) {
        // Pass 0 creates the archive and passes 1 to 3 update it, so the attributes are checked
        // after rewrites as well as after the first write.
        TZuZipArchive zip(archive, write == 0 ? TZuZipArchive::TMode::Create : TZuZipArchive::TMode::Update);
        zip.AddFile("Revision_index.ini", index, QDateTime::currentDateTime(), true);
        zip.AddBytes("Readme.txt", "read me", QDateTime::currentDateTime(), true);
        zip.Commit();
        for (const char* entry : {"Revision_index.ini", "Readme.txt"})
            EXPECT_EQ(Attributes(archive, entry), (std::pair<int, quint32>{ZIP_OPSYS_DOS, 32}))
                << entry << " at write " << write;
    }
    TZuZipArchive zip(archive, TZuZipArchive::TMode::Read);
    EXPECT_GE(zip.Find("Revision_index.ini"), 0);
}

}  // namespace
