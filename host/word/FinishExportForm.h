#pragma once
// "Export/Save Finished": offers to open, show or mail a file just written.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class TfrmFinishExportDlg : public QDialog {
public:
    enum class TAction { None, OpenFile, OpenFolder, EmailFile };

    explicit TfrmFinishExportDlg(const QString& FileName, QWidget* Parent = nullptr);

    TAction Action() const { return action_; }

    QLabel* lblFileName = nullptr;
    QPushButton* btnOpenFile = nullptr;
    QPushButton* btnOpenFolder = nullptr;
    QPushButton* btnEmailFile = nullptr;
    QPushButton* btnClose = nullptr;

private:
    QPushButton* AddActionButton(const QString& Name, const QString& Caption, TAction Action);

    TAction action_ = TAction::None;
};

// Shows the dialog for FileName and carries out the chosen action while the file still exists; true
// when an action was carried out.
bool ShowFinishExportDlg(const QString& FileName);
