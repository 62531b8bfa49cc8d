#pragma once
// The "Export To Folder" page: writes a branch into a folder tree whose numbered names sort in
// outline order, optionally with an index document that links to the files written.
#include "host/word/ZuExporter.h"

#include <QWidget>

#include <memory>

class IDocsDb;
class QCheckBox;
class QLabel;
class QLineEdit;
namespace Ui {
class TfraExportToFolder;
}

class TfraExportToFolder : public QWidget {
public:
    explicit TfraExportToFolder(QWidget* Parent = nullptr);
    ~TfraExportToFolder() override;

    void LoadSettings(IDocsDb& Db);
    void SaveSettings(IDocsDb& Db);
    // Exports Options' branch into the edit's folder; shows the outcome in the result labels.
    bool ExportNow(TZuExportOptions& Options);
    bool ValidateTarget();
    bool ExportBranch(TZuDoc* Doc, const QString& Folder, bool IsRoot, TZuExportOptions& Options);
    bool GenerateIndex(TZuExportOptions& Options);

    QLineEdit* edtTarget() const;
    QCheckBox* chkGenIndex() const;
    QLabel* lblSuccess() const;
    QLabel* lblFailed() const;

private:
    bool ExportDoc(TZuDoc* Doc, const QString& Folder, int Number, int Width, TZuExportOptions& Options);
    void ShowProgress(const QString& Text);
    void BrowseTarget();

    std::unique_ptr<Ui::TfraExportToFolder> ui_;
};

// The name of an exported file or folder: the number padded to Width, " - ", the title and the
// extension, with the characters a file name cannot hold made blanks; at most 260 characters (and
// the file system's 255 bytes), cut from the title so that the extension stays.
QString ExportItemName(int Number, int Width, const QString& Title, const QString& Ext);
// Label takes the width it is given, whatever the length of its text.
void KeepLabelWidth(QLabel& Label);
