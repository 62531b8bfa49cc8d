/*
 * Builds one dialog for both Find and Replace: the replace field, its label and the Replace and
 * Replace All buttons always exist but are shown only when replacing. Each button reads the
 * current fields through options() and passes them to WordCommands on the window's document. The
 * dialog stays open, and the result is written to the status label: an empty status when something
 * is found, a not-found message otherwise, or a count for Replace All.
 */
#include "platform/word/ui/FindReplaceDialog.h"

#include "platform/vcl/ButtonLetters.h"
#include "platform/word/Find.h"
#include "platform/word/ui/WordCommands.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace word::ui {

FindReplaceDialog::FindReplaceDialog(WordCommands& commands, bool replacing, QWidget* parent)
    : QDialog(parent),
      commands_(commands),
      find_(new QLineEdit(this)),
      replaceWith_(new QLineEdit(this)),
      matchCase_(new QCheckBox(tr("&Match case"), this)),
      wholeWords_(new QCheckBox(tr("Find &whole words only"), this)),
      backward_(new QCheckBox(tr("Search &backward"), this)),
      status_(new QLabel(this))
{
    setObjectName("FindReplaceDialog");
    // The title follows the mode, so Find and Replace share every widget and object name.
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    find_->setObjectName("findText");
    replaceWith_->setObjectName("replaceText");
    matchCase_->setObjectName("matchCase");
    wholeWords_->setObjectName("wholeWords");
    backward_->setObjectName("searchBackward");
    status_->setObjectName("status");
    auto* form = new QFormLayout;
    form->addRow(tr("Find what:"), find_);
    form->addRow(tr("Replace with:"), replaceWith_);
    form->addRow(matchCase_);
    form->addRow(wholeWords_);
    form->addRow(backward_);
    form->addRow(status_);

    auto* buttons = new QDialogButtonBox(this);
    auto* next = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    auto* one = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    auto* all = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    next->setObjectName("findNext");
    one->setObjectName("replace");
    all->setObjectName("replaceAll");
    // Being the default button, Find Next runs when Return is pressed in a field.
    next->setDefault(true);
    // Hiding rather than leaving out the replace controls keeps one layout for both modes;
    // labelForField finds the label the form made for the row.
    for (QPushButton* b : {one, all})
        b->setVisible(replacing);
    replaceWith_->setVisible(replacing);
    form->labelForField(replaceWith_)->setVisible(replacing);
    connect(next, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(one, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(all, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    // Only Close ends the dialog; none of the other buttons accepts or rejects it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // This runs after every button and check box exists, because it is given only the buttons
    // found at this moment.
    vcl::GiveAccelerators(findChildren<QAbstractButton*>());
}

FindOptions FindReplaceDialog::options() const
{
    FindOptions o;
    o.findText = find_->text();
    o.matchCase = matchCase_->isChecked();
    o.matchWholeWord = wholeWords_->isChecked();
    // The direction is the opposite of the check box, so an unchecked box searches forward.
    o.forward = !backward_->isChecked();
    return o;
}

void FindReplaceDialog::findNext() { report(commands_.findNext(options())); }

void FindReplaceDialog::replace() { report(commands_.replace(options(), replaceWith_->text())); }

void FindReplaceDialog::replaceAll()
{
    const int count = commands_.replaceAll(options(), replaceWith_->text());
    // %n picks the translation's plural form for the count, for example "1 replacement made." or
    // "3 replacements made.".
    status_->setText(tr("%n replacement(s) made.", nullptr, count));
}

void FindReplaceDialog::report(bool found)
{
    // An empty string clears any earlier message when the search succeeds.
    status_->setText(found ? QString() : tr("The search item was not found."));
}

}  // namespace word::ui
