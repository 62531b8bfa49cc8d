#pragma once
// Find and replace: the text, match case, whole words, the direction; Find Next, Replace and
// Replace All (which tells how many it replaced). The buttons act on the window's document while the
// dialog stays open.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace word {
struct FindOptions;
}

namespace word::ui {

class WordCommands;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(WordCommands& commands, bool replacing, QWidget* parent = nullptr);

private:
    FindOptions options() const;
    void findNext();
    void replace();
    void replaceAll();
    void report(bool found);

    WordCommands& commands_;
    QLineEdit *find_, *replaceWith_;
    QCheckBox *matchCase_, *wholeWords_, *backward_;
    QLabel* status_;
};

}  // namespace word::ui
