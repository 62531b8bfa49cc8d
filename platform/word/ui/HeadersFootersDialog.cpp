/*
 * Shows one section's three headers and three footers in six plain-text boxes on a grid: header
 * and footer columns, with rows for pages, first page and even pages. Indexes 0 to 2 of texts_
 * hold the headers and 3 to 5 the footers, both when filling the boxes and when reading them back
 * in headers() and footers(). The model's paragraph marks become line breaks for editing, and line
 * breaks become paragraph marks again on reading.
 */
#include "platform/word/ui/HeadersFootersDialog.h"

#include "platform/vcl/ButtonLetters.h"
#include "platform/word/ui/DialogTitle.h"

#include "platform/word/DocumentContent.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace word::ui {

namespace {

// Paragraphs are "\r"-separated in the model and lines in the editor.
QString ToLines(const QString& text) { return QString(text).replace(QChar(ParagraphMark), QChar('\n')); }
// For example, a header "A" mark "B" shows as two lines and comes back unchanged.
QString ToParagraphs(const QString& text) { return QString(text).replace(QChar('\n'), QChar(ParagraphMark)); }

}  // namespace

HeadersFootersDialog::HeadersFootersDialog(const MarginTexts& headers, const MarginTexts& footers, int section,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName("HeadersFootersDialog");
    setWindowTitle(tr("Headers and Footers (Section %1)").arg(section));
    auto* grid = new QGridLayout;
    const QString rows[3] = {tr("Pages:"), tr("First page:"), tr("Even pages:")};
    grid->addWidget(new QLabel(tr("Header"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Footer"), this), 0, 2);
    // Names and values share one order: the three headers, then the three footers.
    const char* names[6] = {"headerPrimary", "headerFirstPage", "headerEvenPages",
                            "footerPrimary", "footerFirstPage", "footerEvenPages"};
    const QString values[6] = {headers.primary, headers.firstPage, headers.evenPages,
                               footers.primary, footers.firstPage, footers.evenPages};
    for (int i = 0; i < 6; ++i)
        texts_[i] = addText(names[i], values[i]);
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(rows[row], this), row + 1, 0);
        // Row r of the grid holds header box r in column 1 and footer box r + 3 in column 2;
        // column 0 holds the row's label.
        grid->addWidget(texts_[row], row + 1, 1);
        grid->addWidget(texts_[row + 3], row + 1, 2);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("The first-page and even-page texts show where Page Setup asks for them."), this));
    layout->addWidget(buttons);
    vcl::GiveAccelerators(findChildren<QAbstractButton*>());
    // Comes after the layout is built and only ever raises the minimum width, so that the long,
    // numbered title fits on the title bar.
    KeepTitleWhole(*this);
}

QPlainTextEdit* HeadersFootersDialog::addText(const char* name, const QString& text)
{
    auto* edit = new QPlainTextEdit(ToLines(text), this);
    edit->setObjectName(QString::fromLatin1(name));
    // Tab moves to the next box instead of typing a tab, so the keyboard can go through all six
    // boxes.
    edit->setTabChangesFocus(true);
    edit->setMinimumWidth(220);
    edit->setMaximumHeight(70);
    return edit;
}

MarginTexts HeadersFootersDialog::headers() const
{
    // Only the line breaks change on the way back; the text, including field instructions in
    // braces, is returned as typed.
    return {ToParagraphs(texts_[0]->toPlainText()), ToParagraphs(texts_[1]->toPlainText()),
            ToParagraphs(texts_[2]->toPlainText())};
}

MarginTexts HeadersFootersDialog::footers() const
{
    return {ToParagraphs(texts_[3]->toPlainText()), ToParagraphs(texts_[4]->toPlainText()),
            ToParagraphs(texts_[5]->toPlainText())};
}

}  // namespace word::ui
