#pragma once
// "Manage Tags": the project's tags with their usage counts; tags are added, renamed in place and
// deleted. One form for the process, kept between showings.
#include "model/ZuDocU.h"

#include <QDialog>

#include <memory>

class TZuProject;
class TZuListModel;
namespace Ui {
class TfrmEditTags;
}

class TfrmEditTags : public QDialog {
public:
    enum TColumn { colName, colDelete };

    static TfrmEditTags* GetInstance();
    ~TfrmEditTags() override;

    // Reloads the project's tags and shows them modally; true when closed with OK.
    bool Execute(TZuProject* Project);
    // "Close" is also the cancel button: Escape closes with OK.
    void reject() override { accept(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TfrmEditTags();

    void RebuildRows();
    void UpdateRowColors();
    void NameEdited(int Row, const QString& Text);
    void DeleteFocused();
    void edtNewTagChange();
    void btnAddClick();

    std::unique_ptr<Ui::TfrmEditTags> ui_;
    TZuListModel* model_;
    TZuTagArray FRows;  // copies of the project's tags, in row order
    TZuProject* FProject = nullptr;
};
