#pragma once
// Draws the reference marks of notes (their number, raised) and comments (the author's initials and
// the comment's number, shaded) where the main text holds them. A layout that shows the main text
// registers it for NoteObjectType and CommentObjectType.
#include <QObject>
#include <QTextObjectInterface>

#include <functional>

namespace word {

class ReferenceMarks : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // label: the text a reference (at that position, with that format) shows.
    ReferenceMarks(std::function<QString(int position, const QTextFormat& format)> label, QObject* parent);

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

    // Registers marks for both kinds of reference on the layout.
    static void installOn(QAbstractTextDocumentLayout* layout, ReferenceMarks* marks);

private:
    QFont markFont(const QTextFormat& format) const;
    std::function<QString(int, const QTextFormat&)> label_;
};

}  // namespace word
