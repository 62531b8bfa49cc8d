#pragma once
// The about box: product title, version and how to reach the maker.
#include <QDialog>

class QLabel;
class QPushButton;
class TZuHoverLink;

class TfrmAbout : public QDialog {
public:
    explicit TfrmAbout(QWidget* Parent = nullptr);

    QLabel* lblProdName;
    QLabel* lblVer;
    TZuHoverLink* lblEmailSupportAddr;
    TZuHoverLink* lblWeb;
    QPushButton* btnOK;

    // F1: the help file, when there is one.
    void ShowHelp();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
