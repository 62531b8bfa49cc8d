#pragma once
// The controls of a dialog that works through a list of files or documents one by one: the current
// one with its icon, a progress bar, the total progress and Cancel, laid out in the dialog.
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

struct TZuFileProgressControls {
    QLabel* lblFileLabel = nullptr;
    QLabel* lblFileIcon = nullptr;  // the system icon of the file's type
    QLabel* lblFileName = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* lblProgress = nullptr;
    QPushButton* btnCancel = nullptr;

    // Makes the controls in Form and lays them out.
    void Build(QDialog* Form);
    // "Current Document:", nothing shown, "Total Progress: Not Started".
    void Reset();
    // Step (1-based) of Count: the file's name and icon (an index of the system image list), the bar
    // and the progress text.
    void ShowStep(const QString& FileName, int IconIndex, int Step, int Count, const QString& Progress);
};
