/*
 * Installs, once per process, an application-wide event filter that sets
 * Qt::WA_KeyboardFocusChange on each top-level widget as it is shown, so that the style draws its
 * focus frame there.
 */
#include "platform/word/ui/FocusCues.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace word::ui {

namespace {

class FocusCueFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                widget->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        // Returning false lets every event go on to its widget.
        return false;
    }
};

}  // namespace

void ShowFocusCuesInEveryWindow()
{
    static QObject* filter = nullptr;
    // With no application there is nothing to filter, and a second call finds the filter already
    // made.
    if (filter || !qApp)
        return;
    filter = new FocusCueFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace word::ui
