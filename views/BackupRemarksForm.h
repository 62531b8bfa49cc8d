#pragma once
// "Backup Name and Remarks": the name and remarks of a new revision.
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfrmBackupRemarks;
}

class TfrmBackupRemarks : public QDialog {
public:
    explicit TfrmBackupRemarks(QWidget* Parent = nullptr);
    ~TfrmBackupRemarks() override;

    QString RevName() const;
    QString Remarks() const;
    void SetTexts(const QString& RevName, const QString& Remarks);

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmBackupRemarks> ui_;
};

// Edits RevName and Remarks in place; true when confirmed.
bool EditBackupRemarks(QString& RevName, QString& Remarks);
