#pragma once
// The file explorer tab: a folder tree, the files of the chosen folder with a name filter, and an
// address line. Documents are brought into the project by dragging files from the list onto the
// project tree, and out of it by dragging documents onto the list. The folder last shown is kept per
// project ("FileExplorer.LastDir").
#include "host/TabWindowBaseForm.h"

#include <QPointer>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTimer;
class QTreeView;
class TZuProject;

class TfrmFileExplorerForm : public TfrmTabWindowBase {
    Q_OBJECT
public:
    TfrmFileExplorerForm();

    int GetImageIndex() override { return 56; }
    void GetCaption(QString& Caption) override;
    void Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) override;
    bool Activate() override;
    bool CoversWordEditor() override { return true; }

    // The folder the tree and the list show.
    QString CurrentPath() const;
    // Goes to Path when it is an existing folder; false otherwise.
    bool GoTo(const QString& Path);

    // Controls, under their form names.
    QLineEdit* edtAddress = nullptr;
    QLabel* lblGo = nullptr;
    QTreeView* treeFolders = nullptr;
    QTreeView* listFiles = nullptr;
    QLineEdit* edtFileFilter = nullptr;
    QLabel* lblFilterList = nullptr;
    QLabel* pnlHint = nullptr;
    QMenu* pmFilterList = nullptr;
    QMenu* pmFiles = nullptr;     // the file list's context menu, as a file manager's list has
    QTimer* TimerHint = nullptr;  // exists only while the attention blink runs

    int BlinkCount = 0;
    bool Initialised = false;

    // Event handlers.
    void edtAddressChange();
    void edtAddressEnter();
    void lblGoClick();
    void edtFileFilterChange();
    void miCommonDocumentsClick(const QString& Caption);
    void listFilesFolderChanged();
    void TimerHintTimer();
    void FormCreate();
    void FormShow();

    // The filter the list applies for a typed text: a plain word matches names that contain it.
    static QString EffectiveFilter(const QString& Typed);
    // The preset filters' captions: a name, "\n", the filter.
    static QStringList PresetFilters();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    QWidget* CreateAddressStrip();
    QWidget* CreateFileSide();
    void ShowFilterMenu();
    // --- the file list's context menu (FileExplorerMenu.cpp) ---
    void CreateFileMenu();
    void ShowFileMenu(const QPoint& Pos);
    QStringList SelectedFiles() const;
    void DeleteSelectedFiles();
    void SetHintColour(unsigned BgrColour);
    // The project this tab belongs to, while it is open; the last folder is that project's.
    TZuProject* OwnProject() const;

    QFileSystemModel* folders_ = nullptr;
    QFileSystemModel* files_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TZuProject* project_ = nullptr;
    bool syncingAddress_ = false;
};
