#pragma once
// The global data module: the project actions shared by the welcome page and the project manager's
// menu, the open and save dialogs of project files, the handling of clicks on the desktop alerts,
// control hints shown as balloons, and the look of the styled popup menus. Created once by the add-in
// module (which owns it) after the images module, and reachable through dmGlobal while it lives.
#include "host/AppHintFilterU.h"
#include "host/MenuStylerU.h"
#include "platform/vcl/Ui.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;

class TdmGlobal : public QObject {
public:
    explicit TdmGlobal(QObject* Owner = nullptr);
    ~TdmGlobal() override;

    // The action list lstProject, with images of the common image list.
    QAction* actNewProject;
    QAction* actOpenProject;
    QAction* actCloseProject;
    QAction* actAbout;
    QList<QAction*> lstProject() const;

    vcl::FileDialog dlgOpenPrj;
    vcl::FileDialog dlgSavePrj;
    TZuMenuStyler AdvMenuStyler;

    // Asks for the new project's file and creates the project in a new Word window.
    void actNewProjectExecute();
    void actOpenProjectExecute();
    // Closes the active window's project, saving it.
    void actCloseProjectExecute();
    // Enabled exactly while the active window has an open project; run whenever the application is idle.
    void actCloseProjectUpdate();
    void actAboutExecute();

    // Activates the Word window that holds the project, else opens it in a new one.
    void OpenProjectFile(const QString& FileName);
    // Hides the control hint shown as a balloon, so that the next one starts afresh.
    void ResetBalloonHint();
    // A click on an alert's message closes that alert.
    void AlertMessageClick(vcl::AlertKind Kind);

private:
    QAction* NewAction(const QString& Caption, int ImageIndex, void (TdmGlobal::*Execute)());
    void UpdateActions();
    bool MakeRoomForNewProject(const QString& FileName, const QString& AskedAbout);

    TZuAppHintFilter hints_;
};

// The module while it lives, else nullptr.
extern TdmGlobal* dmGlobal;
