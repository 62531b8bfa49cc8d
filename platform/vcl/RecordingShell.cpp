/*
 * Stands in for the shell in tests: each call is appended to calls_ with its arguments and
 * answered from state the test set. reset restores an empty record, a true result, no mail failure
 * and the default folders.
 */
#include "platform/vcl/RecordingShell.h"

#include "platform/vcl/Exception.h"

#include <QDir>

namespace vcl {

bool RecordingShell::open(const QString& target)
{
    calls_.push_back({ShellCall::Open, target, {}});
    return result_;
}

bool RecordingShell::showInFileManager(const QString& path)
{
    calls_.push_back({ShellCall::ShowInFileManager, path, {}});
    return result_;
}

void RecordingShell::mailFile(const QString& fileName, const QString& subject)
{
    calls_.push_back({ShellCall::MailFile, fileName, subject});
    // The call is recorded before the throw, so a test also sees attempts that failed.
    if (!mailFailure_.isEmpty())
        throw Exception(mailFailure_);
}

QString RecordingShell::specialFolder(SpecialFolder folder) const
{
    const auto it = folders_.find(folder);
    if (it != folders_.end())
        return it->second;
    // Tests never read the build tree's shared folder unless they set it.
    if (folder == sfCommonAppData)
        return QDir::tempPath() + QStringLiteral("/share");
    return DefaultSpecialFolder(folder);
}

void RecordingShell::reset()
{
    calls_.clear();
    result_ = true;
    mailFailure_.clear();
    folders_.clear();
}

}  // namespace vcl
