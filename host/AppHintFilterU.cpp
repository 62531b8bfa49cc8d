#include "host/AppHintFilterU.h"

#include "host/ZuAppU.h"
#include "platform/vcl/Ui.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The add-in's containers, matched by class name so that the pane classes stay the framework's.
const char* const kAddInContainers[] = {"adx::WordTaskPane", "TfrmWordEditorCover"};

// Qt waits for the style's wake-up delay before it asks a widget for its hint; the add-in's
// widgets get the add-in's pause, every other widget the style's own.
class TZuHintPauseStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        if (Hint == SH_ToolTip_WakeUpDelay && Widget && TZuAppHintFilter::IsAddInWidget(Widget))
            return TZuAppHintFilter::PauseMs;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

bool IsWidgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

TZuAppHintFilter::TZuAppHintFilter(QObject* Parent) : QObject(Parent)
{
    QCoreApplication::instance()->installEventFilter(this);
    InstallHintPause();
}

TZuAppHintFilter::~TZuAppHintFilter()
{
    Reset();
    RemoveHintPause();
}

// The style is made anew by name, so that the application's own style object is never shared.
void TZuAppHintFilter::InstallHintPause()
{
    if (!IsWidgetApplication() || dynamic_cast<TZuHintPauseStyle*>(QApplication::style()))
        return;
    const QString name = QApplication::style()->name();
    QStyle* base = QStyleFactory::create(name);
    if (!base)
        return;  // a style that cannot be made again by name keeps Qt's pause
    QApplication::setStyle(new TZuHintPauseStyle(base));
    styleName_ = name;
}

// The wrapper's code lives in the add-in library, which may be unloaded: the plain style goes back.
void TZuAppHintFilter::RemoveHintPause()
{
    if (styleName_.isEmpty() || !IsWidgetApplication() || !dynamic_cast<TZuHintPauseStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(styleName_);
}

void TZuAppHintFilter::Reset()
{
    if (hinted_)
        vcl::GetUi().hideBalloon(BalloonSlot);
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
    balloon.slot = BalloonSlot;
    balloon.text = widget->toolTip();
    balloon.anchor = widget;
    balloon.durationMs = HideMs;
    balloon.animationMs = TZuApp::BalloonGrowMs;
    vcl::GetUi().showBalloon(balloon);
    hinted_ = widget;
    return true;
}
