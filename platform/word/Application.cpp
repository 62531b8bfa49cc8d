/*
 * Keeps the open documents, each with its Window, tracks which window is active, and raises the
 * events as Qt signals. Every public operation calls enter first, so the fault injector can make
 * it throw. Windows take turns through activationOrder_: when the active one leaves, the most
 * recently active other visible window of an open document takes over. If there is none, nothing
 * is active and documentChange is raised.
 */
#include "platform/word/Application.h"

#include "platform/word/CommentContent.h"

#include "platform/word/Document.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"
#include "platform/word/WindowFactory.h"

#include <QLocale>

namespace word {

double VersionNumber(const QString& version)
{
    bool ok = false;
    // QLocale::c reads "." as the decimal point in any user locale, so " 14.0 " gives 14 while
    // "14,0" fails and gives -1.
    const double value = QLocale::c().toDouble(version.trimmed(), &ok);
    return ok ? value : -1;
}

Application::Application(QObject* parent) : QObject(parent) {}

Application::~Application()
{
    // No events on the way out: their receivers may be gone already.
    blockSignals(true);
    // The loop walks a copy, so documents_ may change during finishClose without disturbing it.
    const QList<DocumentPtr> open = documents_;
    for (const DocumentPtr& doc : open) {
        doc->blockSignals(true);
        doc->finishClose();
    }
}

void Application::enter(const char* operation) { faults_.check(QString::fromLatin1(operation)); }

QString Application::version()
{
    enter("Application.version");
    return version_;
}

void Application::setVersion(const QString& version) { version_ = version; }

QString Application::build()
{
    enter("Application.build");
    // Any text set as the version gets ".0" appended, even one that is not a number: "14.0" gives
    // "14.0.0".
    return version_ + QStringLiteral(".0");
}

Documents Application::documents()
{
    enter("Application.documents");
    return Documents(*this);
}

DocumentPtr Application::activeDocument()
{
    enter("Application.activeDocument");
    // Without an active window there is no document to give, even when invisible documents are
    // open.
    if (!activeWindow_)
        throw OleError(OleError::NoDocument,
                       QStringLiteral("This command is not available because no document is open."));
    return activeWindow_->doc_->shared_from_this();
}

Selection Application::selection()
{
    enter("Application.selection");
    if (!activeWindow_)
        throw OleError(OleError::NoDocument,
                       QStringLiteral("This command is not available because no document is open."));
    return Selection(*activeWindow_);
}

Window* Application::activeWindow() const { return activeWindow_; }

QList<Window*> Application::windows() const
{
    QList<Window*> list;
    // The order is that of documents_, not the activation order.
    for (const DocumentPtr& doc : documents_)
        list.append(doc->window_.get());
    return list;
}

FileConverters Application::fileConverters()
{
    enter("Application.fileConverters");
    return FileConverters(*this);
}

bool Application::screenUpdating()
{
    enter("Application.screenUpdating");
    return screenUpdating_;
}

void Application::setScreenUpdating(bool on)
{
    enter("Application.setScreenUpdating");
    if (screenUpdating_ == on)
        return;
    screenUpdating_ = on;
    emit screenUpdatingChanged(on);
}

bool Application::showWindowsInTaskbar()
{
    enter("Application.showWindowsInTaskbar");
    return showWindowsInTaskbar_;
}

void Application::setShowWindowsInTaskbar(bool on)
{
    enter("Application.setShowWindowsInTaskbar");
    showWindowsInTaskbar_ = on;
}

void Application::organizerCopy(const QString& source, const QString& destination, const QString& name, int object)
{
    enter("Application.organizerCopy");
    // Any object number other than 0 is refused before either file is touched.
    if (object != 0)
        throw OleError(OleError::BadParameter, QStringLiteral("Only styles can be copied."));
    auto openDoc = [this](const QString& path) -> Document* {
        const QString full = DocumentPath(path);
        // An open document matches either by the path made full by DocumentPath or by the text as
        // given.
        for (const DocumentPtr& doc : documents_)
            if (doc->fullName_ == full || doc->fullName_ == path)
                return doc.get();
        return nullptr;
    };
    Document* from = openDoc(source);
    DocumentContent fromFile;
    // Only a source that is not open is read from disk; an open one gives its in-memory styles,
    // unsaved changes included.
    if (!from)
        fromFile = ReadDocumentFile(source);
    const QList<StyleDefinition>& styles = from ? from->content_.styles : fromFile.styles;
    const StyleDefinition* style = FindStyle(styles, name);
    if (!style)
        throw OleError(OleError::BadIndex, QStringLiteral("The style %1 does not exist.").arg(name));
    // The style is copied so it no longer points into the source's list, which replaceStyle may
    // change when source and destination are the same document.
    const StyleDefinition copy = *style;

    if (Document* to = openDoc(destination)) {
        // An open destination is changed in memory only and is not saved.
        to->replaceStyle(copy);
        return;
    }
    const FileCodec* codec = nullptr;
    DocumentContent target = ReadDocumentFile(destination, &codec);
    ReplaceStyle(target, copy);
    // The file is written back in the first save format of the codec that read it, or -1 when that
    // codec lists none.
    WriteDocumentFile(target, destination, codec->saveFormats().value(0, -1));
}

bool Application::quit(int saveChanges)
{
    enter("Application.quit");
    const QList<DocumentPtr> open = documents_;
    for (const DocumentPtr& doc : open) {
        // Documents already closed are skipped. The first close that leaves its document open
        // stops quit before quitting() is raised.
        if (doc->closed_)
            continue;
        doc->close(saveChanges);
        if (!doc->closed_)
            return false;
    }
    emit quitting();
    return true;
}

void Application::setWindowFactory(WindowFactory* factory) { windowFactory_ = factory; }

DocumentPtr Application::addDocument(std::shared_ptr<Document> doc, bool visible)
{
    documents_.append(doc);
    // Every document gets a Window, even an invisible one; only a visible document's window is
    // shown and made active.
    doc->window_.reset(new Window(*doc, false));
    if (visible) {
        doc->window_->applyVisible(true);
        doc->window_->makeActive();
    }
    return doc;
}

void Application::removeDocument(Document* doc)
{
    // The window hands activeness on before it goes, so activeWindow_ never points at a removed
    // window.
    leaveWindow(doc->window_.get());
    activationOrder_.removeAll(doc->window_.get());
    for (qsizetype i = 0; i < documents_.size(); ++i)
        if (documents_[i].get() == doc) {
            documents_.removeAt(i);
            break;
        }
}

void Application::setActiveWindow(Window* window)
{
    // Activating the window that is already active raises no events.
    if (window == activeWindow_)
        return;
    activeWindow_ = window;
    // Moving the window to the end keeps each window in activationOrder_ once, most recent last.
    activationOrder_.removeAll(window);
    activationOrder_.append(window);
    // The window shows itself active, with its add-ins' panes, before listeners hear of it.
    if (window->view_)
        window->view_->activateWindow();
    emit windowActivate(window->doc_->shared_from_this(), window);
    emit documentChange();
}

void Application::leaveWindow(Window* window)
{
    if (window != activeWindow_)
        return;
    activeWindow_ = nullptr;
    // Walks back from the most recent window. With order A, B, C and C leaving, B takes over if it
    // is visible and its document is open, else A.
    for (auto it = activationOrder_.crbegin(); it != activationOrder_.crend(); ++it)
        if (*it != window && (*it)->visible_ && !(*it)->doc_->closed_) {
            setActiveWindow(*it);
            return;
        }
    // With no candidate, documentChange is raised here, since setActiveWindow, which otherwise
    // raises it, was not called.
    emit documentChange();
}

// Numbers run on from 1 and are never reused: Document1, Document2, and so on.
QString Application::nextUntitledName() { return QStringLiteral("Document%1").arg(++untitledCount_); }

QString Application::userName()
{
    // The name is looked up only while userName_ is empty; an unset USER gives "Author".
    if (userName_.isEmpty())
        userName_ = qEnvironmentVariable("USER", QStringLiteral("Author"));
    return userName_;
}

void Application::setUserName(const QString& name) { userName_ = name; }

QString Application::userInitials()
{
    // The initials come from the rule comments use, applied to a body with only the author filled
    // in.
    return CommentInitials(CommentBody{0, userName(), QString(), QDateTime(), nullptr});
}

}  // namespace word
