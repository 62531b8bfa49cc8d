#pragma once
// What the project tree view asks of units built elsewhere (the compile and export dialogs, the file
// types, the clipboard of the trees). Each unit registers its function when it starts; calling one
// that nobody registered raises vcl::Exception naming what is missing.
#include "host/ZuHookU.h"
#include "model/ZuDocU.h"

#include <QString>

class TZuProject;
class TfrmPrjTreeView;

struct TZuTreeViewHooks {
    // The compile options dialog for Options (its root already set); true when confirmed.
    TZuHook<bool(TZuProject* Project, TZuCompileOptions& Options)> EditCompileOptions{"The compile options dialog"};
    // The export dialog for a branch (visible documents only).
    TZuHook<void(TZuProject* Project, TZuDoc* Root, bool VisibleOnly)> ExportBranch{"The export dialog"};
    // The finished-export dialog for the file written.
    TZuHook<void(const QString& FileName)> ShowFinishExportDlg{"The finished-export dialog"};
    // The filter of the file types the word processor can save ("Name|pattern|...").
    TZuHook<QString()> GetSaveFilter{"The file types"};
    // Converts a content file into Target, choosing the format by Target's extension.
    TZuHook<bool(const QString& Source, const QString& Target)> ConvertFile{"The file converter"};
    // The clipboard of the trees.
    TZuHook<void(TfrmPrjTreeView* View, TZuDoc* Doc, bool Cut)> CopyToClipboard{"The tree clipboard"};
    TZuHook<bool(TfrmPrjTreeView* View, TZuDoc* Target)> CanPaste{"The tree clipboard"};
    TZuHook<void(TfrmPrjTreeView* View, TZuDoc* Target)> Paste{"The tree clipboard"};
};

// The process-wide hooks, made on first use and never freed.
TZuTreeViewHooks& TreeViewHooks();
