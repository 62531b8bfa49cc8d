/*
 * Builds the status bar's four text labels on the left, and the zoom readout and slider as
 * permanent widgets on the right. The show methods turn the controller's values into the labels'
 * texts. The slider reports only the user's moves, through zoomChosen, because showZoom sets it
 * without echoing.
 */
#include "platform/word/ui/WordStatusBar.h"

#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>

namespace word::ui {

WordStatusBar::WordStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("statusBar");
    setSizeGripEnabled(false);
    page_ = addLabel("pageStatus");
    section_ = addLabel("sectionStatus");
    words_ = addLabel("wordsStatus");
    tracking_ = addLabel("trackingStatus");
    zoom_ = new QSlider(Qt::Horizontal, this);
    zoom_->setObjectName("zoomSlider");
    // Zoom is limited to 10 to 500 percent. The value is set here before the slider is connected,
    // so it emits nothing outward.
    zoom_->setRange(10, 500);
    zoom_->setValue(100);
    zoom_->setFixedWidth(120);
    zoom_->setFocusPolicy(Qt::NoFocus);  // keys belong to the text
    zoomText_ = new QLabel(this);
    zoomText_->setObjectName("zoomStatus");
    addPermanentWidget(zoomText_);
    addPermanentWidget(zoom_);
    connect(zoom_, &QSlider::valueChanged, this, &WordStatusBar::zoomChosen);
    showZoom(100);
    showTracking(false);
}

QLabel* WordStatusBar::addLabel(const char* name)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    addWidget(label);
    return label;
}

void WordStatusBar::showPage(int page, int pages) { page_->setText(tr("Page %1 of %2").arg(page).arg(pages)); }

void WordStatusBar::showSection(int section) { section_->setText(tr("Section: %1").arg(section)); }

void WordStatusBar::showWords(int words, int selected)
{
    const QLocale locale;
    // A negative selected shows only the total; otherwise the selection's count comes first: 12
    // selected out of 340 reads "Words: 12 of 340".
    words_->setText(selected < 0 ? tr("Words: %1").arg(locale.toString(words))
                                 : tr("Words: %1 of %2").arg(locale.toString(selected), locale.toString(words)));
}

void WordStatusBar::showTracking(bool on)
{
    tracking_->setText(on ? tr("Track Changes: On") : tr("Track Changes: Off"));
}

void WordStatusBar::showZoom(int percent)
{
    // Blocking the slider's signals keeps a zoom set by the controller from coming back as
    // zoomChosen.
    const QSignalBlocker block(zoom_);
    zoom_->setValue(percent);
    zoomText_->setText(tr("%1%").arg(percent));
}

}  // namespace word::ui
