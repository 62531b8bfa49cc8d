#pragma once
// The page a folder of a project without documents shows in its document tab: what to do now
// (add a document, import, brainstorm on a corkboard or in an outline) and where the document
// properties are edited.
#include "host/TabWindowBaseForm.h"

namespace vcl {
struct TMessage;
}

class QPushButton;

class TfrmTabWindowEmptyPrjHint : public TfrmTabWindowBase {
    Q_OBJECT
public:
    TfrmTabWindowEmptyPrjHint();

    // Shows the page over Word's document area, in front of the other tab windows.
    bool Activate() override;
    bool CoversWordEditor() override { return true; }
    // A folder of a project that has no document anywhere.
    bool AcceptsDoc(TZuDoc* Doc) override;

    QPushButton* Link(int Index) const { return links_[Index]; }

protected:
    bool event(QEvent* Event) override;
    void WndProc(vcl::TMessage& Message);

private:
    void CreateControls();
    QPushButton* AddLink(const QString& TextName, int ImageIndex, unsigned Message);
    // The active project's current document, for the tab that replaces this one.
    void ReplaceActiveTabBy(const QString& TabClass);

    QPushButton* links_[4] = {};
    int linkCount_ = 0;
};
