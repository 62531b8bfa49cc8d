#pragma once
// The formatting bar above the ribbon, in one row of icons (their names as tooltips): the style box,
// font and size, bold, italic, underline, alignment and lists; then breaks, notes, table, picture and
// hyperlink. The widget alone:
// the window's controller connects its actions to the commands and shows the caret's formatting in it.
#include <QWidget>

class QAction;
class QComboBox;
class QFontComboBox;
class QToolBar;

namespace word::ui {

class FormattingBar : public QWidget {
    Q_OBJECT
public:
    explicit FormattingBar(QWidget* parent = nullptr);

    QComboBox* styleBox() const { return styleBox_; }
    QFontComboBox* fontBox() const { return fontBox_; }
    QComboBox* sizeBox() const { return sizeBox_; }

    QAction* actBold;
    QAction* actItalic;
    QAction* actUnderline;
    QAction* actAlign[4];  // left, centre, right, justify (a ParagraphAlignment's order)
    QAction* actBullets;
    QAction* actNumbering;
    QAction* actPageBreak;
    QAction* actSectionNextPage;
    QAction* actSectionContinuous;
    QAction* actFootnote;
    QAction* actEndnote;
    QAction* actTable;
    QAction* actPicture;
    QAction* actHyperlink;
    QAction* actHeading[3];  // keys only (the window holds them): Heading 1..3

    // Shows the caret's formatting without running any command.
    void showFormatting(const QString& style, const QString& font, double size, bool bold, bool italic, bool underline,
                        int alignment);
    void setStyles(const QStringList& names);

private:
    QAction* addButton(QToolBar* row, const char* name, const char* icon, const QString& text,
                       const QString& keys = QString(), bool checkable = false);
    void buildFormatGroup(QToolBar* row);
    void buildInsertGroup(QToolBar* row);

    QComboBox* styleBox_;
    QFontComboBox* fontBox_;
    QComboBox* sizeBox_;
};

}  // namespace word::ui
