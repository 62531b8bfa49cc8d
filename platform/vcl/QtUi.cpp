/*
 * Implements the Ui interface with Qt widgets. Each modal call builds its dialog on the stack,
 * runs exec() and maps Qt's answer onto a ModalResult or onto the caller's in/out fields. Desktop
 * alerts and balloon hints are kept one per kind or slot, in maps of QPointer. They are created
 * lazily and reused while alive, and once a window has deleted itself the next show builds a new
 * one.
 */
#include "platform/vcl/QtUi.h"

#include "platform/vcl/BalloonHint.h"
#include "platform/vcl/ButtonLetters.h"
#include "platform/vcl/DesktopAlert.h"
#include "platform/vcl/FileFilter.h"

#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace vcl {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    // MsgIcon::None, and any value outside the enum, give no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::SaveSaveAsCancel:
        // Only Save and Cancel are standard buttons; messageBox adds the Save As choice as an
        // extra button.
        return QMessageBox::Save | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

ModalResult FromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        // Any other button, Cancel and Save included, maps to mrCancel. SaveSaveAsCancel boxes are
        // mapped in messageBox instead.
        return mrCancel;
    }
}

// A message taller than half the screen (a long list of files) scrolls inside the box, so that the
// box and its buttons stay on screen.
void FitOnScreen(QMessageBox& box)
{
    // Looked up by the object name that QMessageBox gives its text label. If the label is not
    // found, or the layout is not a grid, the box is left unchanged.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    const int limit = screen->availableGeometry().height() / 2;
    // On an available height of 1080 pixels the limit is 540; a label whose hint is 540 or less
    // stays in place.
    if (label->sizeHint().height() <= limit)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    // Reads the label's cell and span before removing it, so that the scroll area takes exactly
    // its place.
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    scroll->setFixedHeight(limit);
    // Adds the scrollbar's width so the vertical bar does not squeeze the text into wrapping or a
    // sideways scroll.
    scroll->setMinimumWidth(label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    grid->addWidget(scroll, row, column, rows, columns);
}

// The 1-based entry of the chosen filter. With the details hidden, Qt may report the entry by its name
// alone, without the pattern list that ToQtNameFilters appended.
int ChosenEntry(const QStringList& filters, const QString& chosen, int fallback)
{
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& entry = filters.at(i);
        // Also compares the part before the last "(", whitespace-simplified, so "Text files
        // (*.txt)" matches a reported "Text files". The first match wins, so duplicate names give
        // the earlier entry.
        if (entry == chosen || entry.left(entry.lastIndexOf(u'(')).simplified() == chosen.simplified())
            return static_cast<int>(i) + 1;
    }
    return fallback;
}

// Shared by the open and the save dialog: filter, proposed name, and the choice read back.
bool RunFileDialog(FileDialog& dialog, QFileDialog::AcceptMode mode)
{
    QFileDialog box(nullptr, dialog.title, dialog.initialDir);
    box.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen)
        box.setFileMode(dialog.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.overwritePrompt);
    box.setOption(QFileDialog::HideNameFilterDetails, true);
    box.setDefaultSuffix(dialog.defaultExt);
    const QStringList filters = ToQtNameFilters(dialog.filter);
    if (!filters.isEmpty()) {
        box.setNameFilters(filters);
        // filterIndex is 1-based, and an index out of range falls back to the first filter. With
        // two filters, an index of 3 or 0 selects the first.
        box.selectNameFilter(filters.value(dialog.filterIndex - 1, filters.first()));
    }
    if (!dialog.fileName.isEmpty())
        box.selectFile(dialog.fileName);
    // Cancelling, or accepting with nothing selected, leaves the dialog's fields untouched.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.files = box.selectedFiles();
    // When several files are chosen, fileName is the first of them.
    dialog.fileName = dialog.files.first();
    if (!filters.isEmpty())
        dialog.filterIndex = ChosenEntry(filters, box.selectedNameFilter(), dialog.filterIndex);
    return true;
}

}  // namespace

ModalResult QtUi::messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    // Windows line breaks become single "\n"; plain-text format keeps a "<" in file names from
    // being read as markup.
    QMessageBox box(ToQtIcon(icon), caption, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    ToQtButtons(buttons));
    box.setTextFormat(Qt::PlainText);
    const QPushButton* saveAs = buttons == MsgButtons::SaveSaveAsCancel
                                    ? box.addButton(QObject::tr("Save As..."), QMessageBox::ActionRole)
                                    : nullptr;
    FitOnScreen(box);
    // Runs after the Save As button was added, so every button is covered.
    GiveAccelerators(box.buttons());
    const int button = box.exec();
    if (buttons == MsgButtons::SaveSaveAsCancel)
        return box.clickedButton() == saveAs ? mrNo : button == QMessageBox::Save ? mrYes : mrCancel;
    return FromQtButton(button);
}

bool QtUi::inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog box;
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(value);
    box.setOkButtonText(QObject::tr("&OK"));
    box.setCancelButtonText(QObject::tr("&Cancel"));
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

bool QtUi::openFileDialog(FileDialog& dialog) { return RunFileDialog(dialog, QFileDialog::AcceptOpen); }

bool QtUi::saveFileDialog(FileDialog& dialog) { return RunFileDialog(dialog, QFileDialog::AcceptSave); }

bool QtUi::selectFolder(const QString& caption, QString& folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(nullptr, caption, folder);
    // A cancelled dialog returns an empty string, and folder keeps its old value.
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

int QtUi::execModal(QDialog& form)
{
    const int result = form.exec();
    // Rejected becomes mrCancel. Any other code, such as one a form passes to done(), goes back
    // unchanged.
    return result == QDialog::Rejected ? mrCancel : result;
}

void QtUi::showAlert(AlertKind kind, const QString& title, const QString& text, AlertStay stay)
{
    // operator[] makes an empty entry the first time a kind is used.
    QPointer<DesktopAlert>& alert = alerts_[kind];
    if (alert.isNull())
        alert = new DesktopAlert(kind, [this](AlertKind k) { alertMessageClicked(k); });
    // UntilClosed passes 0 as the duration; otherwise kAlertDurationMs is passed.
    alert->present(title, text, stay == AlertStay::UntilClosed ? 0 : kAlertDurationMs);
}

void QtUi::closeAlert(AlertKind kind)
{
    const auto it = alerts_.find(kind);
    // find, unlike operator[], leaves the map unchanged. A missing or already deleted alert is
    // ignored.
    if (it != alerts_.end() && !it->second.isNull())
        it->second->close();
}

bool QtUi::isAlertShown(AlertKind kind) const
{
    const auto it = alerts_.find(kind);
    // A window that is hidden but not yet deleted counts as not shown.
    return it != alerts_.end() && !it->second.isNull() && it->second->isVisible();
}

void QtUi::showBalloon(const Balloon& balloon)
{
    QPointer<BalloonHint>& hint = balloons_[balloon.slot];
    // A new balloon for a slot in use is presented in the live window of that slot.
    if (hint.isNull())
        hint = new BalloonHint;
    hint->present(balloon);
}

void QtUi::hideBalloon(int slot)
{
    const auto it = balloons_.find(slot);
    if (it != balloons_.end() && !it->second.isNull())
        it->second->close();
}

bool QtUi::isBalloonShown(int slot) const
{
    const auto it = balloons_.find(slot);
    return it != balloons_.end() && !it->second.isNull() && it->second->isVisible();
}

}  // namespace vcl
