#pragma once
// An add-in module for tests that need only part of one: a host whose Word has no windows, panes,
// forms or open projects. Tests override the members their case needs.
#include "host/ZuAppU.h"

namespace testutil {

class FakeAddInHost : public IZuAddInHost {
public:
    QString Version = QStringLiteral("14.0");

    word::Application* WordApp() override { return nullptr; }
    QString WordVersion() override { return Version; }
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
    bool HasActiveDocument() override { return false; }
    bool ActiveDocumentIsOnDisk() override { return false; }
};

}  // namespace testutil
