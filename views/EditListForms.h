#pragma once
// "Edit Status List" and "Edit Label List": the project's statuses or labels, each with its icon,
// renamed in place. Their number and ids are fixed (the ids are the icon indices).
#include <QDialog>

#include <functional>
#include <memory>

class TPngImageList;
class TZuProject;
class TZuListModel;
namespace Ui {
class TfrmEditIdNameList;
}

class TfrmEditIdNameList : public QDialog {
public:
    // What tells the two editors apart.
    struct TKind {
        const char* ObjectName;
        const char* Caption;
        const char* Title;
        const TPngImageList* Images;  // image index = item id
        std::function<int()> Count;
        std::function<QString(int Index)> Name;
        // Writes the new name; false when it was not stored (the item keeps its name).
        std::function<bool(int Index, const QString& Name)> Rename;
    };

    TfrmEditIdNameList(TKind Kind, QWidget* Parent);
    ~TfrmEditIdNameList() override;

    // Always true: the dialog closes with OK, by "Close" and by Escape alike.
    bool Execute();
    void reject() override { accept(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillRows();
    void ItemEdited(int Row, const QString& Text);

    TKind FKind;
    std::unique_ptr<Ui::TfrmEditIdNameList> ui_;
    TZuListModel* model_;
};

class TfrmEditStatusList : public TfrmEditIdNameList {
public:
    explicit TfrmEditStatusList(TZuProject* Project, QWidget* Parent = nullptr);
};

class TfrmEditLabelList : public TfrmEditIdNameList {
public:
    explicit TfrmEditLabelList(TZuProject* Project, QWidget* Parent = nullptr);
};
