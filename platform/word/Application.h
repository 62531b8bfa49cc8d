#pragma once
// The word processor's application object: its documents and windows, the active one, the version,
// file converters, global settings and the events.
//
//     word::Application app;                        // tests make their own; the executable one
//     app.setVersion("12.0");                       // any text, also one that does not parse
//     word::DocumentPtr doc = app.documents().add();        // visible: gets a window, becomes active
//     doc->content().insertAfter("Hello");
//     doc->saveAs(path, word::FormatXmlDocument);
//     app.faults().failNext("Document.saveAs");     // the next saveAs throws OleError
//
// Events are Qt signals, delivered synchronously (connect with Qt::DirectConnection); handlers
// change the cancel flags they are given. They are raised by programmatic calls and by what the
// user does in a window alike.
#include "platform/word/Documents.h"
#include "platform/word/FaultInjector.h"
#include "platform/word/FileConverters.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace word {

class Document;
class Selection;
class Window;
class WindowFactory;
using DocumentPtr = std::shared_ptr<Document>;

// A version text read as a number with "." as the decimal point ("14.0" gives 14); -1 when the text
// is not a number.
double VersionNumber(const QString& version);

class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(QObject* parent = nullptr);
    // Closes every open document without saving and without events.
    ~Application() override;

    // "14.0" unless set; Version is read by callers as a number, but any text may be set.
    QString version();
    void setVersion(const QString& version);
    // The version with a build number: "14.0.0".
    QString build();
    // The name and initials tracked changes and comments are signed with; the login name by default.
    QString userName();
    void setUserName(const QString& name);
    QString userInitials();

    Documents documents();
    // The document of the active window; OleError(NoDocument) when there is none.
    DocumentPtr activeDocument();
    // The active window's selection; OleError(NoDocument) without a document.
    Selection selection();
    // The active window, or nullptr; windows of invisible documents are never active.
    Window* activeWindow() const;
    // The windows of the open documents, in the order the documents were opened.
    QList<Window*> windows() const;

    FileConverters fileConverters();

    bool screenUpdating();
    void setScreenUpdating(bool on);
    bool showWindowsInTaskbar();
    void setShowWindowsInTaskbar(bool on);

    // Copies a style (object 0) from one file to another; either may be an open document, named by
    // its full name. A closed destination file is rewritten in its own format.
    void organizerCopy(const QString& source, const QString& destination, const QString& name, int object);

    // Closes every document (saveChanges as for Document::close) and raises quit(); false when a
    // document's close was cancelled, in which case nothing more is closed and quit() is not raised.
    bool quit(int saveChanges = -2 /* PromptToSaveChanges */);

    FaultInjector& faults() { return faults_; }

    // The user interface registers here; without a factory windows have no widget (tests, hidden use).
    void setWindowFactory(WindowFactory* factory);
    WindowFactory* windowFactory() const { return windowFactory_; }

signals:
    void documentBeforeClose(const word::DocumentPtr& doc, bool& cancel);
    void documentBeforeSave(const word::DocumentPtr& doc, bool& saveAsUI, bool& cancel);
    void documentOpen(const word::DocumentPtr& doc);
    void quitting();
    void windowActivate(const word::DocumentPtr& doc, word::Window* window);
    void windowSelectionChange(word::Window* window);
    void documentChange();
    // Not a Word event: lets windows follow the screen-updating switch.
    void screenUpdatingChanged(bool on);

private:
    friend class Document;
    friend class Documents;
    friend class FileConverters;
    friend class Window;

    // Called by every member of the object model before it acts.
    void enter(const char* operation);

    DocumentPtr addDocument(std::shared_ptr<Document> doc, bool visible);
    void removeDocument(Document* doc);
    void setActiveWindow(Window* window);
    // The window goes away or is hidden: the most recently active other visible window takes over.
    void leaveWindow(Window* window);
    QString nextUntitledName();

    QString version_ = QStringLiteral("14.0");
    QString userName_;
    bool screenUpdating_ = true;
    bool showWindowsInTaskbar_ = true;
    QList<DocumentPtr> documents_;
    QList<Window*> activationOrder_;  // most recently active last
    Window* activeWindow_ = nullptr;
    int untitledCount_ = 0;
    FaultInjector faults_;
    WindowFactory* windowFactory_ = nullptr;
};

}  // namespace word
