#pragma once
// The tree's in-place editor: the link that carries one edit through prepare, bounds, begin and
// end or cancel, and the edit control it shows over the cell, with the keys that leave it towards
// the tree.
#include <QModelIndex>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRect>

class TZuStringTree;
class TZuStringTreeEdit;

class TZuStringTreeEditLink : public QObject {
    Q_OBJECT
public:
    // The edit is made with the link, hidden; it is parented to the tree's viewport by PrepareEdit.
    TZuStringTreeEditLink();
    ~TZuStringTreeEditLink() override;

    QPointer<TZuStringTreeEdit> Edit;
    QPointer<TZuStringTree> Tree;
    QPersistentModelIndex Node;
    int Column = -1;
    Qt::Alignment Alignment = Qt::AlignLeft;
    QRect TextBounds;
    bool Stopping = false;

    bool BeginEdit();
    bool CancelEdit();
    bool EndEdit();
    bool PrepareEdit(TZuStringTree* ATree, const QModelIndex& ANode, int AColumn);
    QRect GetBounds() const;
    void SetBounds(QRect R);
    bool MultiLine() const;

private:
    void ReturnFocus();
    void Detach();  // the edit drops its link references
};

class TZuStringTreeEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TZuStringTreeEdit(TZuStringTreeEditLink* Link);
    ~TZuStringTreeEdit() override;

    QPointer<TZuStringTreeEditLink> Link;
    QString Text() const { return toPlainText(); }
    bool Modified() const { return document()->isModified(); }
    // Fits the edit to its text (single-line rows only).
    virtual void AutoAdjustSize();
    // Frees the edit once the current event is over.
    virtual void Release();

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    friend class TZuStringTreeEditLink;
    void UpdateScrollBar();
    void LeaveTowardsTree(int Key);
    int CaretLine() const;
    int LineOfPosition(int Position) const;
};
