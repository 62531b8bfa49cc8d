// The look the forms share: the forms' font at a fixed pixel size, dialogs centred on the screen.
#include "host/AboutForm.h"
#include "host/HoverLinkU.h"
#include "host/SelectPrjForm.h"
#include "host/WelcomeForm.h"

#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Both the form and one of its controls are checked, so a font set only on the form and overridden
// on a child fails. A font set only on children also fails. The class name in each message shows
// which widget differed.
void ExpectFormFont(const QWidget& form, const QWidget& control)
{
    for (const QWidget* w : {&form, &control}) {
        EXPECT_EQ(w->font().family(), "Tahoma") << w->metaObject()->className();
        EXPECT_EQ(w->font().pixelSize(), 13) << w->metaObject()->className();
    }
}

TEST(BaseForms, DialogsOpenCentredOnTheScreenInTheFormsFont)
{
    // These are factories, not objects, so each dialog is built, shown and destroyed before the
    // next one exists.
    const std::function<std::unique_ptr<QWidget>()> dialogs[] = {
        [] { return std::make_unique<TfrmAbout>(); },
        [] { return std::make_unique<TfrmSelectPrj>(); },
    };
    for (const auto& make : dialogs) {
        std::unique_ptr<QWidget> dialog = make();
        // Moving the dialog to the origin first means a dialog that is not recentred when shown
        // fails the check instead of passing by chance.
        dialog->move(0, 0);
        dialog->show();
        const QPoint centre = dialog->screen()->availableGeometry().center();
        // One pixel of rounding is allowed between the frame's centre and the centre of the
        // screen's available area, for example when a width is odd.
        EXPECT_LE((dialog->frameGeometry().center() - centre).manhattanLength(), 1)
            << dialog->objectName().toStdString();
        ExpectFormFont(*dialog, *dialog->findChild<QLabel*>());
        dialog->hide();
    }
}

TEST(BaseForms, TheWelcomePageFillsItsPaneInTheFormsFont)
{
    QWidget pane;
    TfrmWelcome welcome(&pane);
    // An empty margin set means the page's content reaches the edges of its pane.
    EXPECT_EQ(welcome.contentsMargins(), QMargins());
    ExpectFormFont(welcome, *welcome.lblNew);
}

}  // namespace
