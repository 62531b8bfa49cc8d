#pragma once
// The top-level word-processor window of one document: menu bar, ribbon, the document area with its
// editor, and the four sides where add-in panes dock. What the commands do is wired by the window's
// controller; this class is the widget alone.
#include "platform/vcl/WindowClass.h"
#include "platform/word/ui/PaneSide.h"

#include <QWidget>

class QAction;
class QColor;
class QBoxLayout;
class QMenu;
class QMenuBar;
class QTabWidget;
class QTextDocument;
class QTextEdit;

namespace word::ui {

class DocumentArea;
class FormattingBar;
class PagedEditor;
class ReviewPane;
class WordStatusBar;

// The widgets that stand in for the word processor's system windows carry the system window class
// name in this property (and as their object name): "OpusApp" the top-level window, "_WwF" the
// document area, "_WwG" the editor.
using vcl::kWindowClassProperty;

// Control ids of the built-in menus, as command bars name them.
enum BuiltInMenu { MenuFile = 30002, MenuEdit = 30003, MenuView = 30004, MenuTools = 30007, MenuHelp = 30010 };

class WordWindow : public QWidget {
    Q_OBJECT
public:
    explicit WordWindow(QTextDocument* document, QWidget* parent = nullptr);

    DocumentArea* documentArea() const { return area_; }
    QTextEdit* editor() const;
    PagedEditor* pagedEditor() const;
    QMenuBar* menuBar() const { return menuBar_; }
    // The built-in menu with that control id, or nullptr.
    QMenu* builtInMenu(int controlId) const;
    QTabWidget* ribbon() const { return ribbon_; }
    // Above the ribbon's tabs, always shown.
    FormattingBar* formattingBar() const { return formattingBar_; }
    WordStatusBar* statusBar() const { return statusBar_; }
    // Below the document area: the document's notes and comments.
    ReviewPane* reviewPane() const { return reviewPane_; }
    // A word processor of a version with a ribbon shows add-in tabs there; an older one shows add-in
    // command bars in its menu bar instead.
    bool usesRibbon() const { return usesRibbon_; }
    void setUsesRibbon(bool on);
    // Shows the ribbon while it has a tab.
    void updateRibbonVisibility();

    // Docks a pane's frame at a side, after the frames already there.
    void addPaneFrame(PaneSide side, QWidget* frame);

    // File commands.
    QAction* actNew() const { return actNew_; }
    QAction* actOpen() const { return actOpen_; }
    QAction* actSave() const { return actSave_; }
    QAction* actSaveAs() const { return actSaveAs_; }
    QAction* actClose() const { return actClose_; }
    QAction* actExit() const { return actExit_; }
    QAction* actPageSetup() const { return actPageSetup_; }
    // Edit, View and Tools commands.
    QAction* actFind() const { return actFind_; }
    QAction* actReplace() const { return actReplace_; }
    QAction* actPrintLayout() const { return actPrintLayout_; }
    QAction* actDraft() const { return actDraft_; }
    QAction* actHeadersFooters() const { return actHeadersFooters_; }
    QAction* actZoomIn() const { return actZoomIn_; }
    QAction* actZoomOut() const { return actZoomOut_; }
    QAction* actZoom100() const { return actZoom100_; }
    QAction* actWordCount() const { return actWordCount_; }
    // Review commands (Tools).
    QAction* actTrackChanges() const { return actTrackChanges_; }
    QAction* actAcceptChange() const { return actAcceptChange_; }
    QAction* actRejectChange() const { return actRejectChange_; }
    QAction* actAcceptAll() const { return actAcceptAll_; }
    QAction* actRejectAll() const { return actRejectAll_; }
    QAction* actNewComment() const { return actNewComment_; }
    QAction* actDeleteComment() const { return actDeleteComment_; }

    // The colour of the window's own chrome, which add-in panes may take as their background.
    static QColor themeColor();

    // The window holding a widget, or nullptr when it lies in none.
    static WordWindow* of(const QWidget* w);

signals:
    void windowActivated(word::ui::WordWindow* window);
    // The user asked to close the window (its close button); the controller decides.
    void closeRequested(word::ui::WordWindow* window);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildMenus();
    void buildViewMenu();
    void buildToolsMenu();
    void routeTextKeysToEditor(QMenu* edit);
    QBoxLayout* sideLayout(PaneSide side) const;
    bool isInBars(const QWidget* w) const;

    QMenuBar* menuBar_;
    QTabWidget* ribbon_;
    FormattingBar* formattingBar_;
    WordStatusBar* statusBar_;
    ReviewPane* reviewPane_;
    DocumentArea* area_;
    QBoxLayout* sides_[4] = {};
    bool usesRibbon_ = true;
    QMenu* menus_[5] = {};
    QAction* actNew_ = nullptr;
    QAction* actOpen_ = nullptr;
    QAction* actSave_ = nullptr;
    QAction* actSaveAs_ = nullptr;
    QAction* actClose_ = nullptr;
    QAction* actExit_ = nullptr;
    QAction* actPageSetup_ = nullptr;
    QAction* actFind_ = nullptr;
    QAction* actReplace_ = nullptr;
    QAction* actPrintLayout_ = nullptr;
    QAction* actDraft_ = nullptr;
    QAction* actHeadersFooters_ = nullptr;
    QAction* actZoomIn_ = nullptr;
    QAction* actZoomOut_ = nullptr;
    QAction* actZoom100_ = nullptr;
    QAction* actWordCount_ = nullptr;
    QAction* actTrackChanges_ = nullptr;
    QAction* actAcceptChange_ = nullptr;
    QAction* actRejectChange_ = nullptr;
    QAction* actAcceptAll_ = nullptr;
    QAction* actRejectAll_ = nullptr;
    QAction* actNewComment_ = nullptr;
    QAction* actDeleteComment_ = nullptr;
};

}  // namespace word::ui
