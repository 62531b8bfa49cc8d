#pragma once
// The compile options: the frame that edits and validates them and the dialog around it
// ("Compile (Merge) Options").
#include "model/ZuDocU.h"

#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

class TfraCompileOptions : public QWidget {
public:
    explicit TfraCompileOptions(QWidget* Parent = nullptr);

    void SetOptions(const TZuCompileOptions& Options);
    // Every field but RootDoc.
    void GetOptions(TZuCompileOptions& Options) const;
    bool ValidateOptions(bool ShowMessages);
    bool HasDocsToCompile();

    QLabel* lblBranch = nullptr;
    QButtonGroup* gbFilter = nullptr;
    QCheckBox* chkIncludeTitles = nullptr;
    QCheckBox* chkHeadingStyles = nullptr;
    QCheckBox* chkGenTOC = nullptr;
    QCheckBox* chkTocAtDocEnd = nullptr;
    QCheckBox* chkIncludeTexts = nullptr;

private:
    void chkIncludeTitlesClick();
    void chkGenTOCClick();

    TZuDoc* rootDoc_ = nullptr;
};

class TfrmCompileOptions : public QDialog {
public:
    explicit TfrmCompileOptions(QWidget* Parent = nullptr);

    TfraCompileOptions* Frame = nullptr;
    QPushButton* btnGo = nullptr;
    QPushButton* bntCancel = nullptr;
    QPushButton* btnShowDocLevelOptions = nullptr;

private:
    void btnGoClick();
};

// The options dialog for Options (RootDoc set by the caller): true when "Compile!" was pressed and the
// choice passed validation, Options then holding it; false on cancel, Options unchanged.
bool ShowCompileOptions(TZuCompileOptions& Options);
