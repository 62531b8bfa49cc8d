// TKzHelper: hand-offs to the shell and the mail program, through vcl::Shell.
#include "model/util/OstrelUtils.h"

#include "platform/vcl/Encoding.h"
#include "platform/vcl/Shell.h"
#include "platform/vcl/Ui.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <exception>

namespace {

// Subject and body are percent-encoded so that "&", "#", "?" and line breaks reach the mail program.
QString MailField(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

bool TKzHelper::ShellOpen(const QString& target) { return vcl::GetShell().open(target); }

bool TKzHelper::ShellOpenA(const QByteArray& target) { return ShellOpen(vcl::DecodeAnsi(target)); }

void TKzHelper::ShowInExplorer(const QString& path, QWidget* /*ownerWnd: the file manager is a window of its own*/)
{
    vcl::GetShell().showInFileManager(path);
}

void TKzHelper::MailTo(const QString& address, const QString& subject, const QString& body)
{
    QString link = QStringLiteral("mailto:") + address + u'?';
    if (!subject.isEmpty())
        link += QStringLiteral("subject=") + MailField(subject);
    if (!body.isEmpty())
        link += (subject.isEmpty() ? QString() : QStringLiteral("&")) + QStringLiteral("body=") + MailField(body);
    ShellOpen(link);
}

bool TKzHelper::SendFileByMail(QWidget* /*parentWnd: the mail program opens its own window*/, const QString& fileName,
                               bool showErrors)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    try {
        vcl::GetShell().mailFile(fileName, QFileInfo(fileName).fileName());
        return true;
    } catch (const std::exception& e) {
        // The box tells the user the failure's message is on the clipboard: put it there.
        if (showErrors) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(QString::fromStdString(e.what()));
            ShowError(GetLangStr(QStringLiteral("sNoMapiMailClient")));
        }
        return false;
    }
}
