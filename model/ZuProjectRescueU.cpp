// A project whose file vanished, or was replaced, while it was open.
#include "model/ZuProjectRescueU.h"

#include "model/DocsDbSchemaU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectRepairU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"
#include "platform/vcl/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

// What the file now at the project's path is: gone or not a project, this project as this connection
// last saved it (a sync client or a copy put it back), or another version of a project.
enum class TFileAtPath { NoProject, OurVersion, OtherVersion };

TFileAtPath FileAtPath(const TZuProject* project)
{
    if (!QFileInfo(project->FileName).isFile())
        return TFileAtPath::NoProject;
    try {
        sqlite::Database file(project->FileName);
        file.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement row = file.prepare(QStringLiteral("select OptionValue from ProjectOptions where "
                                                            "lower(OptionKey)=lower(?)"));
        row.bind(1, SaveTokenKey());
        const QString token = row.step() ? row.columnText(0) : QString();
        const QString ours = project->Db->GetSaveToken();
        // The same token in a file another program changed since (without a token of its own) is
        // another version too.
        const bool same = !ours.isEmpty() && token == ours && !project->Db->ChangedElsewhere();
        return same ? TFileAtPath::OurVersion : TFileAtPath::OtherVersion;
    } catch (const std::exception&) {
        return TFileAtPath::NoProject;  // not a project file, or unreadable: another file
    }
}

// Copies the open connection into File and goes on there (its lock, then its name).
bool MoveProjectTo(TZuProject* project, const QString& file)
{
    IDocsDb& db = *project->Db;
    const bool existed = QFileInfo::exists(file);
    // A copy of a damaged file keeps the damage that lies outside its indexes: it could not be written
    // either.
    QString why;
    const TRescuedCopy copy = db.SaveRescuedCopy(file, why);
    if (copy != TRescuedCopy::Saved) {
        if (!existed)
            QFile::remove(file);  // nothing half-made is left behind
        if (copy == TRescuedCopy::KeepsDamage)
            KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjRescuedCopyDamaged"), {file}));
        else
            KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjRescuedCopyFailed"), {file, why}));
        return false;
    }
    QString reason = GetLangStr(QStringLiteral("sPrjRescueFileGoneAgain"));
    bool opened = false;
    try {
        opened = db.Open(file, false);  // false: the copy went before it could be opened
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

// Another version is never saved over: ours goes into a new file beside it, and the writer learns
// both names.
bool KeepBothVersions(TZuProject* project)
{
    const QString other = project->FileName;
    const QString ours = RescuedCopyName(QFileInfo(other));
    if (!MoveProjectTo(project, ours))
        return false;
    KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sPrjOtherVersionAtPath"), {other, ours}));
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
    // Read-only media take no new file: the writer's home folder is proposed instead.
    const bool besideOld = old.dir().exists() && QFileInfo(old.absolutePath()).isWritable();
    dialog.initialDir = besideOld ? old.absolutePath() : QDir::homePath();
    dialog.fileName = QFileInfo(RescuedCopyName(old)).fileName();
    dialog.defaultExt = QStringLiteral("zuprj");
    dialog.overwritePrompt = true;
    if (!vcl::GetUi().saveFileDialog(dialog))
        return {};
    if (QFileInfo::exists(dialog.fileName))
        KzHelper.DeleteFile(dialog.fileName, false);  // a file in use is refused with the reason
    return dialog.fileName;
}

// Why the project cannot be saved where it is: its file went, may not be changed, or is damaged.
QString WhyNotInPlace(const TZuProject* project)
{
    const IDocsDb& db = *project->Db;
    const QString why = db.IsWriteProtected() ? QStringLiteral("sPrjFileReadOnly")
                        : db.IsReadOnly()     ? QStringLiteral("sPrjFileDamagedNotSaved")
                                              : QStringLiteral("sPrjFileGone");
    return GetLangStrFmt(why, {project->FileName});
}

vcl::ModalResult AskForRescue(const TZuProject* project, TZuRescueMoment moment)
{
    const QString gone = WhyNotInPlace(project) + QStringLiteral("\r\n\r\n");
    switch (moment) {
    case TZuRescueMoment::Close:
        return vcl::GetUi().askYesNoCancel(gone + GetLangStr(QStringLiteral("sPrjRescueOnClose")));
    case TZuRescueMoment::Resume:
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjFileMissingOnResume"), {project->FileName}));
        return vcl::GetUi().askYesNo(GetLangStr(QStringLiteral("sPrjRescueOffer"))) ? vcl::mrYes : vcl::mrNo;
    case TZuRescueMoment::Save:
        break;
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
    if (Project->Db->IsReadOnly())
        return OfferRescue(Project, Moment);
    if (!Project->Db->FileMoved()) {
        if (!Project->Db->ChangedElsewhere())
            return TZuRescueResult::InPlace;
        // Written over in place by another program: its version is never saved over either.
        return KeepBothVersions(Project) ? TZuRescueResult::Moved : OfferRescue(Project, Moment);
    }
    switch (FileAtPath(Project)) {
    case TFileAtPath::OurVersion:
        if (MoveProjectTo(Project, Project->FileName))
            return TZuRescueResult::Moved;
        break;
    case TFileAtPath::OtherVersion:
        if (KeepBothVersions(Project))
            return TZuRescueResult::Moved;
        break;
    case TFileAtPath::NoProject:
        break;
    }
    return OfferRescue(Project, Moment);
}
