/*
 * Maps the four shell special-folder numbers listed below to their paths through vcl::Shell, and
 * gives an empty text for any other number.
 */
#include "model/util/MyShellUtils.h"

#include "platform/vcl/Shell.h"

QString GetShellFolderPath(int csidl)
{
    switch (csidl) {
    case vcl::sfAppData:
    case vcl::sfCommonAppData:
    case vcl::sfDocuments:
    case vcl::sfDesktop:
        break;
    default:
        return {};
    }
    QString path = vcl::GetShell().specialFolder(static_cast<vcl::SpecialFolder>(csidl));
    // The size check keeps a lone "/" as it is, while "/home/u//" becomes "/home/u".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString GetAppDataPath() { return GetShellFolderPath(vcl::sfAppData); }

QString GetCommonAppDataPath() { return GetShellFolderPath(vcl::sfCommonAppData); }

QString GetDocumentsPath() { return GetShellFolderPath(vcl::sfDocuments); }

QString GetDesktopPath() { return GetShellFolderPath(vcl::sfDesktop); }
