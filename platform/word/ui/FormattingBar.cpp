/*
 * Builds the formatting bar as one icon-only toolbar row. The format group, a separator and the
 * insert group are added in that order. Each button comes from addButton, which ties a themed
 * icon, an object name, an optional window-wide shortcut and a tooltip to a QAction. The three
 * heading actions carry only shortcuts and are never put on the row. setStyles and showFormatting
 * write into the boxes and actions with the boxes' signals blocked, so the controller can show the
 * caret's state without setting off its own handlers.
 */
#include "platform/word/ui/FormattingBar.h"

#include "platform/word/ui/ThemeIcon.h"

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
    : QWidget(parent),
      styleBox_(new QComboBox(this)),
      fontBox_(new QFontComboBox(this)),
      sizeBox_(new QComboBox(this))
{
    setObjectName("formattingBar");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // A single toolbar in a margin-free, gap-free vertical layout, with 16-pixel icons and no
    // button text.
    auto* row = new QToolBar(this);
    row->setToolButtonStyle(Qt::ToolButtonIconOnly);
    row->setIconSize(QSize(16, 16));
    rows->addWidget(row);
    buildFormatGroup(row);
    row->addSeparator();
    buildInsertGroup(row);
    // These actions are parented to the bar but added to no widget, and a QAction's shortcut works
    // only once some widget holds it. The window is meant to add them. Heading 1 gets Ctrl+Alt+1,
    // and so on up to Ctrl+Alt+3.
    for (int level = 1; level <= 3; ++level) {
        actHeading[level - 1] = new QAction(tr("Heading %1").arg(level), this);
        actHeading[level - 1]->setObjectName(QStringLiteral("actHeading%1").arg(level));
        actHeading[level - 1]->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+%1").arg(level)));
        actHeading[level - 1]->setShortcutContext(Qt::WindowShortcut);
    }
}

void FormattingBar::buildFormatGroup(QToolBar* row)
{
    styleBox_->setObjectName("styleBox");
    // Keeps the style box wide enough for about twelve characters, whatever the style names are.
    styleBox_->setMinimumContentsLength(12);
    styleBox_->setToolTip(tr("Style"));
    fontBox_->setObjectName("fontBox");
    fontBox_->setMaximumWidth(180);
    fontBox_->setToolTip(tr("Font"));
    sizeBox_->setObjectName("sizeBox");
    // The box is editable, so any size can be typed, and showFormatting can show a size that is
    // not in the list, such as 10.5.
    sizeBox_->setEditable(true);
    sizeBox_->setToolTip(tr("Font Size"));
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        sizeBox_->addItem(QString::number(size));
    row->addWidget(styleBox_);
    row->addWidget(fontBox_);
    row->addWidget(sizeBox_);
    row->addSeparator();

    actBold = addButton(row, "actBold", "format-text-bold", tr("Bold"), QStringLiteral("Ctrl+B"), true);
    actItalic = addButton(row, "actItalic", "format-text-italic", tr("Italic"), QStringLiteral("Ctrl+I"), true);
    actUnderline = addButton(row, "actUnderline", "format-text-underline", tr("Underline"), QStringLiteral("Ctrl+U"),
                             true);
    row->addSeparator();

    // A QActionGroup is exclusive by default, so checking one alignment unchecks the other three.
    auto* alignments = new QActionGroup(this);
    const char* alignNames[4] = {"actAlignLeft", "actAlignCenter", "actAlignRight", "actAlignJustify"};
    const char* alignIcons[4] = {"format-justify-left", "format-justify-center", "format-justify-right",
                                 "format-justify-fill"};
    const QString alignTexts[4] = {tr("Align Left"), tr("Center"), tr("Align Right"), tr("Justify")};
    const char* alignKeys[4] = {"Ctrl+L", "Ctrl+E", "Ctrl+R", "Ctrl+J"};
    // The four arrays are read in parallel, so index i gives one button's name, icon, text and
    // key. The order left, centre, right, justify is the index that showFormatting checks.
    for (int i = 0; i < 4; ++i) {
        actAlign[i] = addButton(row, alignNames[i], alignIcons[i], alignTexts[i], QString::fromLatin1(alignKeys[i]),
                                true);
        alignments->addAction(actAlign[i]);
    }
    row->addSeparator();
    // Bullets and numbering are plain, non-checkable buttons without keys.
    actBullets = addButton(row, "actBullets", "format-list-unordered", tr("Bullets"));
    actNumbering = addButton(row, "actNumbering", "format-list-ordered", tr("Numbering"));
}

void FormattingBar::buildInsertGroup(QToolBar* row)
{
    actPageBreak = addButton(row, "actPageBreak", "insert-page-break", tr("Page Break"), QStringLiteral("Ctrl+Return"));
    auto* breaks = new QMenu(tr("Section Break"), this);
    actSectionNextPage = breaks->addAction(tr("&Next Page"));
    actSectionNextPage->setObjectName("actSectionNextPage");
    actSectionContinuous = breaks->addAction(tr("&Continuous"));
    actSectionContinuous->setObjectName("actSectionContinuous");
    // The two section-break actions sit only in this menu, so a tool button that opens it on the
    // first click stands in for them on the row.
    auto* breakButton = new QToolButton(row);
    breakButton->setObjectName("btnSectionBreak");
    breakButton->setText(tr("Section Break"));
    breakButton->setToolTip(breakButton->text());
    breakButton->setIcon(ThemeIcon(QStringLiteral("insert-section-break")));
    breakButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    breakButton->setAutoRaise(true);
    breakButton->setMenu(breaks);
    breakButton->setPopupMode(QToolButton::InstantPopup);
    // As the bar's own buttons: keys belong to the text.
    breakButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(breakButton);
    row->addSeparator();
    actFootnote = addButton(row, "actFootnote", "insert-footnote", tr("Footnote"), QStringLiteral("Ctrl+Alt+F"));
    actEndnote = addButton(row, "actEndnote", "insert-endnote", tr("Endnote"), QStringLiteral("Ctrl+Alt+D"));
    row->addSeparator();
    actTable = addButton(row, "actTable", "insert-table", tr("Table"));
    actPicture = addButton(row, "actPicture", "insert-image", tr("Picture"));
    actHyperlink = addButton(row, "actHyperlink", "insert-link", tr("Link"), QStringLiteral("Ctrl+K"));
}

// Adds the action to the row with the themed icon and the given object name. When keys are given,
// the shortcut works anywhere in the window and the tooltip names it in the platform's own text,
// for example "Bold (Ctrl+B)".
QAction* FormattingBar::addButton(QToolBar* row, const char* name, const char* icon, const QString& text,
                                  const QString& keys, bool checkable)
{
    QAction* action = row->addAction(ThemeIcon(QString::fromLatin1(icon)), text);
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
    // Blocking signals keeps refilling the list from looking like a change of style.
    const QSignalBlocker block(styleBox_);
    const QString current = styleBox_->currentText();
    styleBox_->clear();
    styleBox_->addItems(names);
    // The style that was shown stays selected if it is still in the list. If it is gone, findText
    // gives -1 and the box shows no selection.
    styleBox_->setCurrentIndex(styleBox_->findText(current));
}

void FormattingBar::showFormatting(const QString& style, const QString& font, double size, bool bold, bool italic,
                                   bool underline, int alignment)
{
    // The boxes' signals are blocked for this call only. QAction::setChecked emits toggled but not
    // triggered, so the checks below do not run the commands tied to triggered.
    const QSignalBlocker blockStyle(styleBox_), blockFont(fontBox_), blockSize(sizeBox_);
    styleBox_->setCurrentIndex(styleBox_->findText(style));
    fontBox_->setCurrentFont(QFont(font));
    // QString::number drops needless decimals: 12.0 shows as "12" and 10.5 as "10.5".
    sizeBox_->setEditText(QString::number(size));
    actBold->setChecked(bold);
    actItalic->setChecked(italic);
    actUnderline->setChecked(underline);
    // An alignment outside 0 to 3 leaves the alignment checks as they were.
    if (alignment >= 0 && alignment < 4)
        actAlign[alignment]->setChecked(true);
}

}  // namespace word::ui
