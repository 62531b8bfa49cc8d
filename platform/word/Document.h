#pragma once
// One open document: its file, its content (a QTextDocument shared with its window's editor, plus
// the side data of DocumentContent), its window and the collections Word offers on it.
//
// Documents are shared (DocumentPtr), as automation references are: a reference stays usable as an
// object after the document is closed, but every member of a closed document throws OleError.
#include "platform/word/DocumentContent.h"
#include "platform/word/TextStatistics.h"
#include "platform/word/WordConstants.h"

#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAbstractTextDocumentLayout;
class QTextCursor;
class QTextDocument;

namespace word {

class ReferenceMarks;

class Application;
class Bibliography;
class BuiltInDocumentProperties;
class Comments;
class Notes;
class Revisions;
class Hyperlinks;
class InlineShapes;
class Paragraphs;
class Range;
class Sections;
class Styles;
class Tables;
class TablesOfContents;
class Window;
struct RangeAnchor;

class Document : public QObject, public std::enable_shared_from_this<Document> {
    Q_OBJECT
public:
    ~Document() override;

    // The file's absolute path; "Document1" and so on while the document has never been saved.
    QString fullName();
    // The file name without folder.
    QString name();
    // The folder; empty while the document has never been saved.
    QString path();

    // False once the content or a setting changed since the document was opened or saved.
    bool saved();
    void setSaved(bool saved);

    // Writes the document to fileName in fileFormat (a save format of the built-in formats or of a
    // file converter; omitted: the document's own format, for a new document the native one) and
    // makes that file the document's. Raises documentBeforeSave (saveAsUI false); a handler that
    // cancels stops the save. OleError(CannotSave) when the file cannot be written.
    void saveAs(const QString& fileName, std::optional<int> fileFormat = std::nullopt);
    // Saves under the document's own name; a never-saved document asks its window for a name
    // (documentBeforeSave then says saveAsUI true).
    void save();
    // The user's Save As command: documentBeforeSave with saveAsUI true, then the window asks for a
    // file name. Nothing happens when cancelled or without a window that can ask.
    void saveAsFromUser();
    // The document's file as a save in its own format would write it (its properties stamped as a save
    // stamps them), without writing a file: for a caller that keeps the bytes itself. Nothing else of
    // the document changes. OleError(CannotSave) when it cannot.
    QByteArray savedBytes();
    // Characters the last save left out because its format cannot hold them (control characters in
    // .docx, halves of broken surrogate pairs); 0 after a faithful save.
    int charactersLeftOutOnSave() const { return charactersLeftOut_; }
    // Closes the document and its window. Raises documentBeforeClose; a handler that cancels keeps
    // the document open. saveChanges: a SaveChanges value; PromptToSaveChanges asks the window when
    // the document is not saved (without a window that can ask, changes are not saved).
    void close(int saveChanges = PromptToSaveChanges);
    // Makes the document's window the active one (a visible window only).
    void activate();
    Window* activeWindow();

    // Protects the document for the given type (a ProtectionType); the window then refuses the
    // user's edits. Programmatic edits still pass.
    void protect(int type);
    void unprotect();
    int protectionType();

    void undoClear();
    bool trackRevisions();
    void setTrackRevisions(bool on);

    // [start, end) of the main text; omitted bounds mean the start and the end of the story.
    Range range(std::optional<int> start = std::nullopt, std::optional<int> end = std::nullopt);
    Range content();

    Sections sections();
    Paragraphs paragraphs();
    Styles styles();
    Tables tables();
    TablesOfContents tablesOfContents();
    InlineShapes inlineShapes();
    Hyperlinks hyperlinks();
    BuiltInDocumentProperties builtInDocumentProperties();
    Bibliography bibliography();
    Notes footnotes();
    Notes endnotes();
    Comments comments();
    Revisions revisions();

    // ---- not Word's: for the window and the object model ----
    Application& application() const { return *app_; }
    bool isClosed() const { return closed_; }
    // The main text; the window's editor works on this document.
    QTextDocument* textDocument() const { return content_.text.get(); }
    // The save format the document was read in or last saved in.
    int fileFormat() const { return fileFormat_; }
    // What the file it was read from held that the document could not keep; empty once saved.
    const UnkeptContent& unkeptContent() const { return content_.unkept; }
    // Lets a layout of the main text other than its own draw note and comment references.
    void installReferenceMarks(QAbstractTextDocumentLayout* layout);
    // The label the note or comment reference at that position shows in a layout of the text (notes
    // numbered on each page count on here; Note::label() has their number on the page).
    QString referenceLabel(int position);
    // Tracking on: a deletion of the cursor's selection (or of the character before or after it)
    // that keeps the text as a tracked deletion and moves the cursor past it. Returns false when
    // tracking is off and the caller deletes as usual.
    bool deleteTracked(QTextCursor& cursor, bool backward);

    // ---- for the classes of the object model ----
    // Checks that the document is open and asks the fault injector.
    void enter(const char* operation) const;
    DocumentContent& data() { return content_; }
    // Records a change of side data (the QTextDocument tracks its own changes).
    void markChanged();
    // A range anchor that follows the edits of the main text.
    std::shared_ptr<RangeAnchor> newAnchor(int story, int section, int start, int end);
    // The statistics of the main text, computed again only after a change.
    const TextStatistics& statistics();
    // Edits made between the first beginEditBatch and the matching last endEditBatch are laid out
    // once, at that end, instead of after each one (each edit of a table lays the whole table out
    // again). Ranges still follow every edit. See EditBatch.
    void beginEditBatch();
    void endEditBatch();
    // The sections of the main text, found again only after a change (members that walk every
    // section would otherwise scan a long document once per call). Valid between edits: code that
    // changes the text inside an edit block of its own reads sections before it, or uses
    // SectionSpans(data()).
    const QList<SectionSpan>& sectionSpans();

signals:
    void fullNameChanged();
    // A section's page setup, headers or footers were set (the window lays its pages out again).
    void sectionsChanged();
    void protectionChanged();
    void closing();

private:
    friend class Application;
    friend class Documents;
    friend class Range;
    friend class Selection;
    friend class Window;

    Document(Application& app, DocumentContent content, const QString& fullName, int fileFormat, bool untitled);
    static std::shared_ptr<Document> create(Application& app, DocumentContent content, const QString& fullName,
                                            int fileFormat, bool untitled);

    bool isSaved() const;
    int countedRevision() const;
    QList<QTextDocument*> storyTexts() const;
    void replaceStyle(const StyleDefinition& style);
    void saveInPlace();
    void saveUnderChosenName();
    void writeFile(const QString& fileName, int fileFormat);
    // Stamps the properties as a save does; returns them as they were.
    DocumentProperties stampSave();
    int defaultSaveFormat() const;
    bool raiseBeforeSave(bool& saveAsUI);
    void finishClose();

    void adjustAnchors(int position, int removed, int added);
    void recordInsertion(int position, int added, bool pureInsertion);
    void followWithNextStyle(int position);
    void followRuleWithText(int position);
    void keepLinksToThemselves(int position, int added);

    Application* app_;
    DocumentContent content_;
    QString fullName_;
    int fileFormat_;
    bool untitled_;
    bool readOnly_ = false;
    bool sideChanged_ = false;
    int charactersLeftOut_ = 0;
    int sideRevision_ = 0;  // counts side-data changes, for the statistics cache
    struct CachedStatistics {
        int textRevision = -1;
        int sideRevision = -1;
        TextStatistics statistics;
    } statistics_;
    std::optional<QList<SectionSpan>> sectionSpans_;
    bool closed_ = false;
    int editBatches_ = 0;
    QSizeF batchedPageSize_;  // the page size the layout gets back when the batches end
    std::unique_ptr<Window> window_;
    std::vector<std::weak_ptr<RangeAnchor>> anchors_;
    ReferenceMarks* referenceMarks_ = nullptr;
    bool recording_ = false;  // marking an insertion, which changes the text again
    struct CachedLabels {
        int textRevision = -1;
        int sideRevision = -1;
        QHash<int, QString> labels;
    } labels_;
};

using DocumentPtr = std::shared_ptr<Document>;

}  // namespace word
