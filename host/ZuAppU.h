#pragma once
// The application controller: one process-wide object, reached through ZuApp(), that gives every
// part the shared services of the running add-in: the active Word window's panes, forms and
// project, the project operator and the per-user data, folders and files, alerts, balloons and the
// busy cursor, dates of stored data, and the project commands that span Word windows.
#include "host/DocMetaDataFormIntf.h"
#include "host/PrjMgrFormIntf.h"
#include "host/PrjMgrPaneIntf.h"
#include "host/ZuAddInHostIntf.h"
#include "host/ZuDocCompilerIntf.h"
#include "host/ZuFormHooksU.h"
#include "host/ZuTabStripIntf.h"
#include "model/ZuDocU.h"
#include "model/ZuModelServicesIntf.h"
#include "platform/vcl/DateTime.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class IZuProjectObserver;
class QAction;
class QMenu;
class QWidget;
class TZuBakMgrBase;
class TZuProject;
class TZuProjectList;
class TZuProjectOperator;
class TZuUserData;

namespace vcl {
struct FormatSettings;
}

// A menu item's click: the item carries the status or label id in its data.
using TZuMenuClick = std::function<void(QAction* Item)>;

class TZuApp : public IZuModelServices {
public:
    TZuApp();
    ~TZuApp() override;
    TZuApp(const TZuApp&) = delete;
    TZuApp& operator=(const TZuApp&) = delete;

    // The default header of alerts and balloons.
    const QString ProductTitle;
    // Forms and services of other units, registered when the add-in starts.
    TZuFormHooks Hooks;

    void SetAddInHost(IZuAddInHost* Host) { host_ = Host; }
    IZuAddInHost* AddInHost() const { return host_; }
    // The compile form is made by Create on first use and kept.
    void SetNativeDocCompilerFactory(std::function<std::unique_ptr<IZuDocCompiler>()> Create);

    // --- the active Word window (each nullptr without one) ---
    IPrjMgrPane* GetActivePrjMgrPane();
    IPrjMgrForm* ActivePrjMgrForm();
    TZuProject* ActiveProject();
    IZuTabStrip* ActiveTabsForm();
    IDocMetaDataForm* ActiveDocMetaDataForm();
    QWidget* GetParentWindowHandle();
    // Called by the project manager form right after it opened or created Project: shows the
    // window's project panes and attaches, in this order, the add-in module, the project manager
    // pane, the tab strip and the document properties form, then the form itself through the pane.
    void RegisterProjectObservers(TZuProject* Project);
    // The active tab strip's observer, told last but one when a project closes.
    IZuProjectObserver* ActiveTabsObserver();

    // --- services made on first use and kept ---
    TZuProjectOperator* ProjectOperator();
    TZuUserData& UserData() override;  // over UserOptionsFile
    // Closes the per-user database's connection (reopened on the next UserData), so that the add-in
    // module can shut SQLite down when it is destroyed.
    void ReleaseUserData();
    // Throws vcl::Exception when no compile form can be made.
    IZuDocCompiler* NativeDocCompiler();
    // A new backup manager over the archive Target, one per operation.
    std::unique_ptr<TZuBakMgrBase> NewBackupManager(const QString& Target) const;

    // --- projects open in any Word window ---
    bool ActivateProjectWindow(const QString& FileName);
    TZuProject* FindOpenProject(const QString& FileName);
    bool GetOpenProjects(TZuProjectList& List) override;
    void AfterProjectFileMoved(TZuProject* Project) override;
    bool ActiveDocumentIsOnDisk();

    // --- folders and files (built anew on each call; the two data folders are made when missing) ---
    QString UserDataDir() const;
    QString CommonDataDir() const;
    QString UserOptionsFile() const;
    QString WinStateIniFile() const;
    QString SharedManualFile() const;
    // The user's own copy of the manual in the documents folder, refreshed from the shared copy on
    // every call (unless it is open: then the open copy stays).
    QString GetUserManualFile() const;
    QString OutlineReportTemplate() const;
    QString HelpFile() const;        // there is no help file: always empty
    QString ModuleFileName() const;  // the library (or program) this code was loaded from

    // --- web and mail ---
    QString GetSupportEmail() const;
    QString GetWebsiteUrl() const override;
    QString GetContactUrl() const;
    QString GetFaqUrl() const;
    // The update-check page with the library's file version as the "v" query value.
    QString GetCheckUpdateUrl() const;

    // --- versions, extensions and names ---
    QString GetDllVersion() const;
    QString GetVersionCaption();  // computed once
    // Word's native document extension for the host version: ".docx" from version 12 on, else ".doc".
    QString DefaultDocExt(bool WithDot) const override;
    // The template extension: "dotx" from version 12 on, else "dot"; with a leading "." when asked.
    QString DefaultTemplateExt(bool WithDot) const override;
    bool IsWordDocFile(const QString& FileName) const;
    bool IsTextFile(const QString& FileName) const;
    bool IsDefaultDocExt(const QString& Ext) const override;
    // Project file names end with ".zuprj" exactly (letter case counts).
    bool IsProjectFile(const QString& FileName) const;
    QString EnsureProjectExt(const QString& FileName) const;

    // --- user interface ---
    // The busy cursor does not nest: every EndBusy restores the default cursor. Pair them with
    // TZuBusyCursor.
    void BeginBusy() override;
    void EndBusy() override;
    // Desktop alerts shown for 5 s, headed by Title or, when it is empty, the product title.
    void ShowInfoAlert(const QString& Message, const QString& Title);
    void ShowInfoAlert(const QString& Message) override { ShowInfoAlert(Message, {}); }
    void ShowLastingInfoAlert(const QString& Message) override;
    void ShowWarningAlert(const QString& Message, const QString& Title = {});
    void ShowErrorAlert(const QString& Message, const QString& Title = {});
    // The first balloon hint at a control or a screen rectangle, and the second one (only for the
    // hint that tells how to restore a hidden pane); each shown for 5 s. Balloons, control hints
    // included, grow from their centre over BalloonGrowMs.
    static constexpr int BalloonGrowMs = 300;
    void ShowBalloon(const QString& Text, QWidget* Control, const QString& Header);
    void ShowBalloonAt(const QString& Text, const QRect& ScreenRect, const QString& Header);
    void ShowRestoreBalloon(const QString& Text, const QRect& ScreenRect, const QString& Header);
    void HideBalloon();
    // The hint font is remembered at start-up and put back when someone changed it.
    void SaveHintFontName();
    void RestoreHintFont();
    // Asks before Doc goes to the Trash; false without a question when it cannot go there.
    bool ConfirmTrash(TZuDoc* Doc);
    // Fill ParentItem (when given) or PopupMenu with the project's statuses or labels: one item per
    // entry with its icon, its id as data and ClickHandler, then the filter item when FilterHandler
    // is given and the list editor item when WithEditEntry.
    void BuildStatusMenu(TZuProject* Project, QMenu* PopupMenu, bool WithEditEntry, QMenu* ParentItem,
                         const TZuMenuClick& FilterHandler, const TZuMenuClick& ClickHandler);
    void BuildLabelMenu(TZuProject* Project, QMenu* PopupMenu, bool WithEditEntry, QMenu* ParentItem,
                        const TZuMenuClick& FilterHandler, const TZuMenuClick& ClickHandler);
    void EditStatusList(TZuProject* Project);
    void EditLabelList(TZuProject* Project);
    void EditStatusListClick();
    void EditLabelListClick();
    int ManageTags(TZuProject* Project);
    void ShowCompileOptions();
    void ShowCompileTarget(TZuDoc* OutputDoc, TZuDoc* ExportFolder) override;
    bool CompileDocs(TZuDoc* OutputDoc, TZuProject* Project, const TZuDocList& Docs, TZuDoc* RootDoc,
                     const TZuCompileOptions& Options, bool ShowUI) override;
    TPngImageList* StatusImages() override;
    TPngImageList* LabelImages() override;
    void BuildDefaultStatusList(TZuDocStatusList& List) const override;
    void BuildDefaultLabelList(TZuDocLabelList& List) const override;
    void CommitCorkboardEdits();

    // --- dates in stored data ---
    // Date-times in stored data (the backup archive's revision index), in US English whatever the
    // user's locale: "3/5/2024 2:10:42 PM", the time left out at exactly midnight. Parsing gives 0
    // for text that does not read as such a date-time.
    const vcl::FormatSettings& UsFormatSettings() const;
    QString FormatDateTime(TDateTime DateTime) const override;
    TDateTime ParseDateTime(const QString& Text) const override;

    // --- project commands ---
    // A blank document in a new Word window, whose project manager pane then shows its form.
    // False, after saying why, when the new window has no project manager pane.
    bool NewWordWindow();
    // A new Word window whose project manager form runs Open; when that fails the window's pane
    // shows the welcome page again.
    bool RunInNewWordWindow(const std::function<bool(IPrjMgrForm& Form)>& Open);
    // Activates the window that holds the project, else opens it in a new Word window.
    void OpenProject(const QString& FileName);
    // Throws vcl::Exception "Missing User Manual" when there is no manual to open.
    void OpenUserManual();
    bool BackupProject(TZuProject* Project, bool Interactive, const QString& Remarks);
    bool RevertProject(TZuProject* Project, int RevisionNo, bool BackupFirst);
    bool ShowRevisions(TZuProject* Project);
    // Imports Word's active document into the Inbox of a project the user chooses.
    void ImportCurrentDocument();
    void SendContactMail();

private:
    bool IsWord2007OrLater() const;
    void ShowAlert(int Kind, const QString& Message, const QString& Title);
    void ShowBalloonInSlot(int Slot, const QString& Text, QWidget* Control, const QRect& ScreenRect,
                           const QString& Header);
    bool RestoreRevision(TZuProject* Project, int RevisionNo, QString& Reason);
    bool ReopenProject(IPrjMgrForm& Form, const QString& FileName, QString& Reason);
    bool SelectImportTarget(QString& TargetFile, TZuProject*& Target);
    bool ImportInto(TZuProject* Project, const QString& SourceFile);
    bool ImportIntoClosedProject(const QString& TargetFile, const QString& SourceFile);
    void ReportImportResult(bool Imported, const QString& DocName, const QString& TargetFile, const QString& Reason);

    IZuAddInHost* host_ = nullptr;
    QString versionCaption_;
    QString savedHintFontName_;
    std::unique_ptr<TZuProjectOperator> projectOperator_;
    std::unique_ptr<TZuUserData> userData_;
    std::unique_ptr<IZuDocCompiler> nativeDocCompiler_;
    std::function<std::unique_ptr<IZuDocCompiler>()> createDocCompiler_;
};

// The single instance, created on first call and never freed.
TZuApp* ZuApp();
