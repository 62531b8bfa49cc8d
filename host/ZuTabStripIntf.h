#pragma once
// What the controller and the project operator need of a Word window's tab strip.
class TZuDoc;

class IZuTabStrip {
public:
    virtual ~IZuTabStrip() = default;
    virtual bool ActivateDocTab(TZuDoc* Doc) = 0;   // false when no document tab shows Doc
    virtual bool OpenDocTab(TZuDoc* Doc) = 0;
    // When the active tab is a corkboard, its board ends any open in-place edit and applies it.
    virtual void CommitCorkboardEdits() = 0;
};
