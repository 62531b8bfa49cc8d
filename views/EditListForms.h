#pragma once
// "Edit Status List" and "Edit Label List": the project's statuses or labels, each with its icon,
// renamed in place. Their number and ids are fixed (the ids are the icon indices).
#include <QDialog>

#include <memory>

class QIcon;
class TZuProject;
class TZuListModel;
namespace Ui {
class TfrmEditIdNameList;
}

class TfrmEditIdNameList : public QDialog {
public:
    explicit TfrmEditIdNameList(TZuProject* Project, QWidget* Parent = nullptr);
    ~TfrmEditIdNameList() override;

    // Always true: the dialog closes with OK, by "Close" and by Escape alike.
    bool Execute();
    void reject() override { accept(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    virtual int ItemCount() const = 0;
    virtual QString ItemName(int Index) const = 0;
    virtual QIcon ItemIcon(int Index) const = 0;
    // Writes the new name; false when it was not stored (the item keeps its name).
    virtual bool RenameItem(int Index, const QString& Name) = 0;
    // Called by the derived constructor: captions the dialog and fills the rows.
    void Setup(const QString& Caption, const QString& Title);

    TZuProject* FProject;

private:
    void FillRows();
    void ItemEdited(int Row, const QString& Text);

    std::unique_ptr<Ui::TfrmEditIdNameList> ui_;
    TZuListModel* model_;
};

class TfrmEditStatusList : public TfrmEditIdNameList {
public:
    explicit TfrmEditStatusList(TZuProject* Project, QWidget* Parent = nullptr);

protected:
    int ItemCount() const override;
    QString ItemName(int Index) const override;
    QIcon ItemIcon(int Index) const override;
    bool RenameItem(int Index, const QString& Name) override;
};

class TfrmEditLabelList : public TfrmEditIdNameList {
public:
    explicit TfrmEditLabelList(TZuProject* Project, QWidget* Parent = nullptr);

protected:
    int ItemCount() const override;
    QString ItemName(int Index) const override;
    QIcon ItemIcon(int Index) const override;
    bool RenameItem(int Index, const QString& Name) override;
};
