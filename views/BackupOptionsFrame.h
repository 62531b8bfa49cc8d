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
    // False, after an error box that lists the refused characters, when the target is no usable path,
    // or when a backup would refuse it and the writer keeps it all the same.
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
    // A target that a backup would refuse (an empty file, someone's zip, a link) is said so at once,
    // with a free name beside it offered instead; false when the writer keeps the refused one.
    bool OfferUsableTarget();

    std::unique_ptr<Ui::TfraBackupOptions> ui_;
    QString projectFile_;  // a relative target lies beside it
};
