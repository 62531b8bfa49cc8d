/*
 * Builds and runs the modal dialog shown before an import: a bold options header, a
 * convert-to-native check box, a fold-out panel listing the files, and Go and Cancel buttons. The
 * constructor lays out the widgets and wires their signals, then reads the stored check-box state,
 * so a saved choice replaces the default of checked. SetFiles fills the list and the panel
 * caption, and ShowImportOptions calls it before running the dialog. Closing by either button goes
 * through done, which writes the check-box state back first, and the choice is read from the box
 * only when the result is OK.
 */
#include "host/word/ImportOptionsForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/word/ZuDocImporterBaseU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/IniFile.h"
#include "platform/vcl/SystemImageList.h"
#include "platform/vcl/Ui.h"
#include "host/ZuFlipPanel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Section and key of the check box's state in the window-state ini file, shared by LoadStates and
// SaveStates.
const QString kStateSection = QStringLiteral("frmImportOptions");
const QString kConvertKey = QStringLiteral("chkConvertToNative.Checked");
constexpr int kFilesPanelHeight = 100;  // what unfolding the file list adds to the dialog
}  // namespace

TfrmImportOptions::TfrmImportOptions(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmImportOptions"));
    setWindowTitle(GetLangStr(QStringLiteral("frmImportOptions")));
    hdrOptions = new QLabel(GetLangStr(QStringLiteral("hdrOptions")), this);
    hdrOptions->setObjectName(QStringLiteral("hdrOptions"));
    QFont bold = hdrOptions->font();
    bold.setBold(true);
    hdrOptions->setFont(bold);
    chkConvertToNative = new QCheckBox(GetLangStr(QStringLiteral("chkConvertToNative")), this);
    chkConvertToNative->setObjectName(QStringLiteral("chkConvertToNative"));
    // Checked by default; LoadStates at the end of the constructor may replace this, and passes it
    // as the fallback when the file has no entry.
    chkConvertToNative->setChecked(true);
    pnlFiles = new TZuFlipPanel(QStringLiteral("pnlFiles"), QString(), this);
    pnlFiles->SetGlyphs(dmImages()->GetExpandGlyph(), dmImages()->GetCollapseGlyph());
    treeFiles = new QTreeWidget(pnlFiles);
    treeFiles->setObjectName(QStringLiteral("treeFiles"));
    treeFiles->setHeaderHidden(true);
    treeFiles->setRootIsDecorated(false);
    treeFiles->setIconSize(QSize(16, 16));
    treeFiles->setTextElideMode(Qt::ElideMiddle);  // the file's own name stays in sight
    pnlFiles->Content()->addWidget(treeFiles);
    // Starts folded, so the height taken from sizeHint below is the folded height that
    // pnlFilesToggled then grows and shrinks.
    pnlFiles->SetExpanded(false);
    btnGo = new QPushButton(GetLangStr(QStringLiteral("btnGo")), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnGo->setDefault(true);
    btnCancel = new QPushButton(GetLangStr(QStringLiteral("btnCancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGo);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hdrOptions);
    layout->addWidget(chkConvertToNative);
    // Stretch factor 1 gives the files panel all extra height, so the header, check box and
    // buttons keep their size when the dialog grows.
    layout->addWidget(pnlFiles, 1);
    layout->addLayout(buttons);

    // Every toggle runs the handler, including those from LoadStates and from the handler itself;
    // its re-check toggles once more but then finds the box checked and stops.
    connect(chkConvertToNative, &QCheckBox::toggled, this, [this] { chkConvertToNativeClick(); });
    connect(btnGo, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    pnlFiles->OnExpandedChanged = [this] { pnlFilesToggled(); };
    // Width 460; the height is what the layout needs with the list folded.
    resize(460, sizeHint().height());
    LoadStates();
}

void TfrmImportOptions::SetFiles(const QStringList& Files)
{
    // Cleared first, so a second call replaces the rows instead of adding to them; an empty list
    // leaves the tree empty and the caption counting 0.
    treeFiles->clear();
    vcl::SystemImageList& icons = KzHelper.SystemImages();
    for (const QString& file : Files) {
        auto* row = new QTreeWidgetItem(treeFiles, {file});
        row->setIcon(0, icons.icon(KzHelper.ExtIconIndex(file)));
        row->setToolTip(0, file);
    }
    // The count fills the format string; three files, for example, pass 3.
    pnlFiles->SetCaption(GetLangStrFmt(QStringLiteral("sAboutToImportFiles"), {int(Files.count())}));
}

// Only a default importer could take files as they are, and there is none: conversion stays on.
void TfrmImportOptions::chkConvertToNativeClick()
{
    if (!GetDocImporterClassList().DefaultImporterClass && !chkConvertToNative->isChecked())
        chkConvertToNative->setChecked(true);
}

void TfrmImportOptions::pnlFilesToggled()
{
    // For example, a 200-pixel dialog becomes 300 when the list unfolds and 200 again when it
    // folds; the width stays.
    resize(width(), height() + (pnlFiles->Expanded() ? kFilesPanelHeight : -kFilesPanelHeight));
}

void TfrmImportOptions::LoadStates()
{
    const vcl::IniFile states(ZuApp()->WinStateIniFile());
    chkConvertToNative->setChecked(states.readBool(kStateSection, kConvertKey, chkConvertToNative->isChecked()));
}

// Like every stored window state, written only into a state file that exists.
void TfrmImportOptions::SaveStates()
{
    const QString file = ZuApp()->WinStateIniFile();
    if (!QFileInfo::exists(file))
        return;
    vcl::IniFile states(file);
    states.writeBool(kStateSection, kConvertKey, chkConvertToNative->isChecked());
}

void TfrmImportOptions::done(int Result)
{
    // Runs for accept and reject alike, before QDialog::done ends the dialog and sets its result.
    SaveStates();
    QDialog::done(Result);
}

bool ShowImportOptions(const QStringList& Files, bool& Convert)
{
    // On the stack: the dialog and its widgets go away when this function returns.
    TfrmImportOptions form;
    form.SetFiles(Files);
    // Any other result, such as Cancel or closing the window, returns false and leaves Convert
    // untouched.
    if (vcl::GetUi().execModal(form) != vcl::mrOk)
        return false;
    Convert = form.chkConvertToNative->isChecked();
    return true;
}
