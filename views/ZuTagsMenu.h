#pragma once
// The sticky tags menu of one document, shared by the properties pane and the outline: a search field
// with its "Create New" button, one check box per project tag, "Create New" and "Manage Tags". Typing
// filters the tags and highlights the first match; Up and Down step through them, Enter applies the
// highlighted tag or, without one, creates a tag from the text; Escape empties the field, then closes.
#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QPoint;
class QToolButton;
class QWidget;
class TZuDoc;
class TZuProject;
class TZuProjectOperator;
class TZuStickyMenu;

class TZuTagsMenu : public QObject {
public:
    // The menu is a popup of Owner's; tags change through Operator.
    TZuTagsMenu(QWidget* Owner, TZuProjectOperator* Operator);
    ~TZuTagsMenu() override;

    TZuStickyMenu* Menu;
    QLineEdit* edtSearchTag;
    QToolButton* btnCreateTag;  // the search field's "Create New" button

    // The project and the document the menu edits, asked at each change: a document that went while
    // the menu was open is not touched (the owner answers nullptr).
    std::function<TZuProject*()> Project;
    std::function<TZuDoc*()> TargetDoc;
    // After the target document's tags changed through the menu.
    std::function<void()> OnTagsChanged;
    // "Manage Tags" was chosen; the menu is closed.
    std::function<void()> OnManageTags;
    // The menu closed, whatever closed it.
    std::function<void()> OnClose;

    // Empties the search, fills the project's tags, checked where the target document has them, and
    // opens at ScreenPos. Nothing without a project and a target document.
    void Open(const QPoint& ScreenPos);
    void UpdateSearchTagButton();
    void ApplyHighlightedTag();
    // Creates the tag named by the trimmed search text for the target document, unless the name is
    // empty or taken (any case).
    void CreateTagFromSearchText();
    void CheckClick(int Index);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildItems();
    QWidget* BuildSearchRow();
    void SearchTextChanged();
    bool SearchKeyPress(QKeyEvent* Key);
    void ChangeTag(int TagId, bool Add);
    bool HasDoc() const;

    TZuProjectOperator* operator_;
};
