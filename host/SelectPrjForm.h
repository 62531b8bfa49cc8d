#pragma once
// The modal project chooser: the recent-projects list with its filter; Enter, a click on a row or a
// project opened from disk chooses it.
#include <QDialog>

class QLabel;
class QPushButton;
class TfraOpenPrj;

class TfrmSelectPrj : public QDialog {
public:
    explicit TfrmSelectPrj(QWidget* Parent = nullptr);

    QLabel* lblHint;
    TfraOpenPrj* fraOpenPrj;
    QPushButton* btnCancel;

    // The chosen project's file name in FileName; false when cancelled.
    bool Execute(const QString& Prompt, QString& FileName);

private:
    QString chosen_;
};
