#include "platform/word/ui/DialogTitle.h"

#include <QFontMetrics>
#include <QWidget>

namespace word::ui {

namespace {

// The title bar's icon and its minimise and close buttons, beside the caption.
constexpr int kTitleBarChrome = 140;

}  // namespace

void KeepTitleWhole(QWidget& dialog)
{
    // Title bars usually draw the caption bold and somewhat larger than the dialog's text.
    QFont title = dialog.font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.1);
    const int needed = QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + kTitleBarChrome;
    dialog.setMinimumWidth(qMax(dialog.minimumWidth(), needed));
}

}  // namespace word::ui
