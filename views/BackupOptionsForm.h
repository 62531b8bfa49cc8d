#pragma once
// "Backup Options": the backup options frame of one project with OK and Cancel.
#include <QDialog>

#include <memory>

class TZuProject;
class TfraBackupOptions;
namespace Ui {
class TfrmBackupOptions;
}

class TfrmBackupOptions : public QDialog {
public:
    explicit TfrmBackupOptions(TZuProject* Project, QWidget* Parent = nullptr);
    ~TfrmBackupOptions() override;

    TfraBackupOptions* fraBackupOptions() const;

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmBackupOptions> ui_;
    TZuProject* FProject;
};

// The archive proposed for a project without one: beside the project file, " - backup.zip" in place
// of its extension.
QString ProposedBackupTarget(const QString& ProjectFile);

// True when confirmed and stored; Target then holds the chosen archive.
bool ShowBackupOptions(TZuProject* Project, QString& Target);
