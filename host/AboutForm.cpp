/*
 * Builds a frameless About dialog, with every widget created in the constructor and owned through
 * Qt parenting. It shows the logo, the product title, the version, a slogan, contact links, an
 * other-products group, a trademark line and a Close button. The link clicks call into ZuApp() or
 * KzHelper. F1 opens the help file when there is one and closes the dialog.
 */
#include "host/AboutForm.h"

#include "host/BaseForm.h"
#include "host/ImagesModule.h"
#include "host/HoverLinkU.h"
#include "host/ZuAppU.h"
#include "model/util/OstrelUtils.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    ApplyBaseFormLook(*this);
    setWindowTitle(QStringLiteral("About..."));
    // Without a caption the box draws its own single border, or it melts into the window behind it.
    setStyleSheet(QStringLiteral("QDialog#frmAbout { border: 1px solid palette(dark); }"));
    resize(633, 499);
    auto* column = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* logo = new QLabel(this);
    // The logo is the first image of the ImgLst48 list.
    logo->setPixmap(dmImages()->ImgLst48.Pixmap(0));
    top->addWidget(logo, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    lblProdName = new QLabel(ZuApp()->ProductTitle, this);
    QFont big = lblProdName->font();
    // The title font is 1.8 times the label's pixel size, rounded: 10 pixels become 18.
    big.setPixelSize(qRound(big.pixelSize() * 1.8));
    big.setBold(true);
    lblProdName->setFont(big);
    lblVer = new QLabel(ZuApp()->GetVersionCaption(), this);
    auto* slogan = new QLabel(QStringLiteral("Turn Microsoft Word into a <font color=\"#cc4400\">project-based</font> "
                                             "writing tool<br> for <font color=\"#cc4400\">creative and professional "
                                             "writers</font>"),
                              this);
    // Rich text is set explicitly so that the font tags always render as colour and the br tag as
    // a line break.
    slogan->setTextFormat(Qt::RichText);
    titles->addWidget(lblProdName);
    titles->addWidget(lblVer);
    titles->addWidget(slogan);
    top->addLayout(titles, 1);
    column->addLayout(top);

    auto* contact = new QGroupBox(QStringLiteral("Contact Information"), this);
    auto* grid = new QGridLayout(contact);
    grid->addWidget(new QLabel(QStringLiteral("Support Email:"), contact), 0, 0);
    lblEmailSupportAddr = new TZuHoverLink(ZuApp()->GetSupportEmail(), -1, QColor(21, 66, 139), contact);
    // Clicking the address composes the contact mail through the application instead of opening
    // the shown text.
    lblEmailSupportAddr->OnClick = [] { ZuApp()->SendContactMail(); };
    grid->addWidget(lblEmailSupportAddr, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Website:"), contact), 1, 0);
    lblWeb = new TZuHoverLink(ZuApp()->GetWebsiteUrl(), -1, QColor(21, 66, 139), contact);
    // The website link opens its own displayed text, so what is shown and what opens stay the
    // same.
    lblWeb->OnClick = [this] { KzHelper.ShellOpen(lblWeb->text()); };
    grid->addWidget(lblWeb, 1, 1);
    column->addWidget(contact);

    auto* other = new QGroupBox(QStringLiteral("Other Products"), this);
    auto* otherColumn = new QVBoxLayout(other);
    otherColumn->addWidget(new QLabel(QStringLiteral("Vellicor also makes a notebook for research material that "
                                                     "keeps notes, clippings and sources together."),
                                      other));
    auto* otherLink = new TZuHoverLink(QStringLiteral("Visit the maker's web site"), -1, QColor(21, 66, 139), other);
    otherLink->OnClick = [] { KzHelper.ShellOpen(ZuApp()->GetWebsiteUrl()); };
    otherColumn->addWidget(otherLink);
    column->addWidget(other);
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        new QLabel(QStringLiteral("Microsoft and Microsoft Word are registered trademarks of Microsoft Corp."), this),
        1);
    btnOK = new QPushButton(QStringLiteral("&Close"), this);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(btnOK);
    column->addLayout(bottom);
}

void TfrmAbout::ShowHelp()
{
    const QString help = ZuApp()->HelpFile();
    // F1 does nothing, and the dialog stays open, unless a help file is set and exists as a
    // regular file.
    if (help.isEmpty() || !QFileInfo(help).isFile())
        return;
    KzHelper.ShellOpen(help);
    // The dialog closes once the help file has been handed off.
    accept();
}

void TfrmAbout::keyPressEvent(QKeyEvent* e)
{
    // F1 is consumed here. Other keys go to QDialog, which keeps Esc and the default button
    // working.
    if (e->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(e);
}
