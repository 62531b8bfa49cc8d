#pragma once
// The left pane of a word-processor window: the welcome page while the window has no project, the
// project manager form while it has one; it owns the cover laid over the document area and carries a
// warning strip on word processors newer than Tamblor was tested with.
#include "host/PrjMgrPaneIntf.h"
#include "host/WordEditorCoverForm.h"
#include "host/ZuNullObserverU.h"
#include "platform/addin/WordTaskPane.h"

#include <QPointer>

class TfrmWelcome;
class TZuHoverLink;
class QFrame;

class TPanPrjMgr : public adx::WordTaskPane, public IPrjMgrPane, public TZuNullProjectObserver {
public:
    TPanPrjMgr();
    ~TPanPrjMgr() override;

    QPointer<QWidget> WordFrameHandle;  // taken once, the first time asked in the normal state
    QPointer<TfrmWelcome> FWelcome;
    QPointer<QWidget> PrjMgrForm;  // made without owner, freed with the pane
    QPointer<TfrmWordEditorCover> EditorCover;
    QFrame* pnlWordTooNew;
    TZuHoverLink* lblWordTooNew;
    TZuHoverLink* lblWordTooNew2;

    // IPrjMgrPane
    IPrjMgrForm* GetPrjMgrForm() override;
    bool IsActivePane() override;
    void AttachProject(TZuProject* Project) override;
    void ShowPrjMgr() override;
    void ShowWelcome(bool Update, bool Refresh) override;
    void SetCaption(const QString& Text) override;

    QWidget* GetWordFrameHandle();
    TfrmWordEditorCover* GetEditorCover() override;
    void RefitEditorCover() override;
    void HideWelcome();
    void HidePrjMgr();
    bool IsWordVersionSupported();
    void ShowRestoreHint();
    // The project manager form's widget, made when missing; nullptr when no unit makes one.
    QWidget* PrjMgrWidget();
    // The shown form takes the focus where the writer starts in it: the welcome page its filter box,
    // the project manager its tree. False when neither could take it.
    bool FocusShownForm();

    // IZuProjectObserver
    void AfterProjectLoaded(TZuProject* Project) override;
    void AfterProjectCreated(TZuProject* Project) override;
    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;
    bool GetActive() override { return isActivePane(); }
    QString GetObserverName() override { return QStringLiteral("TPanPrjMgr"); }

protected:
    void onCreate() override;
    void onClose() override;
    void onDestroy() override;
    void onEnter() override;
    void onExit() override;
    void onCloseButtonClick(bool& close) override;
    bool event(QEvent* e) override;

private:
    void BuildWordTooNewStrip();
    void Host(QWidget* Form);
};
