#pragma once
// Tab windows for tests of the strip and the document tab: a plain tab that is not a document tab
// (as a start page or a file explorer is), and an outline that takes any document, standing in while
// the add-in has none of its own.
#include "host/TabWindowBaseForm.h"
#include "host/TabWindowClassesU.h"

namespace viewtest {

class ProbeTab : public TfrmTabWindowBase {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("viewtest::ProbeTab");
    void GetCaption(QString& Caption) override { Caption = QStringLiteral("Probe"); }
};

class ProbeOutline : public TfrmTabWindowBase {
    Q_OBJECT
public:
    TZuTabType GetTabType() override { return ttMultiColOutline; }
    bool IsOfType(TZuTabType Type) override { return Type == ttMultiColOutline; }
    bool AcceptsDoc(TZuDoc*) override { return true; }
};

// Registers the probes once; the outline and the file explorer only while no real one is registered.
inline void RegisterProbes()
{
    TZuTabWindowClasses& classes = TZuTabWindowClasses::Instance();
    if (!classes.IsRegistered(ProbeTab::Name))
        classes.Register<ProbeTab>();
    if (!classes.IsRegistered(TabWindowClass::FileExplorer))
        classes.Register(TabWindowClass::FileExplorer,
                         [](QObject* Owner, QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc,
                            int32_t Mode) -> TfrmTabWindowBase* {
                             return TfrmTabWindowBase::Create<ProbeTab>(Owner, AParent, Project, TabId, Doc, Mode);
                         });
    if (!classes.IsRegistered(TabWindowClass::MultiColTreeView))
        classes.Register(TabWindowClass::MultiColTreeView,
                         [](QObject* Owner, QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc,
                            int32_t Mode) -> TfrmTabWindowBase* {
                             return TfrmTabWindowBase::Create<ProbeOutline>(Owner, AParent, Project, TabId, Doc, Mode);
                         });
}

}  // namespace viewtest
