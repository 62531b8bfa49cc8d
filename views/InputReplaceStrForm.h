#pragma once
// The "Replace Matches" dialog: shows what the project search looked for, asks for the replacement
// (offering the last one confirmed, kept in the project) and offers to save a revision first.
#include <QDialog>

#include <memory>

class IDocsDb;
namespace Ui {
class InputReplaceStrForm;
}

class TfrmInputReplaceStr : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputReplaceStr(QWidget* Parent = nullptr);
    ~TfrmInputReplaceStr() override;

    std::unique_ptr<Ui::InputReplaceStrForm> ui;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void lnkSavePrjRevClick();
};

// Shows the dialog modally; true when the user chose "Go", ReplaceWith then holding the text
// (possibly empty), which is stored as the project's last replacement.
bool InputReplaceStr(IDocsDb* DocsDb, const QString& FindWhat, QString& ReplaceWith);
