#pragma once
// The add-in module as tab windows and the Word editor see it, for tests: a word processor of the
// test's own, the Save-As guard (its switches recorded) and the active window's tab strip, if any.
// It installs itself into the application controller for its life.
#include "common/FakeAddInHost.h"
#include "host/SaveAsGuardIntf.h"
#include "platform/word/Application.h"

#include <QList>

namespace testutil {

class WordHostDouble : public FakeAddInHost, public IZuSaveAsGuard {
public:
    word::Application app;
    IZuTabStrip* tabStrip = nullptr;
    bool guardOn = true;
    QList<bool> guardSwitches;  // every SetSaveAsGuard, in order

    WordHostDouble() { ZuApp()->SetAddInHost(this); }
    ~WordHostDouble() override { ZuApp()->SetAddInHost(nullptr); }
    WordHostDouble(const WordHostDouble&) = delete;
    WordHostDouble& operator=(const WordHostDouble&) = delete;

    void SetSaveAsGuard(bool On) override
    {
        guardOn = On;
        guardSwitches.append(On);
    }

    word::Application* WordApp() override { return &app; }
    QString WordVersion() override { return app.version(); }
    IZuTabStrip* ActiveTabsForm() override { return tabStrip; }
    bool HasActiveDocument() override { return app.activeWindow() != nullptr; }
};

}  // namespace testutil
