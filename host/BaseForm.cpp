#include "host/BaseForm.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kFontPixels = 13;

// Centres its window on the screen it shows on, each time it is shown.
class TZuCentreOnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        auto* window = qobject_cast<QWidget*>(Watched);
        if (Event->type() == QEvent::Show && window && window->isWindow() && window->screen()) {
            QRect frame = window->frameGeometry();
            frame.moveCenter(window->screen()->availableGeometry().center());
            window->move(frame.topLeft());
        }
        return false;
    }
};

void ApplyFormFont(QWidget& Form)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kFontPixels);
    Form.setFont(font);
}

}  // namespace

void ApplyBaseFormLook(QWidget& Dialog)
{
    ApplyFormFont(Dialog);
    Dialog.installEventFilter(new TZuCentreOnScreen(&Dialog));
}

void ApplyEmbededFormLook(QWidget& Form)
{
    ApplyFormFont(Form);
    if (Form.isWindow())  // a child is borderless already; a window made of the form gets no frame
        Form.setWindowFlag(Qt::FramelessWindowHint);
    Form.setContentsMargins(0, 0, 0, 0);
}
