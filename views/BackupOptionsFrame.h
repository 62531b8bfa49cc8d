#pragma once
// The backup options of a project: the target archive ("bak.target") and the automatic revision on
// closing a modified project ("bak.auto").
#include <QWidget>

#include <memory>

class IDocsDb;
class QCheckBox;
class QLineEdit;
namespace Ui {
class TfraBackupOptions;
}

class TfraBackupOptions : public QWidget {
public:
    explicit TfraBackupOptions(QWidget* Parent = nullptr);
    ~TfraBackupOptions() override;

    void LoadFromDb(IDocsDb& Db);
    void SaveToDb(IDocsDb& Db);
    // False, after an error box that lists the refused characters, when the target is no usable path.
    bool ValidateTarget();

    QString Target() const;
    void SetTarget(const QString& FileName);
    QLineEdit* edtTarget() const;
    QCheckBox* chkAutoBackup() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BrowseTarget();
    // A name whose extension is not ".zip" gets that extension.
    void ForceZipExt();

    std::unique_ptr<Ui::TfraBackupOptions> ui_;
};
