// A project file the user may not read is refused with that reason, in the add-in and when the word
// processor is asked to open it, never taken for one in use or for a file of an unknown format.
#include "ReliabilityFixture.h"

#include "common/WordHostDouble.h"
#include "platform/word/Documents.h"
#include "platform/word/OleError.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Runs as a user without rights to others' files (root reads every file whatever its mode).
class AsAnotherUser {
public:
    AsAnotherUser() : was_(::geteuid())
    {
        if (was_ == 0 && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            ADD_FAILURE() << "cannot run as another user";
    }
    ~AsAnotherUser()
    {
        if (was_ == 0 && (::seteuid(0) != 0 || ::setegid(0) != 0))
            std::abort();  // the rest of the tests would run with the wrong rights
    }
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;

private:
    uid_t was_;
};

class UnreadableFile : public testutil::Reliability {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Reliability::SetUp());
        project.reset();
        db.Close();
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
        // Its folders may be entered by anyone, as a writer's folders are: only the file is closed.
        for (QDir dir = QFileInfo(file).absoluteDir(); !dir.isRoot(); dir.cdUp()) {
            const QFileDevice::Permissions rights = QFileInfo(dir.path()).permissions();
            if (!rights.testFlag(QFileDevice::ExeOther)) {
                ASSERT_TRUE(QFile::setPermissions(dir.path(), rights | QFileDevice::ExeOther));
            }
        }
    }
    void TearDown() override
    {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Reliability::TearDown();
    }
    static void ExpectPermissionNamed(const QString& message)
    {
        EXPECT_TRUE(message.contains("Permission denied")) << message.toStdString();
        EXPECT_FALSE(message.contains("another program")) << message.toStdString();
        EXPECT_FALSE(message.contains("not in a format")) << message.toStdString();
    }
};

TEST_F(UnreadableFile, TheProjectIsRefusedWithTheRealCause)
{
    QString message;
    {
        AsAnotherUser other;
        try {
            db.Open(file, false);
            ADD_FAILURE() << "opened";
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
    }
    ExpectPermissionNamed(message);
    EXPECT_TRUE(message.contains(file));
}

TEST_F(UnreadableFile, TheWordProcessorNamesTheRealCause)
{
    testutil::WordHostDouble host;
    QString message;
    {
        AsAnotherUser other;
        try {
            host.app.documents().open(file);
            ADD_FAILURE() << "opened";
        } catch (const word::OleError& e) {
            message = QString::fromUtf8(e.what());
        }
    }
    ExpectPermissionNamed(message);
}

}  // namespace
