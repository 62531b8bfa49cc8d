/*
 * Implements every IZuProjectObserver member with an empty body, so a derived observer overrides
 * only the notices it handles. The Before notices leave their bool reference parameters as the
 * caller set them. GetActive answers false and GetObserverName an empty string, while SetActive
 * stores nothing, so a derived class that needs an active state must override both.
 */
#pragma once
// A project observer that ignores every notice: observers that answer only a few derive from it and
// override those.
#include "model/ZuProjectU.h"

class TZuNullProjectObserver : public IZuProjectObserver {
public:
    void AfterProjectLoaded(TZuProject*) override {}
    void AfterDocTrashed(TZuDoc*) override {}
    void AfterProjectSelectionChanged(TZuProject*) override {}
    void AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) override {}
    void AfterNewDocInserted(TZuDoc*) override {}
    void AfterDocSelected(TZuDoc*, TZuSelectSource) override {}
    void AfterDocPropsChanged(TZuDoc*, TZuDocChanges) override {}
    void AfterDocAddedToInbox(TZuProject*) override {}
    void AfterProjectClosed(TZuProject*, bool) override {}
    void AfterProjectCreated(TZuProject*) override {}
    void ShowSearchResult(TZuDoc*, const TZuSearchReplaceInfo&) override {}
    void BeforeProjectClose(bool&) override {}
    void BeforeDocRemove(TZuDoc*, bool&) override {}
    void BeforeSavingToDb(bool) override {}
    bool GetActive() override { return false; }
    void AfterSearchTextChanged(TZuProject*, const QString&) override {}
    QString GetObserverName() override { return {}; }
    void AfterAttached(TZuProject*) override {}
    void AfterDetached(TZuProject*) override {}
    void SetActive(bool) override {}
};
