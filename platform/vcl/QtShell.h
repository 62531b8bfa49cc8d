#pragma once
// The shell of the running application: the desktop's URL handlers, the file manager over D-Bus, and
// xdg-email for mail.
#include "platform/vcl/Shell.h"

namespace vcl {

class QtShell : public Shell {
public:
    bool open(const QString& target) override;
    bool showInFileManager(const QString& path) override;
    void mailFile(const QString& fileName, const QString& subject) override;
    QString specialFolder(SpecialFolder folder) const override;
};

}  // namespace vcl
