#pragma once
// "Importing Documents...": imports a list of files into a project, one after the other, with the
// progress shown and Cancel honoured between two files, then stores the new documents.
#include "host/word/FileProgressControlsU.h"
#include "model/ZuDocU.h"

#include <QDialog>
#include <QStringList>

class TZuProject;

class TfrmImportFiles : public QDialog {
public:
    explicit TfrmImportFiles(QWidget* Parent = nullptr);

    void Setup(TZuProject* Project, TZuDoc* Parent, TZuDoc* InsertAfter, const QStringList& Files, bool Convert);
    int ImportedCount() const { return int(NewDocs.count()); }

    TZuFileProgressControls Controls;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;  // Escape: as Cancel

private:
    void Run();
    void ImportAll();
    void ShowProgress(int Index);
    bool ImportFile(const QString& FileName);
    bool TryImportFile(const QString& FileName);
    void SaveNewDocs();
    void AnnounceNewDocs();
    void Finish();
    void btnCancelClick();

    TZuProject* Project = nullptr;
    TZuDoc* ParentDoc = nullptr;
    TZuDoc* InsertAfter = nullptr;
    QStringList Files;
    bool Convert = true;
    QStringList FailedFiles;
    int Next = 0;  // the file the loop is at
    TZuDocList NewDocs;
    bool Running = false;
    bool CancelRequested = false;
};

// Imports Files under Parent after InsertAfter (nullptr: as its first children) in the dialog, shown
// modally; true when at least one file was imported.
bool ImportFiles(TZuProject* Project, TZuDoc* Parent, TZuDoc* InsertAfter, const QStringList& Files, bool Convert);
