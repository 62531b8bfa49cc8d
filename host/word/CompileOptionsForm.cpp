// The compile options frame and dialog.
#include "host/word/CompileOptionsForm.h"

#include "host/ZuAppU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Button ids in gbFilter, with one bit per restriction: 1 for included-only and 2 for
// visible-only, so 3 combines both.
enum FilterItem { fiAll = 0, fiIncluded = 1, fiVisible = 2, fiVisibleIncluded = 3 };

// Each box gets its own row so it can be indented; an indented box starts 20 pixels further right.
QCheckBox* NewCheckBox(QWidget* Parent, QVBoxLayout* Layout, const char* Name, const QString& Caption, bool Indented)
{
    auto* box = new QCheckBox(Caption, Parent);
    box->setObjectName(QLatin1String(Name));
    auto* row = new QHBoxLayout;
    if (Indented)
        row->addSpacing(20);  // under the box it depends on
    row->addWidget(box, 1);
    Layout->addLayout(row);
    return box;
}

}  // namespace

TfraCompileOptions::TfraCompileOptions(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("fraCompileOptions"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Branch To Compile:"), this));
    lblBranch = new QLabel(this);
    lblBranch->setObjectName(QStringLiteral("lblBranch"));
    column->addWidget(lblBranch);

    auto* filterBox = new QGroupBox(QStringLiteral("Which Documents To Include"), this);
    auto* filterColumn = new QVBoxLayout(filterBox);
    gbFilter = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("&All documents"),
                               QStringLiteral("All documents that are &marked as \"Included When Compile\""),
                               QStringLiteral("All &visible documents in the project outline"),
                               QStringLiteral("All visible documents that a&re marked as \"Included When Compile\"")};
    for (int i = 0; i < items.count(); ++i) {
        auto* radio = new QRadioButton(items[i], filterBox);
        // The id is the index in items, so it matches FilterItem.
        gbFilter->addButton(radio, i);
        filterColumn->addWidget(radio);
    }
    column->addWidget(filterBox);

    auto* propsBox = new QGroupBox(QStringLiteral("Document Properties"), this);
    auto* props = new QVBoxLayout(propsBox);
    chkIncludeTitles = NewCheckBox(propsBox, props, "chkIncludeTitles",
                                   QStringLiteral("Include Document &Titles Of The Outliner"), false);
    chkHeadingStyles = NewCheckBox(propsBox, props, "chkHeadingStyles",
                                   QStringLiteral("Apply &Heading Styles To Titles"), true);
    chkGenTOC = NewCheckBox(propsBox, props, "chkGenTOC",
                            QStringLiteral("&Generate TOC (Table Of Contents) Base On Heading Styles"), false);
    chkTocAtDocEnd = NewCheckBox(propsBox, props, "chkTocAtDocEnd", QStringLiteral("TOC At Document &End"), true);
    chkIncludeTexts = NewCheckBox(propsBox, props, "chkIncludeTexts", QStringLiteral("Include Document Te&xts"), false);
    column->addWidget(propsBox);

    connect(chkIncludeTitles, &QCheckBox::toggled, this, [this] { chkIncludeTitlesClick(); });
    connect(chkGenTOC, &QCheckBox::toggled, this, [this] { chkGenTOCClick(); });
}

void TfraCompileOptions::SetOptions(const TZuCompileOptions& Options)
{
    // rootDoc_ is kept for HasDocsToCompile; a null RootDoc shows an empty branch label.
    rootDoc_ = Options.RootDoc;
    lblBranch->setText(Options.RootDoc ? Options.RootDoc->Title : QString());
    // For example, VisibleDocsOnly true and ExplicitlyIncludedOnly false gives fiVisible, id 2.
    const int item = Options.VisibleDocsOnly ? (Options.ExplicitlyIncludedOnly ? fiVisibleIncluded : fiVisible)
                                             : (Options.ExplicitlyIncludedOnly ? fiIncluded : fiAll);
    gbFilter->button(item)->setChecked(true);
    chkIncludeTitles->setChecked(Options.IncludeTitles);
    chkHeadingStyles->setChecked(Options.ApplyHeadingStyles);
    chkGenTOC->setChecked(Options.GenerateTOC);
    chkTocAtDocEnd->setChecked(Options.TOCAtDocEnd);
    chkIncludeTexts->setChecked(Options.IncludeTexts);
    // Called directly because setChecked emits toggled only on a change, so the dependent boxes
    // would keep stale enabling when the value is unchanged.
    chkIncludeTitlesClick();
    chkGenTOCClick();
}

void TfraCompileOptions::GetOptions(TZuCompileOptions& Options) const
{
    // No checked button gives -1, which leaves both flags false, as for fiAll.
    const int item = gbFilter->checkedId();
    Options.VisibleDocsOnly = item == fiVisible || item == fiVisibleIncluded;
    Options.ExplicitlyIncludedOnly = item == fiIncluded || item == fiVisibleIncluded;
    Options.IncludeTitles = chkIncludeTitles->isChecked();
    Options.ApplyHeadingStyles = chkHeadingStyles->isChecked();
    Options.GenerateTOC = chkGenTOC->isChecked();
    Options.TOCAtDocEnd = chkTocAtDocEnd->isChecked();
    Options.IncludeTexts = chkIncludeTexts->isChecked();
}

bool TfraCompileOptions::ValidateOptions(bool ShowMessages)
{
    // Titles or texts must be included; only then is the branch checked for documents, and that
    // check shows its own message whatever ShowMessages is.
    if (chkIncludeTitles->isChecked() || chkIncludeTexts->isChecked())
        return HasDocsToCompile();
    if (ShowMessages)
        ZuApp()->ShowBalloon(GetLangStr(QStringLiteral("sMustIncTitlesOrTexts")), chkIncludeTexts, QString());
    return false;
}

bool TfraCompileOptions::HasDocsToCompile()
{
    // Without a root document no branch is checked and the options pass.
    if (!rootDoc_)
        return true;
    TZuCompileOptions filter;
    // The filter comes from the dialog's current, unconfirmed choices, not from the options last
    // passed in.
    GetOptions(filter);
    if (rootDoc_->HasFilteredDescendants(filter, true))
        return true;
    KzHelper.ShowInfo(GetLangStrFmt(QStringLiteral("sNoChildDocsToCompile"), {rootDoc_->Title}));
    return false;
}

void TfraCompileOptions::chkIncludeTitlesClick() { chkHeadingStyles->setEnabled(chkIncludeTitles->isChecked()); }

void TfraCompileOptions::chkGenTOCClick() { chkTocAtDocEnd->setEnabled(chkGenTOC->isChecked()); }

// --- the dialog ----------------------------------------------------------------------------------------

TfrmCompileOptions::TfrmCompileOptions(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmCompileOptions"));
    setWindowTitle(QStringLiteral("Compile (Merge) Options"));
    auto* column = new QVBoxLayout(this);
    Frame = new TfraCompileOptions(this);
    column->addWidget(Frame);
    auto* buttons = new QHBoxLayout;
    btnShowDocLevelOptions = new QPushButton(QStringLiteral("&Other Options"), this);
    btnShowDocLevelOptions->setObjectName(QStringLiteral("btnShowDocLevelOptions"));
    btnShowDocLevelOptions->setToolTip(QStringLiteral("Show where to set compilation options for each documents."));
    btnGo = new QPushButton(QStringLiteral("Com&pile!"), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    // Enter runs the same validation as a click on Compile.
    btnGo->setDefault(true);
    bntCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    bntCancel->setObjectName(QStringLiteral("bntCancel"));
    buttons->addWidget(btnShowDocLevelOptions);
    buttons->addStretch();
    buttons->addWidget(btnGo);
    buttons->addWidget(bntCancel);
    column->addLayout(buttons);
    connect(btnGo, &QPushButton::clicked, this, [this] { btnGoClick(); });
    connect(bntCancel, &QPushButton::clicked, this, [this] { done(vcl::mrCancel); });
    // Shows the document-level options pane while this dialog stays open.
    connect(btnShowDocLevelOptions, &QPushButton::clicked, this, [] { ZuApp()->ShowCompileOptions(); });
}

void TfrmCompileOptions::btnGoClick()
{
    // On failed validation the dialog stays open with the balloon or info message shown.
    if (Frame->ValidateOptions(true))
        done(vcl::mrOk);
}

bool ShowCompileOptions(TZuCompileOptions& Options)
{
    // Created on the first call and reused; SetOptions reloads every control each time, so earlier
    // choices do not carry over.
    static TfrmCompileOptions* const form = new TfrmCompileOptions;  // kept for later calls
    form->Frame->SetOptions(Options);
    // Options is written back only on mrOk; a cancel leaves it unchanged.
    if (vcl::GetUi().execModal(*form) != vcl::mrOk)
        return false;
    form->Frame->GetOptions(Options);
    return true;
}
