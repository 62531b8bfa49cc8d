#pragma once
// What the controller, the project operator and the tab windows need of a Word window's tab strip.
class QString;
class QWidget;
class TZuDoc;
class TfrmTabWindowBase;

class IZuTabStrip {
public:
    virtual ~IZuTabStrip() = default;
    virtual bool ActivateDocTab(TZuDoc* Doc) = 0;  // false when no document tab shows Doc
    virtual bool OpenDocTab(TZuDoc* Doc) = 0;
    // When the active tab is a corkboard, its board ends any open in-place edit and applies it.
    virtual void CommitCorkboardEdits() = 0;
    // The strip's tab that holds Window; -1 when none does.
    virtual int IndexOfTabWindow(const TfrmTabWindowBase* Window) = 0;
    // The caption (cut to fit) and the image of the tab at Index; nothing for an index outside the strip.
    virtual void SetTabCaption(int Index, const QString& Caption) = 0;
    virtual void SetTabImage(int Index, int ImageIndex) = 0;

    // --- what the project trees ask of the strip (a strip without them does nothing) ---
    virtual bool OpenMultiColTab(TZuDoc* /*Doc*/) { return false; }
    virtual bool OpenCorkboardTab(TZuDoc* /*Doc*/) { return false; }
    // Re-roots the outline of the active document tab at Doc.
    virtual bool ShowFolderInOutline(TZuDoc* /*Doc*/) { return false; }
    virtual void FocusActiveTab() {}
    // --- keys between the tabs (a strip without tabs does nothing) ---
    virtual void SelectNextTab(bool /*Forward*/) {}
    virtual QWidget* TabBarWidget() { return nullptr; }
};
