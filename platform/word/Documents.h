#pragma once
// The open documents of an application, counted from 1.
#include <QString>

#include <memory>
#include <optional>

namespace word {

struct DocumentContent;

class Application;
class Document;
using DocumentPtr = std::shared_ptr<Document>;

// What Documents::open takes besides the file name; the other arguments Word has (passwords,
// revert, format, encoding) do not exist here.
struct OpenOptions {
    bool confirmConversions = false;  // nothing to confirm here: conversions never ask
    bool readOnly = false;            // saving a read-only document under its own name fails
    bool addToRecentFiles = false;    // there is no recent-files list: accepted and ignored
    bool visible = true;
};

class Documents {
public:
    explicit Documents(Application& app) : app_(&app) {}

    int count();
    // 1 to count(); OleError(BadIndex) otherwise.
    DocumentPtr item(int index);

    // A blank document. documentType 0 is the only kind (a document); visible gives it a window
    // that becomes the active one.
    DocumentPtr add(bool visible = true, int documentType = 0);
    // Opens the file (recognised by its content). A file that is already open is not read again:
    // its document is returned. OleError(CannotOpen) when the file is missing or unreadable; the
    // other open documents are left untouched.
    DocumentPtr open(const QString& fileName, const OpenOptions& options = {});

private:
    Application* app_;
};

}  // namespace word
