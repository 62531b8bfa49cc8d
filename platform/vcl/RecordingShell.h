#pragma once
// The shell of tests: records every hand-off and answers with set results; special folders come from
// the defaults (which the test main points at a fresh folder) unless a test sets them.
#include "platform/vcl/Shell.h"

#include <QStringList>

#include <map>
#include <vector>

namespace vcl {

struct ShellCall {
    enum Kind { Open, ShowInFileManager, MailFile };
    Kind kind = Open;
    QString target;   // the path or link
    QString subject;  // mailFile only
};

class RecordingShell : public Shell {
public:
    bool open(const QString& target) override;
    bool showInFileManager(const QString& path) override;
    void mailFile(const QString& fileName, const QString& subject) override;
    QString specialFolder(SpecialFolder folder) const override;

    const std::vector<ShellCall>& calls() const { return calls_; }
    void setResult(bool handedOn) { result_ = handedOn; }
    // A non-empty reason makes mailFile throw it, as when no mail program is installed.
    void setMailFailure(const QString& reason) { mailFailure_ = reason; }
    void setSpecialFolder(SpecialFolder folder, const QString& path) { folders_[folder] = path; }
    void reset();

private:
    std::vector<ShellCall> calls_;
    bool result_ = true;
    QString mailFailure_;
    std::map<SpecialFolder, QString> folders_;
};

}  // namespace vcl
