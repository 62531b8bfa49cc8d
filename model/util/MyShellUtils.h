#pragma once
// The shell's special folders, each without a trailing separator, or an empty text when there is none.
#include <QString>

QString GetShellFolderPath(int csidl);  // by the folder's number (vcl::SpecialFolder)
QString GetAppDataPath();               // the user's application data (26)
QString GetCommonAppDataPath();         // the shared, all-users application data (35)
QString GetDocumentsPath();             // the user's documents (5)
QString GetDesktopPath();               // the user's desktop (16)
