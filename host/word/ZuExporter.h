#pragma once
// What an export is asked to do, and the exporters that write a branch of a project somewhere.
#include <QString>

class TZuDoc;
class TZuProject;

struct TZuExportOptions {
    TZuDoc* RootDoc = nullptr;  // the branch; the project root for the whole project
    bool VisibleOnly = true;    // walk only what the project outline shows
    TZuProject* Project = nullptr;
    QString TargetFolder;
    QString OutputFile;  // set by an exporter: the file it wrote
};

class TZuExporter {
public:
    virtual ~TZuExporter() = default;
    virtual bool Export(TZuExportOptions& Options) = 0;
};
