#pragma once
// The forms and services of other units that the application controller and the global module show
// or call. The add-in module registers each one when it starts (ZuApp()->Hooks); tests register doubles.
#include "host/ZuHookU.h"

#include <QString>

#include <memory>

class QDialog;
class QMenu;
class TZuDoc;
class TZuProject;
class TZuRevList;

struct TZuFormHooks {
    // Backup options of the project (target archive, automatic backup); true when confirmed and
    // stored, Target then holding the chosen archive.
    TZuHook<bool(TZuProject* Project, QString& Target)> ShowBackupOptions{"The backup options dialog"};
    // Name and remarks of a new revision, edited in place; true when confirmed.
    TZuHook<bool(QString& RevName, QString& Remarks)> EditBackupRemarks{"The backup name and remarks dialog"};
    // The revision list of the project (newest first, with its revert link); true when closed with "Close".
    TZuHook<bool(TZuProject* Project, const TZuRevList& List)> ShowRevisionList{"The revision list"};

    // The status and label list editors, made for one modal showing.
    TZuHook<std::unique_ptr<QDialog>(TZuProject* Project)> CreateStatusListEditor{"The status list editor"};
    TZuHook<std::unique_ptr<QDialog>(TZuProject* Project)> CreateLabelListEditor{"The label list editor"};
    // The single "Manage Tags" dialog; its modal result.
    TZuHook<int(TZuProject* Project)> ManageTags{"The tag manager"};

    // The project chooser: the chosen project's file name, empty when cancelled.
    TZuHook<QString(const QString& Prompt)> SelectProject{"The project chooser"};
    // The Word importer: fills Doc from the file (content, text, properties); false when it could not.
    TZuHook<bool(TZuDoc* Doc, const QString& FileName, bool Convert)> ImportWordFile{"The Word importer"};

    // The about box, made for one modal showing.
    TZuHook<std::unique_ptr<QDialog>()> CreateAboutBox{"The about box"};
    // The shared two-line look of popup menus, applied to a menu after it was built.
    TZuHook<void(QMenu* Menu)> ApplyMenuLook{"The menu look"};
};
