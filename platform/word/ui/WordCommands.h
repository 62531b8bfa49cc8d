#pragma once
// What the formatting bar, the keys and the dialogs of a word-processor window do. Every command acts
// on the window's selection through the object model (Selection, Range, Sections, Styles, Find), so
// the add-in's events fire for the user's edits as for its own, and every command is one step of
// undo. An automation error is shown to the user.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTextCharFormat;

namespace word {
class Range;
class Section;
class Window;
struct FindOptions;
}  // namespace word

namespace word::ui {

class PagedEditor;

class WordCommands : public QObject {
    Q_OBJECT
public:
    WordCommands(word::Window& window, PagedEditor* editor, QObject* parent = nullptr);

    // Runs an action on the model as one step of undo; false when it failed (the user was told).
    bool run(const std::function<void()>& action);

    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setStyle(const QString& name);
    void setHeading(int level);        // 1..9
    void setAlignment(int alignment);  // a ParagraphAlignment
    void insertPageBreak();
    void insertSectionBreak(int type);  // a BreakType
    void insertTable(int rows, int columns);
    void insertPicture();
    void insertHyperlink();
    void toggleBullets();
    void toggleNumbering();
    // A note at the end of the selection, with an empty text the user writes next.
    void insertNote(bool footnote);
    // Review.
    void addComment();
    // The comment whose text or reference holds the caret.
    void deleteComment();
    void setTrackChanges(bool on);
    // The tracked change at the caret, or every one.
    void settleChange(bool accept);
    void settleAll(bool accept);

    // Paragraph styles of the document: Normal and Heading 1..9 first, then the others by name.
    QStringList paragraphStyles();
    // The section (from 1) that holds the caret.
    int currentSection();

    // Searches from the selection; a hit becomes the selection.
    bool findNext(const FindOptions& options);
    // Replaces the selection when it is a hit, then finds the next one.
    bool replace(const FindOptions& options, const QString& replacement);
    // Replaces every hit in the main text; the number replaced.
    int replaceAll(const FindOptions& options, const QString& replacement);

    // The dialogs.
    void pageSetup();
    void headersFooters();
    void findReplace(bool replacing);
    void wordCount();

signals:
    // A command ran (whether or not it changed anything).
    void done();
    // The page setup or the headers and footers changed: the pages must be laid out again.
    void pagesChanged();
    // A note or comment was added: the user writes its text next.
    void objectAdded(int id);
    // A command found nothing to act on; the message says so, for the status bar.
    void nothingToDo(const QString& message);

private:
    Range selectionRange();
    void forgetCaretLook();
    void toggle(bool (*get)(const Range&), void (*set)(Range&, bool), bool (*has)(const QTextCharFormat&),
                void (*give)(QTextCharFormat&, bool));
    Section section();
    // Changes the caret's section as one step of undo, the last section's side data included.
    void changeSection(const std::function<void(Section&)>& change);

    word::Window& window_;
    PagedEditor* editor_;
};

}  // namespace word::ui
