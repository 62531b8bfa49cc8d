#pragma once
// Page setup of one section: paper size and orientation, margins, gutter, header and footer
// distances, and whether the first page and even pages have headers and footers of their own.
// Lengths are shown in inches and kept in points.
#include "platform/word/DocumentContent.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;

namespace word::ui {

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    PageSetupDialog(const PageSetup& setup, int section, QWidget* parent = nullptr);
    // The setup as the dialog shows it (what it does not show stays as given).
    PageSetup result() const;
    // What is wrong with the result (margins that leave the text no room), or empty.
    QString problem() const;

private:
    QDoubleSpinBox* addLength(const char* name, const QString& label, float points);
    void orientationChosen(int orientation);

    PageSetup setup_;
    QComboBox* orientation_;
    QDoubleSpinBox *width_, *height_, *top_, *bottom_, *left_, *right_, *gutter_, *header_, *footer_;
    QCheckBox *firstPage_, *oddEven_;
    QFormLayout* form_;
};

}  // namespace word::ui
