/*
 * Shows a document's footnotes, endnotes and comments in three tabs, each item a clickable heading
 * over an editor that works directly on the note's or comment's own text document. refresh gathers
 * the items, compares them with those shown by id, heading and text document, and rebuilds every
 * row only when they differ. editorOf relies on shown_ and editors_ holding one entry per item in
 * the same order, which rebuild keeps.
 */
#include "platform/word/ui/ReviewPane.h"

#include "platform/word/CommentContent.h"
#include "platform/word/Document.h"
#include "platform/word/NoteContent.h"

#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace word::ui {

namespace {

// These values are the tab indexes, in the order the constructor adds the tabs.
enum Tab { FootnotesTab, EndnotesTab, CommentsTab };

}  // namespace

ReviewPane::ReviewPane(QWidget* parent) : QTabWidget(parent)
{
    setObjectName("reviewPane");
    setDocumentMode(true);
    setMaximumHeight(220);
    // Each tab holds a scroll area with a column that ends in a stretch; rows go in above it, so
    // they stack from the top.
    for (const QString& title : {tr("Footnotes"), tr("Endnotes"), tr("Comments")}) {
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        auto* page = new QWidget(scroll);
        auto* column = new QVBoxLayout(page);
        column->addStretch(1);
        scroll->setWidget(page);
        addTab(scroll, title);
    }
    // Hidden until refresh finds at least one item.
    hide();
}

QVBoxLayout* ReviewPane::list(int tab)
{
    // Relies on the scroll area, page and column structure the constructor built for each tab.
    return static_cast<QVBoxLayout*>(static_cast<QScrollArea*>(widget(tab))->widget()->layout());
}

QList<ReviewPane::Item> ReviewPane::itemsOf(Document& doc) const
{
    DocumentContent& content = doc.data();
    QList<Item> items;
    // Notes come in the order of their references in the text; a reference whose body is not found
    // is left out.
    for (const NoteReference& ref : AllNoteReferences(*content.text))
        if (NoteBody* note = FindNote(content, ref.id))
            items.append({ref.id, note->kind == NoteKind::Footnote ? FootnotesTab : EndnotesTab,
                          doc.referenceLabel(ref.position), note->text});
    for (const CommentReference& ref : CommentReferences(*content.text))
        if (CommentBody* comment = FindComment(content, ref.id))
            items.append({ref.id, CommentsTab,
                          tr("%1, %2").arg(comment->author, QLocale().toString(comment->date, QLocale::ShortFormat)),
                          comment->text});
    return items;
}

void ReviewPane::refresh(const std::shared_ptr<Document>& doc)
{
    const QList<Item> items = doc && !doc->isClosed() ? itemsOf(*doc) : QList<Item>{};
    // Texts compare by document pointer, not by contents, so typing in a note does not rebuild the
    // pane.
    auto same = [](const Item& a, const Item& b) { return a.id == b.id && a.heading == b.heading && a.text == b.text; };
    if (!std::equal(items.cbegin(), items.cend(), shown_.cbegin(), shown_.cend(), same))
        rebuild(*doc, items);
    setVisible(!items.isEmpty());
}

void ReviewPane::rebuild(Document& doc, const QList<Item>& items)
{
    // Deleting the row widget deletes its heading and editor with it.
    for (QTextEdit* editor : editors_)
        delete editor->parentWidget();
    editors_.clear();
    shown_ = items;
    for (const Item& item : items) {
        QVBoxLayout* column = list(item.tab);
        auto* row = new QWidget(column->parentWidget());
        auto* layout = new QVBoxLayout(row);
        layout->setContentsMargins(2, 2, 2, 2);
        auto* heading = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(item.heading.toHtmlEscaped()), row);
        const int id = item.id;
        connect(heading, &QLabel::linkActivated, this, [this, id] { emit referenceChosen(id); });
        auto* editor = new QTextEdit(row);
        editor->setObjectName(QStringLiteral("reviewText%1").arg(id));
        editor->setDocument(item.text.get());
        editor->setMaximumHeight(60);
        // A note's document is connected again on every rebuild; UniqueConnection keeps it to one
        // markChanged call per change.
        connect(item.text.get(), &QTextDocument::contentsChanged, &doc, &Document::markChanged, Qt::UniqueConnection);
        connect(editor, &QTextEdit::textChanged, this, &ReviewPane::textEdited);
        layout->addWidget(heading);
        layout->addWidget(editor);
        // count() - 1 is the stretch's index, so the row lands just above it.
        column->insertWidget(column->count() - 1, row);
        editors_.append(editor);
    }
}

QTextEdit* ReviewPane::editorOf(int id, bool focus)
{
    // The index found in shown_ is also the index of that item's editor in editors_.
    for (int i = 0; i < shown_.size(); ++i)
        if (shown_[i].id == id) {
            setCurrentIndex(shown_[i].tab);
            if (focus)
                editors_[i]->setFocus();
            return editors_[i];
        }
    return nullptr;
}

}  // namespace word::ui
