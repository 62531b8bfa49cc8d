/*
 * Creates the progress controls of a file-by-file dialog and updates them as work goes on. Build
 * must run first: it makes every control in the form and places them in a four-row grid. Reset and
 * ShowStep only change what the controls show.
 */
#include "host/word/FileProgressControlsU.h"

#include "model/util/OstrelUtils.h"
#include "platform/vcl/SystemImageList.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

void TZuFileProgressControls::Build(QDialog* Form)
{
    lblFileLabel = new QLabel(Form);
    lblFileLabel->setObjectName(QStringLiteral("lblFileLabel"));
    lblFileIcon = new QLabel(Form);
    lblFileName = new QLabel(Form);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    // A long path is shortened in its middle instead of widening the dialog.
    lblFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ProgressBar = new QProgressBar(Form);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    lblProgress = new QLabel(Form);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    btnCancel = new QPushButton(GetLangStr(QStringLiteral("btnCancel")), Form);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* grid = new QGridLayout(Form);
    auto* file = new QHBoxLayout;
    file->addWidget(lblFileIcon);
    // Stretch 1 gives the name the rest of the row, while the icon keeps its own width.
    file->addWidget(lblFileName, 1);
    grid->addWidget(lblFileLabel, 0, 0);
    grid->addLayout(file, 0, 1);
    grid->addWidget(ProgressBar, 1, 0, 1, 2);
    grid->addWidget(lblProgress, 2, 0, 1, 2);
    // The file is in row 0, the bar in row 1 and the progress text in row 2 across both columns;
    // Cancel is in row 3, at the right of column 1.
    grid->addWidget(btnCancel, 3, 1, Qt::AlignRight);
}

void TZuFileProgressControls::Reset()
{
    lblFileLabel->setText(GetLangStr(QStringLiteral("lblFileLabel")));
    lblFileIcon->clear();
    lblFileName->clear();
    lblFileName->setToolTip(QString());
    ProgressBar->setValue(0);
    lblProgress->setText(GetLangStr(QStringLiteral("lblProgressNotStarted")));
}

void TZuFileProgressControls::ShowStep(const QString& FileName, int IconIndex, int Step, int Count,
                                       const QString& Progress)
{
    // Elided to the label's width at this call; the full name stays in the tooltip.
    lblFileName->setText(lblFileName->fontMetrics().elidedText(FileName, Qt::ElideMiddle, lblFileName->width()));
    lblFileName->setToolTip(FileName);
    vcl::SystemImageList& icons = KzHelper.SystemImages();
    lblFileIcon->setPixmap(icons.icon(IconIndex).pixmap(16, 16));
    // The maximum is set before the value because QProgressBar ignores a value outside its range:
    // Step 5 against an old maximum of 3 would be lost.
    ProgressBar->setMaximum(Count);
    ProgressBar->setValue(Step);
    lblProgress->setText(Progress);
}
