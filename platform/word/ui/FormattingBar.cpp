#include "platform/word/ui/FormattingBar.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace word::ui {

FormattingBar::FormattingBar(QWidget* parent)
    : QWidget(parent), styleBox_(new QComboBox(this)), fontBox_(new QFontComboBox(this)), sizeBox_(new QComboBox(this))
{
    setObjectName("formattingBar");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        auto* row = new QToolBar(this);
        row->setToolButtonStyle(Qt::ToolButtonTextOnly);
        rows->addWidget(row);
        i == 0 ? buildFormatRow(row) : buildInsertRow(row);
    }
    for (int level = 1; level <= 3; ++level) {
        actHeading[level - 1] = new QAction(tr("Heading %1").arg(level), this);
        actHeading[level - 1]->setObjectName(QStringLiteral("actHeading%1").arg(level));
        actHeading[level - 1]->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+%1").arg(level)));
        actHeading[level - 1]->setShortcutContext(Qt::WindowShortcut);
    }
}

void FormattingBar::buildFormatRow(QToolBar* row)
{
    styleBox_->setObjectName("styleBox");
    styleBox_->setMinimumContentsLength(12);
    fontBox_->setObjectName("fontBox");
    fontBox_->setMaximumWidth(180);
    sizeBox_->setObjectName("sizeBox");
    sizeBox_->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        sizeBox_->addItem(QString::number(size));
    row->addWidget(styleBox_);
    row->addWidget(fontBox_);
    row->addWidget(sizeBox_);
    row->addSeparator();

    actBold = addButton(row, "actBold", tr("B"), QStringLiteral("Ctrl+B"), true);
    actItalic = addButton(row, "actItalic", tr("I"), QStringLiteral("Ctrl+I"), true);
    actUnderline = addButton(row, "actUnderline", tr("U"), QStringLiteral("Ctrl+U"), true);
    QFont bold = font(), italic = font(), underline = font();
    bold.setBold(true);
    italic.setItalic(true);
    underline.setUnderline(true);
    actBold->setFont(bold);
    actItalic->setFont(italic);
    actUnderline->setFont(underline);
    row->addSeparator();

    auto* alignments = new QActionGroup(this);
    const char* alignNames[4] = {"actAlignLeft", "actAlignCenter", "actAlignRight", "actAlignJustify"};
    const QString alignTexts[4] = {tr("Left"), tr("Center"), tr("Right"), tr("Justify")};
    const char* alignKeys[4] = {"Ctrl+L", "Ctrl+E", "Ctrl+R", "Ctrl+J"};
    for (int i = 0; i < 4; ++i) {
        actAlign[i] = addButton(row, alignNames[i], alignTexts[i], QString::fromLatin1(alignKeys[i]), true);
        alignments->addAction(actAlign[i]);
    }
    row->addSeparator();
    actBullets = addButton(row, "actBullets", tr("Bullets"));
    actNumbering = addButton(row, "actNumbering", tr("Numbering"));
}

void FormattingBar::buildInsertRow(QToolBar* row)
{
    actPageBreak = addButton(row, "actPageBreak", tr("Page Break"), QStringLiteral("Ctrl+Return"));
    auto* breaks = new QMenu(tr("Section Break"), this);
    actSectionNextPage = breaks->addAction(tr("Next Page"));
    actSectionNextPage->setObjectName("actSectionNextPage");
    actSectionContinuous = breaks->addAction(tr("Continuous"));
    actSectionContinuous->setObjectName("actSectionContinuous");
    auto* breakButton = new QToolButton(row);
    breakButton->setText(tr("Section Break"));
    breakButton->setMenu(breaks);
    breakButton->setPopupMode(QToolButton::InstantPopup);
    // As the bar's own buttons: keys belong to the text.
    breakButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(breakButton);
    row->addSeparator();
    actFootnote = addButton(row, "actFootnote", tr("Footnote"), QStringLiteral("Ctrl+Alt+F"));
    actEndnote = addButton(row, "actEndnote", tr("Endnote"), QStringLiteral("Ctrl+Alt+D"));
    row->addSeparator();
    actTable = addButton(row, "actTable", tr("Table"));
    actPicture = addButton(row, "actPicture", tr("Picture"));
    actHyperlink = addButton(row, "actHyperlink", tr("Link"), QStringLiteral("Ctrl+K"));
}

QAction* FormattingBar::addButton(QToolBar* row, const char* name, const QString& text, const QString& keys,
                                  bool checkable)
{
    QAction* action = row->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    if (!keys.isEmpty()) {
        action->setShortcut(QKeySequence(keys));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(text, QKeySequence(keys).toString(QKeySequence::NativeText)));
    }
    return action;
}

void FormattingBar::setStyles(const QStringList& names)
{
    const QSignalBlocker block(styleBox_);
    const QString current = styleBox_->currentText();
    styleBox_->clear();
    styleBox_->addItems(names);
    styleBox_->setCurrentIndex(styleBox_->findText(current));
}

void FormattingBar::showFormatting(const QString& style, const QString& font, double size, bool bold, bool italic,
                                   bool underline, int alignment)
{
    const QSignalBlocker blockStyle(styleBox_), blockFont(fontBox_), blockSize(sizeBox_);
    styleBox_->setCurrentIndex(styleBox_->findText(style));
    fontBox_->setCurrentFont(QFont(font));
    sizeBox_->setEditText(QString::number(size));
    actBold->setChecked(bold);
    actItalic->setChecked(italic);
    actUnderline->setChecked(underline);
    if (alignment >= 0 && alignment < 4)
        actAlign[alignment]->setChecked(true);
}

}  // namespace word::ui
