/*
 * Carries out a word-processor window's commands. Each public method works through the window's
 * Selection and the document's object model, mostly inside run. run wraps the work in one edit
 * block, shows any OleError to the user and emits done. Formatting with a caret and no selection
 * goes instead to the PagedEditor's current character format. Changes kept outside the text's own
 * undo, such as note and comment bodies and the last section's properties, get undo items of their
 * own (BodyStep, LastSectionStep) placed in the main text's undo stack. Section commands work on
 * the section found from the caret's position among the document's section spans.
 */
#include "platform/word/ui/WordCommands.h"

#include "platform/vcl/Ui.h"
#include "platform/word/Document.h"
#include "platform/word/Comments.h"
#include "platform/word/Find.h"
#include "platform/word/ListFormat.h"
#include "platform/word/Notes.h"
#include "platform/word/Revisions.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"
#include "platform/word/Window.h"
#include "platform/word/ui/FindReplaceDialog.h"
#include "platform/word/ui/HeadersFootersDialog.h"
#include "platform/word/ui/PageSetupDialog.h"
#include "platform/word/ui/PagedEditor.h"
#include "platform/word/ui/WordCountDialog.h"

#include <QAbstractUndoItem>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace word::ui {

namespace {

// One step of undo for everything a command changes in the text, however many edits it makes.
class EditStep {
public:
    // The edit block opens on construction and closes in the destructor, so it also closes when
    // the action throws and the stack unwinds.
    explicit EditStep(QTextDocument* text) : cursor_(text) { cursor_.beginEditBlock(); }
    ~EditStep() { cursor_.endEditBlock(); }

private:
    QTextCursor cursor_;
};

// A note's or comment's text is a document of its own, with its own undo: this step in the main
// text's undo stack takes the body's last step back, and forward again.
class BodyStep : public QAbstractUndoItem {
public:
    explicit BodyStep(QTextDocument* body) : body_(body) {}
    // Nothing happens when the body is gone (the QPointer is then null) or has no step in that
    // direction.
    void undo() override
    {
        if (body_ && body_->isUndoAvailable())
            body_->undo();
    }
    void redo() override
    {
        if (body_ && body_->isRedoAvailable())
            body_->redo();
    }

private:
    QPointer<QTextDocument> body_;
};

// The last section's properties are side data, outside the text's own undo; this step in the text's
// undo stack puts them back, and forward again.
class LastSectionStep : public QAbstractUndoItem {
public:
    // Holds the document weakly, so an undo after the document was released or closed changes
    // nothing. before and after are the properties changeSection read around its change.
    LastSectionStep(std::weak_ptr<Document> doc, SectionProperties before, SectionProperties after,
                    WordCommands* commands)
        : doc_(std::move(doc)),
          before_(std::move(before)),
          after_(std::move(after)),
          commands_(commands)
    {}
    void undo() override { apply(before_); }
    void redo() override { apply(after_); }

private:
    void apply(const SectionProperties& properties)
    {
        const DocumentPtr doc = doc_.lock();
        if (!doc || doc->isClosed())
            return;
        // Section indexes here count from 0, so the last section is the span count minus 1, taken
        // from the count at the moment the step is undone or redone.
        Section::store(*doc, int(doc->sectionSpans().size()) - 1, properties);
        // The pages are laid out again once the text has finished its undo.
        if (commands_)
            QTimer::singleShot(0, commands_.data(), &WordCommands::pagesChanged);
    }
    std::weak_ptr<Document> doc_;
    SectionProperties before_, after_;
    QPointer<WordCommands> commands_;
};

// Normal and the headings in their order, then the others by name.
int StyleRank(const QString& name, int builtIn)
{
    // Heading n sits n-1 below StyleHeading1, as setHeading computes it, so the test admits
    // Heading 1 to 9 and ranks them 1 to 9. For example, Heading 3 is StyleHeading1 - 2, so its
    // rank is StyleHeading1 - (StyleHeading1 - 2) + 1 = 3. Every other style gets 100 and comes
    // after them all. The name plays no part here; paragraphStyles orders equal ranks by name.
    if (builtIn == StyleNormal)
        return 0;
    if (builtIn <= StyleHeading1 && builtIn >= StyleHeading9)
        return StyleHeading1 - builtIn + 1;
    Q_UNUSED(name);
    return 100;
}

}  // namespace

WordCommands::WordCommands(word::Window& window, PagedEditor* editor, QObject* parent)
    : QObject(parent),
      window_(window),
      editor_(editor)
{}

bool WordCommands::run(const std::function<void()>& action)
{
    // ran stays true unless an OleError is caught, and done is emitted in both cases, after the
    // edit block has closed. Any other exception passes out of run without done.
    bool ran = true;
    try {
        EditStep step(window_.document()->textDocument());
        action();
    } catch (const word::OleError& e) {
        vcl::GetUi().showError(QString::fromUtf8(e.what()));
        ran = false;
    }
    emit done();
    return ran;
}

Range WordCommands::selectionRange() { return window_.selection().range(); }

// A selection changes its text; a caret changes what is typed next, as the editor keeps it: a second
// toggle at the same caret switches back what the first switched.
void WordCommands::toggle(bool (*get)(const Range&), void (*set)(Range&, bool), bool (*has)(const QTextCharFormat&),
                          void (*give)(QTextCharFormat&, bool))
{
    run([&] {
        Range range = selectionRange();
        // With a selection, the new state is the opposite of what get reads from the range. With a
        // caret, it is the opposite of what the editor's current character format has, merged into
        // that format so only what is typed next changes.
        if (range.start() != range.end()) {
            set(range, !get(range));
            return;
        }
        QTextCharFormat f;
        give(f, !has(editor_->textCursor().charFormat()));
        editor_->mergeCurrentCharFormat(f);
    });
}

void WordCommands::toggleBold()
{
    toggle([](const Range& r) { return r.font().bold(); }, [](Range& r, bool on) { r.font().setBold(on); },
           [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; },
           [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void WordCommands::toggleItalic()
{
    toggle([](const Range& r) { return r.font().italic(); }, [](Range& r, bool on) { r.font().setItalic(on); },
           [](const QTextCharFormat& f) { return f.fontItalic(); },
           [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void WordCommands::toggleUnderline()
{
    toggle([](const Range& r) { return r.font().underline(); }, [](Range& r, bool on) { r.font().setUnderline(on); },
           [](const QTextCharFormat& f) { return f.fontUnderline(); },
           [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

void WordCommands::setFontName(const QString& name)
{
    run([&] {
        Range range = selectionRange();
        if (range.start() != range.end()) {
            range.font().setName(name);
            return;
        }
        QTextCharFormat f;
        f.setFontFamilies({name});
        editor_->mergeCurrentCharFormat(f);
    });
}

void WordCommands::setFontSize(double points)
{
    // A size of zero or less returns before run, so no undo step is made and done is not emitted.
    if (points <= 0)
        return;
    run([&] {
        Range range = selectionRange();
        if (range.start() != range.end()) {
            range.font().setSize(points);
            return;
        }
        QTextCharFormat f;
        f.setFontPointSize(points);
        editor_->mergeCurrentCharFormat(f);
    });
}

void WordCommands::setStyle(const QString& name)
{
    run([&] { selectionRange().setStyle(name); });
    forgetCaretLook();
}

void WordCommands::setHeading(int level)
{
    // Level 1 maps to StyleHeading1 and each further level to one below it: level 3 gives
    // StyleHeading1 - 2.
    run([&] { selectionRange().setStyle(StyleHeading1 - (level - 1)); });
    forgetCaretLook();
}

// A look chosen at the caret before a style was is the old style's: typing takes the new one's.
void WordCommands::forgetCaretLook()
{
    QTextCursor caret = editor_->textCursor();
    if (caret.hasSelection())
        return;
    // Setting the cursor to the position it already has gives a cursor with no pending character
    // format, and handing it to the editor replaces the cursor that held one. With a selection the
    // cursor is left alone.
    caret.setPosition(caret.position());
    editor_->setTextCursor(caret);
}

void WordCommands::setAlignment(int alignment)
{
    run([&] { selectionRange().paragraphFormat().setAlignment(alignment); });
}

// The break ends its paragraph, so that what follows starts the next page in a paragraph of its own.
void WordCommands::insertPageBreak()
{
    run([&] {
        Range range = selectionRange();
        range.insertBreak(PageBreak);
        // A new paragraph follows the break, and the caret goes to the end of the range so typing
        // continues past both.
        range.insertParagraphAfter();
        window_.selection().setRange(range.end(), range.end());
    });
}

void WordCommands::insertSectionBreak(int type)
{
    run([&] {
        Range range = selectionRange();
        range.insertBreak(type);
        window_.selection().setRange(range.end(), range.end());
    });
    // Emitted after run whether or not the break was inserted.
    emit pagesChanged();
}

void WordCommands::insertTable(int rows, int columns)
{
    run([&] { window_.document()->tables().add(selectionRange(), rows, columns); });
}

void WordCommands::insertPicture()
{
    vcl::FileDialog dialog;
    dialog.title = tr("Insert Picture");
    dialog.filter = tr("Pictures|*.png;*.jpg;*.jpeg;*.gif;*.bmp|All Files|*");
    // A cancelled file dialog returns before run, so nothing enters the undo stack.
    if (!vcl::GetUi().openFileDialog(dialog))
        return;
    run([&] { window_.document()->inlineShapes().addPicture(dialog.fileName, selectionRange()); });
}

void WordCommands::insertHyperlink()
{
    QString address = QStringLiteral("https://");
    if (!vcl::GetUi().inputQuery(tr("Insert Hyperlink"), tr("Address:"), address) || address.trimmed().isEmpty())
        return;
    run([&] { window_.document()->hyperlinks().add(selectionRange(), address.trimmed()); });
}

void WordCommands::toggleBullets()
{
    run([&] { selectionRange().listFormat().applyBulletDefault(); });
}

void WordCommands::toggleNumbering()
{
    run([&] { selectionRange().listFormat().applyNumberDefault(); });
}

void WordCommands::insertNote(bool footnote)
{
    // id stays 0 when run fails, so objectAdded fires only for a note that was made.
    int id = 0;
    run([&] {
        Range at = selectionRange();
        // The note goes at the end of the selection, and the caret moves there too.
        at.collapse(CollapseEnd);
        const DocumentPtr doc = window_.document();
        Note note = footnote ? doc->footnotes().add(at) : doc->endnotes().add(at);
        window_.selection().setRange(at.end(), at.end());
        id = note.id();
    });
    if (id != 0)
        emit objectAdded(id);
}

void WordCommands::addComment()
{
    int id = 0;
    run([&] { id = window_.document()->comments().add(selectionRange()).id(); });
    if (id != 0)
        emit objectAdded(id);
}

void WordCommands::deleteComment()
{
    bool found = false;
    const bool ran = run([&] {
        const int caret = window_.selection().start();
        Comments comments = window_.document()->comments();
        // Object-model collections count from 1. The loop stops at the first comment whose span
        // holds the caret and removes only that one. The span runs from the start of its scope to
        // the end of its reference, both ends included.
        for (int i = 1; i <= comments.count() && !found; ++i) {
            Comment comment = comments.item(i);
            found = caret >= comment.scope().start() && caret <= comment.reference().end();
            if (found)
                comment.remove();
        }
    });
    // nothingToDo is held back when run failed, because the error was already shown.
    if (ran && !found)
        emit nothingToDo(tr("There is no comment at the insertion point."));
}

void WordCommands::setTrackChanges(bool on)
{
    run([&] { window_.document()->setTrackRevisions(on); });
}

void WordCommands::settleChange(bool accept)
{
    bool found = false;
    const bool ran = run([&] {
        const int caret = window_.selection().start();
        Revisions revisions = window_.document()->revisions();
        for (int i = 1; i <= revisions.count() && !found; ++i) {
            RevisionItem revision = revisions.item(i);
            const Range range = revision.range();
            // Both ends are included, so a caret just after a change still settles it. Only the
            // first match is settled.
            found = caret >= range.start() && caret <= range.end();
            if (found)
                accept ? revision.accept() : revision.reject();
        }
    });
    if (ran && !found)
        emit nothingToDo(tr("There is no tracked change at the insertion point."));
}

void WordCommands::settleAll(bool accept)
{
    run([&] {
        Revisions revisions = window_.document()->revisions();
        accept ? revisions.acceptAll() : revisions.rejectAll();
    });
}

QStringList WordCommands::paragraphStyles()
{
    struct Entry {
        int rank;
        QString name;
    };
    QList<Entry> entries;
    // An error while reading shows a message and keeps the styles read so far, which are still
    // sorted and returned.
    try {
        Styles styles = window_.document()->styles();
        const int count = styles.count();
        for (int i = 1; i <= count; ++i) {
            Style style = styles.item(i);
            if (style.type() == int(StyleType::Paragraph))
                entries.append({StyleRank(style.nameLocal(), style.builtIn()), style.nameLocal()});
        }
    } catch (const word::OleError& e) {
        vcl::GetUi().showError(QString::fromUtf8(e.what()));
    }
    // Sorted by rank, then by locale-aware name within a rank. stable_sort keeps the read order
    // for names that compare equal.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.name.localeAwareCompare(b.name) < 0;
    });
    QStringList names;
    for (const Entry& e : entries)
        names.append(e.name);
    return names;
}

int WordCommands::currentSection()
{
    const int caret = window_.selection().start();
    const QList<SectionSpan>& spans = window_.document()->sectionSpans();
    // Each span's end is exclusive for the caret: with ends 10 and 25, a caret at 9 is in section
    // 1 and at 10 in section 2. A caret at or past the last end gets the last section, and with no
    // spans the result is 0.
    for (int i = 0; i < spans.size(); ++i)
        if (caret < spans[i].end)
            return i + 1;
    return int(spans.size());
}

Section WordCommands::section() { return window_.document()->sections().item(currentSection()); }

void WordCommands::changeSection(const std::function<void(Section&)>& change)
{
    const DocumentPtr doc = window_.document();
    const int index = currentSection();
    // Properties are read with a 0-based index, one below the 1-based section number, before and
    // after the change. A LastSectionStep is appended to the text's undo stack only for the last
    // section and only when its properties differ, after run has closed its edit block.
    // pagesChanged is emitted in every case.
    const bool last = index == int(doc->sectionSpans().size());
    const SectionProperties before = Section::propertiesOf(*doc, index - 1);
    run([&] {
        Section s = doc->sections().item(index);
        change(s);
    });
    const SectionProperties after = Section::propertiesOf(*doc, index - 1);
    if (last && after != before)
        doc->textDocument()->appendUndoItem(new LastSectionStep(doc, before, after, this));
    emit pagesChanged();
}

bool WordCommands::findNext(const FindOptions& options)
{
    bool found = false;
    run([&] { found = window_.selection().find().execute(options); });
    return found;
}

bool WordCommands::replace(const FindOptions& options, const QString& replacement)
{
    run([&] {
        Selection selection = window_.selection();
        const QString selected = selection.text();
        const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // The whole selection is compared with findText, case-sensitively only with matchCase, so
        // the replacement is made only when the selection is exactly a hit. The caret then goes
        // after the replacement, so findNext, a separate run, searches on from there.
        if (!selected.isEmpty() && selected.compare(options.findText, cs) == 0) {
            Range hit = selection.range();
            hit.setText(replacement);
            selection.setRange(hit.end(), hit.end());
        }
    });
    return findNext(options);
}

int WordCommands::replaceAll(const FindOptions& options, const QString& replacement)
{
    int count = 0;
    run([&] {
        const DocumentPtr doc = window_.document();
        // The total adds the main text's count to the counts in every footnote, endnote and
        // comment body. For example, 3 in the main text and 2 in one footnote give 5, with one
        // BodyStep for that footnote. A body with no replacement adds no undo item, and
        // markChanged is called only when some body changed.
        count = doc->content().find().replaceAll(options, replacement);
        // As Word's Replace All, the notes and comments too, undone with the main text.
        int inBodies = 0;
        const auto replaceIn = [&](QTextDocument* body) {
            const int replaced = ReplaceAllInBody(*body, options, replacement);
            if (replaced > 0)
                doc->textDocument()->appendUndoItem(new BodyStep(body));
            inBodies += replaced;
        };
        for (Notes notes : {doc->footnotes(), doc->endnotes()})
            for (int i = 1; i <= notes.count(); ++i)
                replaceIn(notes.item(i).body());
        Comments comments = doc->comments();
        for (int i = 1; i <= comments.count(); ++i)
            replaceIn(comments.item(i).body());
        if (inBodies > 0)
            doc->markChanged();
        count += inBodies;
    });
    return count;
}

void WordCommands::pageSetup()
{
    const PageSetup shown = section().pageSetup();
    PageSetupDialog dialog(shown, currentSection(), editor_);
    // Margins that leave the text no room are refused, and the dialog comes back as the user left it.
    while (vcl::GetUi().execModal(dialog) == vcl::mrOk) {
        if (const QString problem = dialog.problem(); !problem.isEmpty()) {
            vcl::GetUi().showError(problem);
            continue;
        }
        if (dialog.result() != shown)
            changeSection([&](Section& s) { s.setPageSetup(dialog.result()); });
        return;
    }
}

void WordCommands::headersFooters()
{
    Section s = section();
    auto texts = [](HeadersFooters list) {
        return MarginTexts{list.item(HeaderFooterPrimary).textWithFieldCodes(),
                           list.item(HeaderFooterFirstPage).textWithFieldCodes(),
                           list.item(HeaderFooterEvenPages).textWithFieldCodes()};
    };
    const MarginTexts headers = texts(s.headers()), footers = texts(s.footers());
    HeadersFootersDialog dialog(headers, footers, currentSection(), editor_);
    // Cancel, or headers and footers both unchanged, returns before changeSection, so there is no
    // undo step and no pagesChanged.
    if (vcl::GetUi().execModal(dialog) != vcl::mrOk || (dialog.headers() == headers && dialog.footers() == footers))
        return;
    // Only a text the writer changed is put in again: the others keep their formatting.
    changeSection([&](Section& changed) {
        auto store = [](HeadersFooters list, const MarginTexts& now, const MarginTexts& was) {
            // Pairs each MarginTexts member with its header-footer index, so one loop compares and
            // stores the primary, first-page and even-page texts.
            const std::pair<QString MarginTexts::*, int> kinds[] = {{&MarginTexts::primary, HeaderFooterPrimary},
                                                                    {&MarginTexts::firstPage, HeaderFooterFirstPage},
                                                                    {&MarginTexts::evenPages, HeaderFooterEvenPages}};
            for (const auto& [member, index] : kinds)
                if (now.*member != was.*member)
                    list.item(index).setTextWithFieldCodes(now.*member);
        };
        store(changed.headers(), dialog.headers(), headers);
        store(changed.footers(), dialog.footers(), footers);
    });
}

void WordCommands::findReplace(bool replacing)
{
    FindReplaceDialog dialog(*this, replacing, editor_);
    vcl::GetUi().execModal(dialog);
}

void WordCommands::wordCount()
{
    TextStatistics statistics;
    // When the statistics cannot be read, the error is shown and the dialog still opens with a
    // default-constructed TextStatistics.
    run([&] { statistics = window_.document()->statistics(); });
    WordCountDialog dialog(statistics, editor_);
    vcl::GetUi().execModal(dialog);
}

}  // namespace word::ui
