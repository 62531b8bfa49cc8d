#pragma once
// The notes and comments of a document below its text: footnotes, endnotes and comments, each
// with its label (or author and date) and its own text, edited in place. A note's or comment's text
// lives in the document's side data; editing it here marks the document changed. Shown while the
// document has any.
#include "platform/word/DocumentContent.h"

#include <QList>
#include <QTabWidget>

#include <memory>

class QTextEdit;
class QVBoxLayout;

namespace word {
class Document;
}

namespace word::ui {

class ReviewPane : public QTabWidget {
    Q_OBJECT
public:
    explicit ReviewPane(QWidget* parent = nullptr);

    // Shows the document's notes and comments again when which ones it has changed.
    void refresh(const std::shared_ptr<Document>& doc);
    // The editor of a note's or comment's text, or nullptr; it gets the focus when focus is set.
    QTextEdit* editorOf(int id, bool focus = false);

signals:
    // The user clicked an item's label: the caret goes to its reference.
    void referenceChosen(int id);
    // The user changed a note's or comment's text.
    void textEdited();

private:
    struct Item {
        int id = 0;
        int tab = 0;
        QString heading;
        std::shared_ptr<QTextDocument> text;  // kept alive while an editor shows it
    };
    QList<Item> itemsOf(Document& doc) const;
    void rebuild(Document& doc, const QList<Item>& items);
    QVBoxLayout* list(int tab);

    QList<Item> shown_;
    QList<QTextEdit*> editors_;
};

}  // namespace word::ui
