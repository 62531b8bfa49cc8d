#pragma once
// The shell: handing paths, documents and links (web, mailto) to the desktop, showing a file in the
// file manager, mailing a file, and the special folders. Code calls GetShell(); tests install a
// RecordingShell so that nothing leaves the process.
#include <QString>

namespace vcl {

// The special folders keep the numbers stored code knows them by.
enum SpecialFolder : int { sfDocuments = 5, sfDesktop = 16, sfAppData = 26, sfCommonAppData = 35 };

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a path, a document or a link (http, mailto, ...) with the desktop's handler; true when handed on.
    virtual bool open(const QString& target) = 0;
    // Shows the file manager with the file selected (or the folder opened); true when handed on.
    virtual bool showInFileManager(const QString& path) = 0;
    // Starts a mail in the user's mail program with the file attached and the subject filled in; the
    // user completes and sends it. Throws vcl::Exception with the reason when no mail program takes it.
    virtual void mailFile(const QString& fileName, const QString& subject) = 0;
    // The folder without a trailing separator, or an empty text when there is none.
    virtual QString specialFolder(SpecialFolder folder) const = 0;
};

// The folders of the running application: application data = the generic data location, documents and
// desktop = the user's, the shared (all-users) folder = the share/ folder installed beside the
// executable's folder (<prefix>/bin/tamblor -> <prefix>/share).
QString DefaultSpecialFolder(SpecialFolder folder);

Shell& GetShell();
// Installs shell for every later GetShell(); nullptr goes back to the desktop's. The caller keeps ownership.
void SetShell(Shell* shell);

}  // namespace vcl
