#pragma once
// "Import Documents": the files about to be imported and the import options, shown before an import.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TZuFlipPanel;

class TfrmImportOptions : public QDialog {
public:
    explicit TfrmImportOptions(QWidget* Parent = nullptr);

    void SetFiles(const QStringList& Files);

    QLabel* hdrOptions = nullptr;
    QCheckBox* chkConvertToNative = nullptr;
    TZuFlipPanel* pnlFiles = nullptr;
    QTreeWidget* treeFiles = nullptr;
    QPushButton* btnGo = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void done(int Result) override;

private:
    void chkConvertToNativeClick();
    void pnlFilesToggled();
    void LoadStates();
    void SaveStates();
};

// Shows the dialog for Files modally; true when the user chose "&Go!", Convert then holding the choice.
bool ShowImportOptions(const QStringList& Files, bool& Convert);
