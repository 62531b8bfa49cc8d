// The Qt implementation's floating windows and button mapping, on the offscreen platform.
#include "platform/vcl/QtUi.h"

#include "platform/vcl/DesktopAlert.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include "common/Accelerators.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// The shown top-level window that passes the test.
template <typename Pred>
QWidget* ShownWindow(Pred pred)
{
    // Returns the first visible top-level window that the predicate accepts, so tests find a
    // window by its labels rather than by its order. Returns nullptr when no window matches.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && pred(w))
            return w;
    return nullptr;
}

TEST(QtUi, AlertsCloseByTheirButtonAndPassMessageClicksOn)
{
    vcl::QtUi ui;
    std::vector<vcl::AlertKind> clicked;
    ui.setAlertClickHandler([&](vcl::AlertKind k) { clicked.push_back(k); });
    // Two alerts of different kinds are shown together, and each kind's shown state is tracked on
    // its own, which the later Information and Error checks rely on.
    ui.showAlert(vcl::AlertKind::Information, "Saved", "Revision 3 saved.");
    ui.showAlert(vcl::AlertKind::Error, "Failed", "Could not save.");
    ASSERT_TRUE(ui.isAlertShown(vcl::AlertKind::Information));

    QWidget* info = ShownWindow([](QWidget* w) {
        const auto* message = w->findChild<QLabel*>("lblAlertMessage");
        return message != nullptr && message->text() == "Revision 3 saved.";
    });
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->findChild<QLabel*>("lblAlertHeader")->text(), "Saved");
    // Clicking the message label passes the alert's kind to the handler set above.
    QTest::mouseClick(info->findChild<QLabel*>("lblAlertMessage"), Qt::LeftButton);
    EXPECT_EQ(clicked, std::vector<vcl::AlertKind>{vcl::AlertKind::Information});
    // The close button closes only its own alert; the Error alert stays until closeAlert.
    QTest::mouseClick(info->findChild<QToolButton*>("btnCloseAlert"), Qt::LeftButton);
    EXPECT_FALSE(ui.isAlertShown(vcl::AlertKind::Information));
    EXPECT_TRUE(ui.isAlertShown(vcl::AlertKind::Error));
    ui.closeAlert(vcl::AlertKind::Error);
    EXPECT_FALSE(ui.isAlertShown(vcl::AlertKind::Error));
}

TEST(QtUi, AnAlertShowsItsWholeMessageAndALastingOneStaysUntilClosed)
{
    vcl::QtUi ui;
    const QString text =
        "Your settings could not be read: the file that holds them was damaged. The damaged file was kept as "
        "[/home/writer/.local/share/tamblor/user_options.zufile.damaged-20260102-030405].";
    // UntilClosed keeps the first alert shown. The brief one is shown without it, and closesItself
    // reports that it ends on its own.
    ui.showAlert(vcl::AlertKind::Information, "Tamblor", text, vcl::AlertStay::UntilClosed);
    ui.showAlert(vcl::AlertKind::Warning, "Tamblor", "Brief.");
    auto* lasting = static_cast<vcl::DesktopAlert*>(ShownWindow([&](QWidget* w) {
        const auto* message = w->findChild<QLabel*>("lblAlertMessage");
        return message != nullptr && message->text() == text;
    }));
    ASSERT_NE(lasting, nullptr);
    const auto* message = lasting->findChild<QLabel*>("lblAlertMessage");
    // heightForWidth gives the height the wrapped text needs at the label's current width, so a
    // smaller label height means lines are cut.
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the message is cut off";
    EXPECT_FALSE(lasting->closesItself());
    auto* brief = static_cast<vcl::DesktopAlert*>(ShownWindow([](QWidget* w) {
        const auto* message = w->findChild<QLabel*>("lblAlertMessage");
        return message != nullptr && message->text() == "Brief.";
    }));
    ASSERT_NE(brief, nullptr);
    EXPECT_TRUE(brief->closesItself());
    ui.closeAlert(vcl::AlertKind::Information);
    ui.closeAlert(vcl::AlertKind::Warning);
}

TEST(QtUi, BalloonsShowPerSlotAndHideOnClick)
{
    vcl::QtUi ui;
    QWidget anchor;
    anchor.setGeometry(100, 100, 80, 20);
    anchor.show();
    vcl::Balloon b;
    b.header = "Tamblor";
    b.text = "Click to open the project.";
    b.anchor = &anchor;
    // Slot 0 is the default and is anchored to a widget; slot 1 has no anchor and points at a
    // screen rectangle instead.
    ui.showBalloon(b);
    b.slot = 1;
    b.anchor = nullptr;
    b.screenRect = QRect(10, 10, 16, 20);
    ui.showBalloon(b);
    EXPECT_TRUE(ui.isBalloonShown(0));
    EXPECT_TRUE(ui.isBalloonShown(1));
    ui.hideBalloon(0);
    EXPECT_FALSE(ui.isBalloonShown(0));
    // Once slot 0 is hidden, the only Qt::ToolTip window left is slot 1's balloon, so clicking it
    // must hide that slot.
    QWidget* balloon = ShownWindow([](QWidget* w) { return w->windowFlags().testFlag(Qt::ToolTip); });
    ASSERT_NE(balloon, nullptr);
    QTest::mouseClick(balloon, Qt::LeftButton);
    EXPECT_FALSE(ui.isBalloonShown(1));
}

TEST(QtUi, ABalloonGrowsFromItsCentreOverItsAnimationTime)
{
    vcl::QtUi ui;
    vcl::Balloon b;
    b.text = "Click to open the project.";
    b.screenRect = QRect(200, 200, 16, 20);
    b.animationMs = 300;
    ui.showBalloon(b);
    QWidget* balloon = ShownWindow([](QWidget* w) { return w->windowFlags().testFlag(Qt::ToolTip); });
    ASSERT_NE(balloon, nullptr);
    // At the start, the mask shows only a small area at the window's centre, less than a quarter
    // of its width.
    const QRect first = balloon->mask().boundingRect();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_LT(first.width(), balloon->width() / 4);
    EXPECT_EQ(first.center(), balloon->rect().center());

    auto* growth = balloon->findChild<QVariantAnimation*>();
    ASSERT_NE(growth, nullptr);
    // Halfway through the 300 ms the visible width is about half. At the end the mask is cleared,
    // which leaves the whole window visible.
    growth->setCurrentTime(150);
    EXPECT_NEAR(balloon->mask().boundingRect().width(), balloon->width() / 2, 1);
    growth->setCurrentTime(300);
    EXPECT_TRUE(balloon->mask().isEmpty());  // all of it shown
    ui.hideBalloon(0);
}

TEST(QtUi, MessageBoxButtonsMapToModalResults)
{
    vcl::QtUi ui;
    // messageBox blocks in the box's modal loop, so a zero-delay timer runs the checks and the
    // click from inside that loop.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The CRLF line break arrives as a single LF, and the rest of the text is unchanged.
        EXPECT_EQ(box->text(), "line 1\nline 2 <b>as is</b>");
        EXPECT_EQ(box->windowTitle(), "Caption");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(
        ui.messageBox("line 1\r\nline 2 <b>as is</b>", "Caption", vcl::MsgIcon::Question, vcl::MsgButtons::YesNoCancel),
        vcl::mrNo);
}

// The buttons of a question (the trash's confirmation among them) and of an input box have letters
// of their own, as every dialog's do.
TEST(QtUi, BoxButtonsHaveLettersOfTheirOwn)
{
    // The box shown now: its letters, and the button of Letter pressed.
    const auto answerWith = [](QChar letter) {
        // The timer is queued before the dialog call, so it runs once the modal box is up. It
        // checks the box's accelerators and clicks the button with the given letter. If no button
        // has that letter, it records a failure and accepts the box so the test does not hang.
        QTimer::singleShot(0, [letter] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(testutil::DialogAcceleratorFaults(*box), QStringList());
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                if (testutil::AcceleratorOf(button->text()) == letter) {
                    button->click();
                    return;
                }
            ADD_FAILURE() << "no button of the letter " << QString(letter).toStdString();
            box->done(QDialog::Accepted);
        });
    };
    vcl::QtUi ui;
    // c picks Cancel in the OK/Cancel question. o then picks OK in the input box, which keeps the
    // name as given.
    answerWith(u'c');
    EXPECT_EQ(ui.messageBox("Move [One] to the Trash?", "Tamblor", vcl::MsgIcon::Question, vcl::MsgButtons::OkCancel),
              vcl::mrCancel);
    answerWith(u'o');
    QString name = QStringLiteral("Novel");
    EXPECT_TRUE(ui.inputQuery("Tamblor", "New name:", name));
    EXPECT_EQ(name, "Novel");
}

// A long list (hundreds of files that failed to import) scrolls inside the box: the box and its
// button stay on screen, and the whole text is still there.
TEST(QtUi, MessageTallerThanTheScreenScrollsInsideTheBox)
{
    QString text = QStringLiteral("0 files imported, but 300 files were failed:");
    // 300 lines of paths make the text far taller than the screen.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("\r\n/home/writer/Pictures/Holiday/IMG_%1.jpg").arg(i);
    vcl::QtUi ui;
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->height(), screen.height());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // The global bottom edge of OK must lie within the available area; QRect::bottom() is one
        // pixel above that area's end, hence the + 1.
        EXPECT_LE(ok->mapToGlobal(QPoint(0, ok->height())).y(), screen.bottom() + 1);
        // The label still holds the whole text, with CRLF turned into LF.
        EXPECT_EQ(box->findChild<QLabel*>("qt_msgbox_label")->text(), QString(text).replace("\r\n", "\n"));
        ok->click();
    });
    EXPECT_EQ(ui.messageBox(text, "Tamblor", vcl::MsgIcon::Warning, vcl::MsgButtons::Ok), vcl::mrOk);
}

// The chosen filter entry comes back by its 1-based index: the save routine derives the extension from it.
TEST(QtUi, SaveDialogReportsTheChosenFilterAndName)
{
    testutil::TestFolder dir;
    vcl::QtUi ui;
    vcl::FileDialog save;
    // The filter is a list of description|pattern pairs. The dialog gets one Qt name filter per
    // pair, so nameFilters index 1 is the second entry and comes back as filterIndex 2.
    save.filter = "Word (*.docx)|*.docx|Text|*.txt";
    save.initialDir = dir.path();
    save.fileName = "Draft.docx";
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->selectNameFilter(box->nameFilters().at(1));
        box->selectFile(dir.file("Notes.txt"));
        // QFileDialog declares accept as protected, so it is invoked through the meta-object.
        QMetaObject::invokeMethod(box, "accept");
    });
    ASSERT_TRUE(ui.saveFileDialog(save));
    EXPECT_EQ(save.filterIndex, 2);
    // fileName comes back as the full path chosen in the dialog.
    EXPECT_EQ(save.fileName, dir.file("Notes.txt"));
}

}  // namespace
