#pragma once
// What the project model needs of the application around it. The application installs one
// implementation at start-up, so model/ depends on nothing above it and its tests can run on a
// small double instead of the whole application.
#include "platform/vcl/DateTime.h"

#include <QString>

class TPngImageList;
class TZuDoc;
class TZuDocLabelList;
class TZuDocList;
class TZuDocStatusList;
class TZuProject;
class TZuProjectList;
class TZuUserData;
struct TZuCompileOptions;

class IZuModelServices {
public:
    virtual ~IZuModelServices() = default;

    // The word processor's native document and template extensions ("docx"/"dotx" from version 12 on).
    virtual QString DefaultDocExt(bool WithDot) const = 0;
    virtual QString DefaultTemplateExt(bool WithDot) const = 0;
    virtual bool IsDefaultDocExt(const QString& Ext) const = 0;

    // The per-user options database and the projects open in any window.
    virtual TZuUserData& UserData() = 0;
    virtual bool GetOpenProjects(TZuProjectList& List) = 0;
    // The project goes on in another file (its own vanished): the window shows its new title.
    virtual void AfterProjectFileMoved(TZuProject* Project) = 0;

    virtual void ShowInfoAlert(const QString& Message) = 0;
    // The same alert, staying until the writer closes it: a message they must be able to read to the end.
    virtual void ShowLastingInfoAlert(const QString& Message) = 0;
    // The busy cursor does not nest: every EndBusy restores the default cursor.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

    // Date-times in stored data (US English whatever the locale); 0 for text that does not read as one.
    virtual QString FormatDateTime(TDateTime DateTime) const = 0;
    virtual TDateTime ParseDateTime(const QString& Text) const = 0;
    virtual QString GetWebsiteUrl() const = 0;

    // Shows the compiled output (or, failing that, ExportFolder) in the active window's tabs.
    virtual void ShowCompileTarget(TZuDoc* OutputDoc, TZuDoc* ExportFolder) = 0;
    // Compiles Docs into OutputDoc; throws vcl::Exception when there is nothing to compile with.
    virtual bool CompileDocs(TZuDoc* OutputDoc, TZuProject* Project, const TZuDocList& Docs, TZuDoc* RootDoc,
                             const TZuCompileOptions& Options, bool ShowUI) = 0;

    // The images of statuses and labels (index = id) and their default names.
    virtual TPngImageList* StatusImages() = 0;
    virtual TPngImageList* LabelImages() = 0;
    virtual void BuildDefaultStatusList(TZuDocStatusList& List) const = 0;
    virtual void BuildDefaultLabelList(TZuDocLabelList& List) const = 0;
};

// The installed services, else the provider's; throws vcl::Exception when there are neither.
IZuModelServices* ZuModelServices();
// Installs Services (nullptr removes them) and gives back the ones installed before; tests use it
// to run the model on a double.
IZuModelServices* SetZuModelServices(IZuModelServices* Services);
// The application registers where its services come from while the program starts, so they are
// made on first use.
using TZuModelServicesProvider = IZuModelServices* (*)();
void SetZuModelServicesProvider(TZuModelServicesProvider Provider);

// Shows the busy cursor for the guard's life.
class TZuBusyCursor {
public:
    TZuBusyCursor() { ZuModelServices()->BeginBusy(); }
    ~TZuBusyCursor() { ZuModelServices()->EndBusy(); }
    TZuBusyCursor(const TZuBusyCursor&) = delete;
    TZuBusyCursor& operator=(const TZuBusyCursor&) = delete;
};
