#pragma once
// Documents leave and enter the project views as file lists: a dragged or copied document is offered
// as its named copy (written only when someone asks for the data), and a drop names files. A file
// that is the named copy of a document of the project moves or copies that document; any other file
// is imported. The helper holds these rules for every view (trees, outline, corkboard); the views
// supply the events and defer the drop until the drag has ended.
#include "host/ZuNullObserverU.h"
#include "views/ZuStringTreeU.h"

#include <QMimeData>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>

class QDrag;
class QDropEvent;
class TZuDocList;

// Marks the data this program puts on a drag or the clipboard: "<project file>\n<doc id>\n<cut 0|1>".
inline constexpr char ZuDocMimeType[] = "application/x-tamblor-document";

// The drop effects a drop carries.
enum TZuDropEffect { deCopy = 1, deMove = 2 };

// How a drop reaches the deferred handler of the view that took it.
struct TZuDropInfo {
    QPointer<QWidget> Target;     // the control the drop landed on
    Qt::KeyboardModifiers Shift;  // modifier keys at the drop
    QPoint Point;                 // in Target's coordinates; (0, 0) for a paste
    int Effect = deMove;
    TZuDropMode DropMode = dmNowhere;  // dmOnNode for a paste
    QStringList FileNames;             // the dropped files
    bool IsPaste = false;              // came from the clipboard (a drop may land at (0, 0) too)
    int Serial = 0;                    // which drop this is; the deferred message carries it
};

// The data of one offered document. Asking for the file list writes the named copy first.
class TZuDocMimeData : public QMimeData {
public:
    TZuDocMimeData(const QString& ProjectFile, int32_t DocId, const QString& NamedCopy, bool Cut);

protected:
    QVariant retrieveData(const QString& MimeType, QMetaType Type) const override;

private:
    int32_t docId_;
};

class TZuDragDropHelper : public TZuNullProjectObserver {
public:
    enum TDragOutMode { doDrag = 0, doCopy = 1, doCut = 2 };

    static TZuDragDropHelper& GetInstance();

    // The document offered by a drag or on the clipboard by this program; none when its project is gone.
    TZuDoc* DraggedDoc() const;
    TZuProject* DraggedProject() const { return project_; }

    // Offers Doc: as a drag run from Source (mode 0), or on the clipboard (1 copy, 2 cut).
    bool StartDragOut(TZuProject* Project, TZuDoc* Doc, int Mode, QObject* Source);
    // Writes the offered document's named copy (when the data is wanted).
    void WriteNamedCopy(int32_t DocId);

    // Moves (or copies) the documents Lines name and removes their lines; false when nothing was
    // dropped, the position was refused or the drop failed (and was undone).
    bool DropNodes(IZuProjectObserver* Sender, TZuProject* Project, int Effect, Qt::KeyboardModifiers Shift,
                   TZuDropMode DropMode, TZuDoc* TargetDoc, QStringList& Lines);
    // Imports the files (a folder: the files in it) through the import dialogs; true when one was imported.
    bool DropFiles(TZuProject* Project, const QStringList& Lines, TZuDropMode DropMode, TZuDoc* TargetDoc);
    static bool GetDropPosition(const TZuDocList* Docs, TZuDoc* TargetDoc, TZuDoc*& InsertAfter, TZuDoc*& Parent,
                                TZuDropMode DropMode);
    // A deferred drop on TargetDoc: the documents first, then the other files; the clipboard is
    // emptied when a cut of ours was moved.
    void DropOnDoc(IZuProjectObserver* Sender, TZuProject* Project, const TZuDropInfo& Info, TZuDoc* TargetDoc);

    // --- the data of drags and the clipboard ---
    static bool IsOwnData(const QMimeData* Data);
    // Whether a drop of Data could bring anything; asks for the formats only.
    static bool HasDroppableData(const QMimeData* Data);
    // The effect a drag over a view asks for: copy with Ctrl, and always for data from elsewhere,
    // so that no outside source deletes its files after the drop.
    static Qt::DropAction DropActionFor(const QMimeData* Data, Qt::KeyboardModifiers Shift);
    // The shared record filled from a drop on Target, or from the clipboard for a paste.
    static TZuDropInfo& FillDropInfo(QWidget* Target, const QDropEvent& Event, TZuDropMode DropMode);
    static TZuDropInfo& FillPasteInfo(QWidget* Target);
    static const TZuDropInfo& DropInfo();
    static bool CanPaste();
    // True when the clipboard holds a document of Project's cut or copied here that is no longer in
    // it (deleted from the Trash since): there is nothing to paste.
    static bool ClipboardDocGone(const TZuProject* Project);
    void EmptyClipboardIfOwn();

    // Runs a drag to its end; tests replace it (a drag loop cannot run offscreen).
    static std::function<Qt::DropAction(QDrag& Drag)> ExecDrag;

    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;

private:
    TZuDragDropHelper() = default;
    void Offer(TZuProject* Project, TZuDoc* Doc);
    QMimeData* MakeMimeData(TZuDoc* Doc, bool Cut);
    bool DropDocs(IZuProjectObserver* Sender, TZuProject* Project, int Effect, TZuDocList& Docs, TZuDoc* Parent,
                  TZuDoc* InsertAfter);

    TZuProject* project_ = nullptr;  // attached while a document is offered
    int32_t draggedId_ = -1;
};

// Registers the tree clipboard (copy, cut, paste) behind the project tree's hooks.
void RegisterDragDropHooks();
