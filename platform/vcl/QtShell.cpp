/*
 * Hands files, links and mail to the desktop. Links and paths open through QDesktopServices. A
 * file is shown through the FileManager1 D-Bus service, with opening its folder as the fallback.
 * Mail goes through an xdg-email child process that the caller waits on, and failures are thrown
 * as Exception. Special folders come from DefaultSpecialFolder, and the user's own folders are
 * created when missing.
 */
#include "platform/vcl/QtShell.h"

#include "platform/vcl/Exception.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vcl {

namespace {

constexpr int kMailClientWaitMs = 60000;

// A text with a scheme ("https:", "mailto:") is a link; anything else is a path.
QUrl ToUrl(const QString& target)
{
    const QUrl url(target, QUrl::TolerantMode);
    // Asks for more than one scheme character, so a drive path like "C:/x", whose scheme parses as
    // "c", is treated as a file and not a link.
    if (url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

}  // namespace

bool QtShell::open(const QString& target) { return QDesktopServices::openUrl(ToUrl(target)); }

bool QtShell::showInFileManager(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QDBusInterface manager(QStringLiteral("org.freedesktop.FileManager1"),
                           QStringLiteral("/org/freedesktop/FileManager1"),
                           QStringLiteral("org.freedesktop.FileManager1"), QDBusConnection::sessionBus());
    if (manager.isValid()) {
        // ShowItems takes a list of file URIs and a startup id, which is passed empty here. Only a
        // proper reply counts as success; an error reply falls through to opening the folder.
        const QDBusMessage reply = manager.call(QStringLiteral("ShowItems"),
                                                QStringList{QUrl::fromLocalFile(absolute).toString()}, QString());
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    // No file manager service: open the folder that holds the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(absolute).absolutePath()));
}

void QtShell::mailFile(const QString& fileName, const QString& subject)
{
    QProcess mail;
    mail.start(QStringLiteral("xdg-email"), {QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                                             QFileInfo(fileName).absoluteFilePath()});
    // Fails, for example, when xdg-email cannot be found on the path.
    if (!mail.waitForStarted())
        throw Exception(QStringLiteral("Could not start the mail program (xdg-email): ") + mail.errorString());
    // Blocks the caller for up to 60 seconds. On timeout the throw unwinds the QProcess, whose
    // destructor kills the child.
    if (!mail.waitForFinished(kMailClientWaitMs))
        throw Exception(QStringLiteral("The mail program (xdg-email) did not answer."));
    // A crash or a non-zero exit code both throw, with the trimmed standard error as the reason.
    if (mail.exitStatus() != QProcess::NormalExit || mail.exitCode() != 0)
        throw Exception(QStringLiteral("The mail program (xdg-email) failed: ") +
                        QString::fromLocal8Bit(mail.readAllStandardError()).trimmed());
}

QString QtShell::specialFolder(SpecialFolder folder) const
{
    const QString path = DefaultSpecialFolder(folder);
    // Callers write into the user's own folders directly, so they are made when missing.
    if (!path.isEmpty() && folder != sfCommonAppData)
        QDir().mkpath(path);
    return path;
}

}  // namespace vcl
