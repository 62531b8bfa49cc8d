/*
 * Builds the document area as a widget holding a PagedEditor that fills it with no margins. The
 * area and the editor each get a fixed object name and a window-class property equal to that name.
 * isForeignChild walks up from a widget to tell the editor's own descendants apart from other
 * widgets placed in the area.
 */
#include "platform/word/ui/DocumentArea.h"

#include "platform/word/ui/PagedEditor.h"
#include "platform/word/ui/WordWindow.h"

#include <QTextEdit>
#include <QVBoxLayout>

namespace word::ui {

DocumentArea::DocumentArea(QTextDocument* document, QWidget* parent) : QWidget(parent), editor_(new PagedEditor(this))
{
    // Names of the document area and its editor window, as add-ins look them up.
    setObjectName("_WwF");
    editor_->setObjectName("_WwG");
    setProperty(kWindowClassProperty, objectName());
    editor_->setProperty(kWindowClassProperty, editor_->objectName());
    editor_->setDocument(document);
    editor_->setAcceptRichText(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
}

QTextEdit* DocumentArea::editor() const { return editor_; }

bool DocumentArea::isForeignChild(const QWidget* w) const
{
    // Reaching the editor first means the widget is part of it. Reaching a direct child of the
    // area without passing the editor means some other child's subtree. A null widget or the area
    // itself gives false.
    for (; w != nullptr && w != this; w = w->parentWidget()) {
        if (w == editor_)
            return false;
        if (w->parentWidget() == this)
            return true;
    }
    return false;
}

}  // namespace word::ui
