/*
 * Implements the tab-window base: it places a window hidden over its parent and keeps it at the
 * parent's size through an event filter. It also gives the default answers of the overridable
 * operations, restores a tab's saved root document, and updates the window's own tab in the active
 * tab strip. Place runs from Create before Init. FitToParent moves the filter whenever the parent
 * changes, so a window put on another parent follows that parent's size.
 */
#include "host/TabWindowBaseForm.h"

#include "host/ZuAddInHostIntf.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"

#include <QEvent>

TfrmTabWindowBase::TfrmTabWindowBase() { setWindowTitle(QStringLiteral("frmTabWindowBase")); }

TfrmTabWindowBase::~TfrmTabWindowBase() = default;

void TfrmTabWindowBase::RequireParent(const QWidget* AParent)
{
    if (AParent == nullptr)
        throw vcl::Exception(QStringLiteral("Cannot pass null aParent to TfrmTabWindowBase.Create"));
}

void TfrmTabWindowBase::Place(QObject* Owner, QWidget* AParent)
{
    setVisible(false);
    setParent(AParent);
    // Hidden again after the reparenting, so the window shows only once Activate makes it visible.
    setVisible(false);
    // Sizes the window now and installs the filter on the parent; later resizes come through
    // eventFilter.
    FitToParent();
    // The parent only places the window; its owner (a tab sheet, a document tab) frees it. The
    // connection goes with this window when the parent frees it first.
    if (Owner != nullptr && Owner != AParent)
        connect(Owner, &QObject::destroyed, this, [this] { delete this; });
}

// Keeps the window over the parent's whole client area, also after it was parented elsewhere.
void TfrmTabWindowBase::FitToParent()
{
    QWidget* parent = parentWidget();
    // The filter moves only on a parent change: the old parent stops reporting resizes and the new
    // one starts, so no parent carries the filter twice.
    if (parent != watchedParent_) {
        if (watchedParent_ != nullptr)
            watchedParent_->removeEventFilter(this);
        watchedParent_ = parent;
        if (parent != nullptr)
            parent->installEventFilter(this);
    }
    if (parent != nullptr)
        setGeometry(parent->rect());
}

bool TfrmTabWindowBase::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only resizes of the watched parent refit; the event is still passed on, so the parent
    // handles it as usual.
    if (Watched == watchedParent_ && Event->type() == QEvent::Resize)
        FitToParent();
    return QWidget::eventFilter(Watched, Event);
}

bool TfrmTabWindowBase::event(QEvent* Event)
{
    // Catches reparenting that does not pass through Place, so the size and the filter follow the
    // new parent.
    if (Event->type() == QEvent::ParentChange)
        FitToParent();
    return QWidget::event(Event);
}

// --- operations a subclass overrides -----------------------------------------------------------------

bool TfrmTabWindowBase::Activate()
{
    setVisible(true);
    return true;
}

void TfrmTabWindowBase::Deactivate() { setVisible(false); }

bool TfrmTabWindowBase::ActivateOverEditor()
{
    // Calls the base Activate by name, not the virtual one, so a subclass whose Activate calls
    // ActivateOverEditor does not recurse.
    const bool result = TfrmTabWindowBase::Activate();
    SetEditorCovered(true);
    raise();
    return result;
}

TZuDoc* TfrmTabWindowBase::SavedTabDoc(TZuProject* Project, int32_t TabId, const QString& Setting)
{
    if (!Project || TabId == -1)
        return nullptr;
    bool isNumber = false;
    // Text that is empty or not a number fails toInt: setting "42" looks up document 42, while
    // "abc" or "-1" gives nullptr.
    const int32_t id = Project->Db->GetTabSetting(TabId, Setting).toInt(&isNumber);
    return isNumber && id != -1 ? Project->Root->FindById(id, true) : nullptr;
}

TZuDoc* TfrmTabWindowBase::InitialTabRoot(TZuProject* Project, int32_t TabId, const QString& Setting, TZuDoc* Doc)
{
    if (!Project)
        return Doc;
    // A saved root that is gone falls back like no saved root at all.
    for (TZuDoc* candidate : {SavedTabDoc(Project, TabId, Setting), Doc, Project->CurrentDoc})
        if (candidate)
            return candidate;
    return Project->Root;
}

void TfrmTabWindowBase::SetEditorCovered(bool Cover)
{
    // Without an add-in host this does nothing.
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->SetEditorCovered(Cover);
}

int TfrmTabWindowBase::GetImageIndex() { return -1; }

TZuTabType TfrmTabWindowBase::GetTabType() { return ttNone; }

void TfrmTabWindowBase::GetCaption(QString& /*Caption*/) {}

void TfrmTabWindowBase::Init(QWidget* /*AParent*/, TZuProject* /*Project*/, int32_t /*TabId*/, TZuDoc* /*Doc*/,
                             int32_t /*Mode*/)
{}

void TfrmTabWindowBase::SaveSettings(IDocsDb* /*Db*/, int32_t /*TabId*/) {}

bool TfrmTabWindowBase::CoversWordEditor() { return true; }

bool TfrmTabWindowBase::AcceptsDoc(TZuDoc* /*Doc*/) { return false; }

bool TfrmTabWindowBase::IsOfType(TZuTabType /*Type*/) { return false; }

bool TfrmTabWindowBase::IsPersistent() { return false; }

// metaObject gives the most derived class that carries Q_OBJECT; a subclass without it would save
// its base's name.
QString TfrmTabWindowBase::ClassName() const { return QString::fromLatin1(metaObject()->className()); }

// --- the tab of this window ------------------------------------------------------------------------------

IZuTabStrip* TfrmTabWindowBase::StripHoldingTab(int& Index)
{
    IZuTabStrip* strip = ZuApp()->ActiveTabsForm();
    // IndexOfTabWindow gives -1 when the strip has no tab for this window, and the result is then
    // nullptr.
    Index = strip != nullptr ? strip->IndexOfTabWindow(this) : -1;
    return Index >= 0 ? strip : nullptr;
}

void TfrmTabWindowBase::UpdateTabCaption()
{
    int index = -1;
    if (IZuTabStrip* strip = StripHoldingTab(index)) {
        QString caption;
        GetCaption(caption);
        strip->SetTabCaption(index, caption);
    }
}

void TfrmTabWindowBase::UpdateTabImage()
{
    int index = -1;
    if (IZuTabStrip* strip = StripHoldingTab(index))
        strip->SetTabImage(index, GetImageIndex());
}
