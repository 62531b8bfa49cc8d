#pragma once
// "Revert Project": the confirmation before a revision is restored over the project.
#include <QDialog>

#include <memory>

class TZuHoverLink;
namespace Ui {
class TfrmConfirmRestorePrj;
}

class TfrmConfirmRestorePrj : public QDialog {
public:
    explicit TfrmConfirmRestorePrj(int RevNo, QWidget* Parent = nullptr);
    ~TfrmConfirmRestorePrj() override;

    bool MakeBackupFirst() const;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmConfirmRestorePrj> ui_;
    TZuHoverLink* lblWarning;
};

// True when the revert of RevNo was confirmed; MakeBackupFirst is the check box's state when the
// dialog closed, also after a cancel.
bool ConfirmRestoreProject(int RevNo, bool& MakeBackupFirst);
