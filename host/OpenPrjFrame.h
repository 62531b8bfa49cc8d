#pragma once
// The recent-projects list with its filter, shared by the welcome page and the project chooser: a
// click, Enter on a row or Enter in the filter opens the project or, with a selection callback, hands
// it over; the menu key shows the row's menu.
#include "model/DocsDbU.h"
#include "model/ZuProjectInfoU.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TZuHoverLink;

class TfraOpenPrj : public QWidget {
public:
    using TSelectCallback = std::function<void(TZuProjectInfo* Info)>;

    explicit TfraOpenPrj(QWidget* Parent = nullptr);
    ~TfraOpenPrj() override;

    QWidget* hdrOpen;
    QLabel* lblOldFiles;
    QLineEdit* edtFilter;
    QWidget* pnlOpen;
    TZuHoverLink* lblOpen;
    QTreeWidget* treeOldFiles;
    QLabel* lblNoOldFiles;
    QMenu* pmOldFiles;
    QAction* miOpenSelectedPrj;
    QAction* miShowFileLocation;
    QAction* miCopyFilePath;
    QAction* miEmail;
    QAction* miRenameProjectFile;
    QAction* miRemoveFromList;
    QTreeWidgetItem* HotNode = nullptr;

    void Init(TSelectCallback SelectCallback);
    void ReloadList();
    // The project of the current row goes to the callback, else it is opened.
    void OpenCurrent();
    // Info nullptr: the current row's project.
    void OpenSelected(TZuProjectInfo* Info);
    void lblOpenClick();
    // Handles the filter keys (Up, Down, Enter, Esc); true when the key was one of them.
    bool FilterKey(int Key);

    void miOpenSelectedPrjClick();
    void miShowFileLocationClick();
    void miCopyFilePathClick();
    void miEmailClick();
    void miRenameProjectFileClick();
    void miRemoveFromListClick();

    // The entry of the current row (the focused one, else the first selected), or nullptr.
    TZuProjectInfo* CurrentInfo() const;
    static bool PassesFilter(const TZuProjectInfo& Info, const QString& Filter);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildMenu();
    void FilterChanged();
    bool ListKey(QEvent* Event);
    void PopupMenuAt(const QPoint& Global);
    void SelectRow(QTreeWidgetItem* Row);
    QTreeWidgetItem* RowOf(const QString& FileName) const;
    void ShowRowHint(QTreeWidgetItem* Row);
    QAction* AddMenuItem(const QString& Caption, int ImageIndex, void (TfraOpenPrj::*Click)());

    TZuProjectInfo* FindEntry(const QString& FileName);

    TSelectCallback SelectCallback;
    // The frame's own copy of the list: the per-user list object is shared by every frame and
    // reloaded by each, so rows never point into it.
    std::vector<std::unique_ptr<TZuProjectInfo>> entries_;
    TDocsDb db_;  // reads the title of a project file not yet in the list
};
