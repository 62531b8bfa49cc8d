/*
 * Builds a dialog listing six counts from a TextStatistics, each in a form row with a translated
 * label, above a Close button that rejects it.
 */
#include "platform/word/ui/WordCountDialog.h"

#include "platform/vcl/ButtonLetters.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace word::ui {

WordCountDialog::WordCountDialog(const TextStatistics& statistics, QWidget* parent) : QDialog(parent)
{
    setObjectName("WordCountDialog");
    setWindowTitle(tr("Word Count"));
    auto* form = new QFormLayout;
    const struct {
        const char* name;
        QString label;
        int value;
    } rows[] = {{"pages", tr("Pages"), statistics.pages},
                {"words", tr("Words"), statistics.words},
                {"characters", tr("Characters (no spaces)"), statistics.characters},
                {"charactersWithSpaces", tr("Characters (with spaces)"), statistics.charactersWithSpaces},
                {"paragraphs", tr("Paragraphs"), statistics.paragraphs},
                {"lines", tr("Lines"), statistics.lines}};
    for (const auto& row : rows) {
        // The label shows the number with the current locale's formatting. The object name and the
        // count property keep the plain value for code that reads the widget.
        auto* value = new QLabel(QLocale().toString(row.value), this);
        value->setObjectName(QString::fromLatin1(row.name));
        value->setProperty("count", row.value);
        form->addRow(row.label, value);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so the dialog always ends through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    vcl::GiveAccelerators(findChildren<QAbstractButton*>());
}

}  // namespace word::ui
