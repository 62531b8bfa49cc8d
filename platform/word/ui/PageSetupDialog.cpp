/*
 * Edits one section's page setup. The constructor builds a form from the given setup and keeps a
 * whole copy of it: an orientation combo, one inch-valued spin box per length, and two
 * header/footer check boxes. result() starts from that copy and overwrites only the fields the
 * form shows, turning inches back into points. problem() checks that result for enough room
 * between the margins. Choosing an orientation swaps the width and height boxes when the long side
 * disagrees with it, and OK accepts without calling problem().
 */
#include "platform/word/ui/PageSetupDialog.h"

#include "platform/vcl/ButtonLetters.h"
#include "platform/word/ui/DialogTitle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace word::ui {

namespace {

// Points are the stored unit and the boxes show inches, so 144 points appear as 2.00 in.
constexpr double PointsPerInch = 72.0;
// The least width and height of the text between the margins.
constexpr double MinimumTextPoints = PointsPerInch / 2;

}  // namespace

PageSetupDialog::PageSetupDialog(const PageSetup& setup, int section, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      form_(new QFormLayout)
{
    setObjectName("PageSetupDialog");
    // The section number only appears in the title; the dialog edits just the setup it was handed.
    setWindowTitle(tr("Page Setup (Section %1)").arg(section));
    orientation_ = new QComboBox(this);
    orientation_->setObjectName("orientation");
    orientation_->addItems({tr("Portrait"), tr("Landscape")});
    // Any stored orientation other than 1 shows as Portrait, so index 0 is Portrait and 1
    // Landscape; result() writes the index straight back.
    orientation_->setCurrentIndex(setup.orientation == 1 ? 1 : 0);
    form_->addRow(tr("Orientation:"), orientation_);
    // Rows appear in the order of these calls, and the returned pointers are the boxes result()
    // reads.
    width_ = addLength("pageWidth", tr("Paper width:"), setup.pageWidth);
    height_ = addLength("pageHeight", tr("Paper height:"), setup.pageHeight);
    top_ = addLength("topMargin", tr("Top margin:"), setup.topMargin);
    bottom_ = addLength("bottomMargin", tr("Bottom margin:"), setup.bottomMargin);
    left_ = addLength("leftMargin", tr("Left margin:"), setup.leftMargin);
    right_ = addLength("rightMargin", tr("Right margin:"), setup.rightMargin);
    gutter_ = addLength("gutter", tr("Gutter:"), setup.gutter);
    header_ = addLength("headerDistance", tr("Header from edge:"), setup.headerDistance);
    footer_ = addLength("footerDistance", tr("Footer from edge:"), setup.footerDistance);
    firstPage_ = new QCheckBox(tr("Different &first page"), this);
    firstPage_->setObjectName("differentFirstPage");
    // Any nonzero stored flag shows as checked; result() keeps the stored value itself while the
    // box stays as set here.
    firstPage_->setChecked(setup.differentFirstPageHeaderFooter != 0);
    oddEven_ = new QCheckBox(tr("Different o&dd and even pages"), this);
    oddEven_->setObjectName("oddAndEvenPages");
    oddEven_->setChecked(setup.oddAndEvenPagesHeaderFooter != 0);
    form_->addRow(firstPage_);
    form_->addRow(oddEven_);
    // Connected only after the combo is filled, so setting its first index above cannot swap the
    // paper sides.
    connect(orientation_, &QComboBox::currentIndexChanged, this, &PageSetupDialog::orientationChosen);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(buttons);
    // findChildren collects every button made so far, both check boxes and the button box's OK and
    // Cancel, so this call sees the full set.
    vcl::GiveAccelerators(findChildren<QAbstractButton*>());
    KeepTitleWhole(*this);
}

QDoubleSpinBox* PageSetupDialog::addLength(const char* name, const QString& label, float points)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    // A stored length outside this range is clamped on display, but since the shown value is
    // recorded after clamping, an untouched box still returns the stored points.
    box->setRange(0, 22);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setSuffix(tr(" in"));
    // The box rounds to two decimals: 100 points give 1.388… and show as 1.39.
    box->setValue(points / PointsPerInch);
    // A length the user leaves alone keeps its exact value, not the rounded one shown.
    box->setProperty("points", points);
    // Recorded after setValue, so this is the rounded, clamped number result() compares the box
    // against.
    box->setProperty("shown", box->value());
    form_->addRow(label, box);
    return box;
}

// Turning the paper swaps its sides, so that the long side lies as the orientation says.
void PageSetupDialog::orientationChosen(int orientation)
{
    const double w = width_->value(), h = height_->value();
    // Swaps when Landscape is chosen on portrait-shaped paper or Portrait on paper at least as
    // wide as tall; e.g. 8.5 × 11 with Landscape gives width 11 and height 8.5, while square paper
    // swaps equal values on Portrait and so stays as it was.
    if ((orientation == 1) == (w < h)) {
        width_->setValue(h);
        height_->setValue(w);
    }
}

PageSetup PageSetupDialog::result() const
{
    PageSetup s = setup_;
    auto points = [](const QDoubleSpinBox* box) {
        // A box still showing its first value, even after being changed and set back, returns the
        // exact stored points; any other value is converted, e.g. 1.25 in gives 90 points.
        return box->value() == box->property("shown").toDouble() ? box->property("points").toFloat()
                                                                 : float(box->value() * PointsPerInch);
    };
    // Word's flags: -1 for true; a flag left alone keeps its stored value.
    auto flag = [](const QCheckBox* box, int stored) {
        // Stored 1 and still checked keeps 1; stored 0 and now checked gives -1; stored -1 and now
        // cleared gives 0.
        return box->isChecked() == (stored != 0) ? stored : (box->isChecked() ? -1 : 0);
    };
    // The combo index is written as is, so a stored orientation other than 0 or 1 comes back as 0.
    s.orientation = orientation_->currentIndex();
    s.pageWidth = points(width_);
    s.pageHeight = points(height_);
    s.topMargin = points(top_);
    s.bottomMargin = points(bottom_);
    s.leftMargin = points(left_);
    s.rightMargin = points(right_);
    s.gutter = points(gutter_);
    s.headerDistance = points(header_);
    s.footerDistance = points(footer_);
    s.differentFirstPageHeaderFooter = flag(firstPage_, setup_.differentFirstPageHeaderFooter);
    s.oddAndEvenPagesHeaderFooter = flag(oddEven_, setup_.oddAndEvenPagesHeaderFooter);
    return s;
}

QString PageSetupDialog::problem() const
{
    const PageSetup s = result();
    // The gutter is subtracted from the width whatever its position; e.g. 612-point paper with
    // 72-point side margins and no gutter leaves 468 points, far over the 36 needed.
    const double width = s.pageWidth - s.leftMargin - s.rightMargin - s.gutter;
    const double height = s.pageHeight - s.topMargin - s.bottomMargin;
    if (width >= MinimumTextPoints && height >= MinimumTextPoints)
        return {};
    // The minimum is reported in inches: 36 / 72 gives 0.5.
    return tr("The margins leave too little room for the text: at least %1 in of the page's width and of its height "
              "must lie between them.")
        .arg(MinimumTextPoints / PointsPerInch);
}

}  // namespace word::ui
