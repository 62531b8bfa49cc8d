// A project whose file vanished, or was replaced, while it was open.
#include "model/ZuProjectRescueU.h"

#include "model/DocsDbU.h"
#include "model/ZuProjectRepairU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <exception>

namespace {

constexpr double kSameTime = 1e-8;   // in days, a millisecond: the same moment as stored

// The file now at the project's path is this project (same creation time), saved no later than the
// open one: copying the open one over it loses nothing.
bool SameProjectCameBack(const TZuProject* project)
{
    if (!QFileInfo(project->FileName).isFile())
        return false;
    try {
        sqlite::Database file(project->FileName);
        file.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement row = file.prepare(QStringLiteral("select Created, Modified from Project"));
        return row.step() && std::abs(row.columnDouble(0) - vcl::ToJulianDay(project->Created)) < kSameTime &&
               row.columnDouble(1) <= vcl::ToJulianDay(project->Modified) + kSameTime;
    } catch (const std::exception&) {
        return false;   // not a project file, or unreadable: another file
    }
}

// Copies the open connection into File and goes on there (its lock, then its name).
bool MoveProjectTo(TZuProject* project, const QString& file)
{
    IDocsDb& db = *project->Db;
    const bool existed = QFileInfo::exists(file);
    if (!db.SaveRescuedCopy(file)) {
        if (!existed)
            QFile::remove(file);   // nothing half-made is left behind
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjRescuedCopyFailed"), {file}));
        return false;
    }
    QString reason = GetLangStr(QStringLiteral("sPrjRescueFileGoneAgain"));
    bool opened = false;
    try {
        opened = db.Open(file, false);   // false: the copy went before it could be opened
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    }
    if (!opened) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjRescueOpenFailed"), {file, reason}));
        return false;
    }
    project->FileName = file;
    return true;
}

// The writer's file for the copy; empty when the dialog was cancelled. A file chosen in place of an
// existing one is removed first: the copy cannot be written into a file that is not a project.
QString ChooseRescueFile(const TZuProject* project)
{
    const QFileInfo old(project->FileName);
    vcl::FileDialog dialog;
    dialog.title = GetLangStr(QStringLiteral("sPrjRescueDialogTitle"));
    dialog.filter = QStringLiteral("Tamblor Project (*.zuprj)|*.zuprj|All Files (*.*)|*.*");
    dialog.initialDir = old.dir().exists() ? old.absolutePath() : QString();
    dialog.fileName = QFileInfo(RescuedCopyName(old)).fileName();
    dialog.defaultExt = QStringLiteral("zuprj");
    dialog.overwritePrompt = true;
    if (!vcl::GetUi().saveFileDialog(dialog))
        return {};
    if (QFileInfo::exists(dialog.fileName))
        KzHelper.DeleteFile(dialog.fileName, false);   // a file in use is refused with the reason
    return dialog.fileName;
}

vcl::ModalResult AskForRescue(const TZuProject* project, TZuRescueMoment moment)
{
    const QString gone = GetLangStrFmt(QStringLiteral("sPrjFileGone"), {project->FileName}) + QStringLiteral("\r\n\r\n");
    switch (moment) {
    case TZuRescueMoment::Close:
        return vcl::GetUi().askYesNoCancel(gone + GetLangStr(QStringLiteral("sPrjRescueOnClose")));
    case TZuRescueMoment::Resume:
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjFileMissingOnResume"), {project->FileName}));
        return vcl::GetUi().askYesNo(GetLangStr(QStringLiteral("sPrjRescueOffer"))) ? vcl::mrYes : vcl::mrNo;
    case TZuRescueMoment::Save: break;
    }
    return vcl::GetUi().askYesNo(gone + GetLangStr(QStringLiteral("sPrjRescueOffer"))) ? vcl::mrYes : vcl::mrNo;
}

TZuRescueResult OfferRescue(TZuProject* project, TZuRescueMoment moment)
{
    const vcl::ModalResult answer = AskForRescue(project, moment);
    if (answer == vcl::mrNo && moment == TZuRescueMoment::Close)
        return TZuRescueResult::Discard;
    if (answer != vcl::mrYes)
        return TZuRescueResult::KeptUnsaved;
    QString file;
    try {
        file = ChooseRescueFile(project);
    } catch (const std::exception& error) {
        KzHelper.ShowError(QString::fromUtf8(error.what()));
        return TZuRescueResult::KeptUnsaved;
    }
    if (file.isEmpty() || !MoveProjectTo(project, file))
        return TZuRescueResult::KeptUnsaved;
    return TZuRescueResult::Moved;
}

}  // namespace

TZuRescueResult EnsureProjectFile(TZuProject* Project, TZuRescueMoment Moment)
{
    if (!Project->Db->FileMoved())
        return TZuRescueResult::InPlace;
    if (SameProjectCameBack(Project) && MoveProjectTo(Project, Project->FileName))
        return TZuRescueResult::Moved;
    return OfferRescue(Project, Moment);
}
