#include "host/AppHintFilterU.h"

#include "platform/vcl/Ui.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr int kHintBalloon = 0;   // the first balloon hint serves as the hint window

// The add-in's containers, matched by class name so that the pane classes stay the framework's.
const char* const kAddInContainers[] = {"adx::WordTaskPane", "TfrmWordEditorCover"};

}  // namespace

TZuAppHintFilter::TZuAppHintFilter(QObject* Parent) : QObject(Parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

TZuAppHintFilter::~TZuAppHintFilter() { Reset(); }

void TZuAppHintFilter::Reset()
{
    if (hinted_)
        vcl::GetUi().hideBalloon(kHintBalloon);
    hinted_ = nullptr;
}

bool TZuAppHintFilter::IsAddInWidget(const QWidget* Widget)
{
    for (const QObject* o = Widget; o; o = o->parent())
        for (const char* name : kAddInContainers)
            if (o->inherits(name))
                return true;
    return false;
}

bool TZuAppHintFilter::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Leave && Watched == hinted_) {
        Reset();
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (Event->type() != QEvent::ToolTip || !widget || widget->toolTip().isEmpty() || !IsAddInWidget(widget))
        return false;
    vcl::Balloon balloon;
    balloon.slot = kHintBalloon;
    balloon.text = widget->toolTip();
    balloon.anchor = widget;
    balloon.durationMs = HideMs;
    vcl::GetUi().showBalloon(balloon);
    hinted_ = widget;
    return true;
}
