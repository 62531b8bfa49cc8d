#pragma once
// "Project Revisons": the revisions of a project's backup archive, newest first, searchable, each
// with a link that reverts the project to it.
#include "platform/vcl/Messages.h"

#include <QDialog>

#include <memory>

class TZuProject;
class TZuRevList;
class TZuListModel;
class QAction;
namespace Ui {
class TfrmRevList;
}

class TfrmRevList : public QDialog {
public:
    enum TColumn { colRevNo, colRevName, colRevTime, colRemarks, colRevert };

    explicit TfrmRevList(QWidget* Parent = nullptr);
    ~TfrmRevList() override;

    // Shows List for Project modally; true when closed with "Close".
    bool ShowRevisions(TZuProject* Project, const TZuRevList& List);

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void FillRows(const TZuRevList& List);
    void edtSearchChange();
    void ApplyFilter();
    void RevertFocused();
    void UpdateCursor(const QPoint& Pos);

    std::unique_ptr<Ui::TfrmRevList> ui_;
    TZuListModel* model_;
    QAction* btnClearSearch;
    TZuProject* FProject = nullptr;
};

// The single revision list of the process, made on first use.
TfrmRevList* GetRevListForm();
