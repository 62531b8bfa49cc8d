#pragma once
// The welcome page, shown in the left pane while its window has no project: create a project, open
// the sample project (the user manual), import the word processor's current document, the recent
// projects, and the contact strip.
#include "host/MSWordEventObserverIntf.h"

#include <QWidget>

class QLabel;
class TfraContact;
class TfraOpenPrj;
class TZuHoverLink;

class TfrmWelcome : public QWidget, public IMSWordEventObserver {
public:
    explicit TfrmWelcome(QWidget* Owner);
    ~TfrmWelcome() override;

    QWidget* pnlGeneral;
    TZuHoverLink* lblNew;
    QLabel* lblCreatePrjHint;
    TZuHoverLink* lblSample;
    QLabel* lblOpenSampleHint;
    TZuHoverLink* lnkImpCurrDoc;
    QLabel* hintImpCurrDoc;
    TfraOpenPrj* fraOpenPrj;
    TfraContact* fraContact;

    // Reloads the recent projects, clears the filter and hides the import link.
    void RefreshStartPage();
    void ShowImportLink(bool Show);
    bool ImportLinkShown() const;
    // The filter box, where the writer starts on the page, takes the focus; false when it cannot.
    bool FocusFilter();

    void lblSampleClick();
    void lnkImpCurrDocClick();

    // IMSWordEventObserver
    void DocumentBeforeClose(word::Document*, bool, bool&) override {}
    void DocumentOpen(word::Document* Doc) override;
    void Quit() override {}
    void WindowActivate(word::Document* Doc, word::Window* Wn) override;

private:
    QLabel* AddHint(const QString& Text);
};
