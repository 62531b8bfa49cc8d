/*
 * Chooses the shell that GetShell hands out: the one installed by SetShell, or else a QtShell made
 * on first use and kept for the program's life. It also gives the default special-folder paths.
 */
#include "platform/vcl/Shell.h"

#include "platform/vcl/QtShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace vcl {

namespace {
Shell* g_installed = nullptr;
}

QString DefaultSpecialFolder(SpecialFolder folder)
{
    switch (folder) {
    case sfAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case sfDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case sfDesktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case sfCommonAppData:
        // The path is cleaned, so an executable in /opt/app/bin gives /opt/app/share.
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
    }
    // Reached only by a value outside the four named folders, which gives an empty text.
    return {};
}

Shell& GetShell()
{
    if (g_installed != nullptr)
        return *g_installed;
    static QtShell qtShell;
    return qtShell;
}

void SetShell(Shell* shell) { g_installed = shell; }

}  // namespace vcl
