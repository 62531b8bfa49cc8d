#pragma once
// The document area of a word-processor window: the editor fills it, and any other child widget (an
// add-in's cover laid over the editing area) is left where its owner puts it.
#include <QWidget>

class QTextEdit;
class QTextDocument;

namespace word::ui {

class PagedEditor;

class DocumentArea : public QWidget {
    Q_OBJECT
public:
    explicit DocumentArea(QTextDocument* document, QWidget* parent = nullptr);
    QTextEdit* editor() const;
    PagedEditor* pagedEditor() const { return editor_; }
    // True for a widget inside the area that is neither the editor nor part of it.
    bool isForeignChild(const QWidget* w) const;

private:
    PagedEditor* editor_;
};

}  // namespace word::ui
