#pragma once
// The add-in module as the Word editor sees it, for benchmarks: the word processor of the benchmark's
// own and nothing else (no windows, panes or other open projects). It installs itself into the
// application controller for its life.
#include "host/SaveAsGuardIntf.h"
#include "host/ZuAddInHostIntf.h"
#include "platform/word/Application.h"

namespace benchsupport {

class TBenchWordHost : public IZuAddInHost, public IZuSaveAsGuard {
public:
    word::Application App;

    TBenchWordHost();
    ~TBenchWordHost() override;
    TBenchWordHost(const TBenchWordHost&) = delete;
    TBenchWordHost& operator=(const TBenchWordHost&) = delete;

    void SetSaveAsGuard(bool) override {}
    word::Application* WordApp() override { return &App; }
    QString WordVersion() override { return App.version(); }
    IPrjMgrPane* GetPrjMgrPaneIntf() override { return nullptr; }
    IZuProjectObserver* GetPrjMgrObserver() override { return nullptr; }
    IZuTabStrip* ActiveTabsForm() override { return nullptr; }
    IDocMetaDataForm* ActiveDocMetaDataForm() override { return nullptr; }
    QWidget* GetWordFrameHandle() override { return nullptr; }
    void ShowProjectPanes() override {}
    void ShowDocMetaDataPane() override {}
    bool ActivateProjectWindow(const QString&) override { return false; }
    TZuProject* FindOpenProject(const QString&) override { return nullptr; }
    bool GetOpenProjects(TZuProjectList&) override { return false; }
    bool HasActiveDocument() override { return App.activeWindow() != nullptr; }
    bool ActiveDocumentIsOnDisk() override { return false; }
};

}  // namespace benchsupport
