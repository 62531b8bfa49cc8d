#pragma once
// "Export": what is about to be exported, the visible-only choice while the outline is filtered, and
// the export-to-folder page.
#include "host/word/ZuExporter.h"

#include <QDialog>

#include <memory>

class TfraExportToFolder;
namespace Ui {
class TfrmExport;
}

class TfrmExport : public QDialog {
public:
    explicit TfrmExport(QWidget* Parent = nullptr);
    ~TfrmExport() override;

    // The modal result; mrCancel at once without a branch, a project or its database.
    int Execute(const TZuExportOptions& Options);

    TfraExportToFolder* fraExportToFolder() const;
    const TZuExportOptions& Options() const { return options_; }

private:
    void btnExportClick();

    std::unique_ptr<Ui::TfrmExport> ui_;
    TZuExportOptions options_;
};
