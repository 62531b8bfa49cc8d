#pragma once
// A generated project loaded as the project manager loads it, with every folder open: where the
// benchmarks of the views over a project start.
#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"

#include <QTemporaryDir>

#include <memory>

namespace benchsupport {

class TLoadedProject {
public:
    // Documents text files of 200 characters in FolderDepth levels of folders below Drafts.
    TLoadedProject(int Documents, int FolderDepth);
    ~TLoadedProject();
    TLoadedProject(const TLoadedProject&) = delete;
    TLoadedProject& operator=(const TLoadedProject&) = delete;

    TZuProject* Project() const { return project_.get(); }
    // Every node below the root, depth-first.
    const TZuDocList& Documents() const { return documents_; }

private:
    QTemporaryDir dir_;
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
    TZuDocList documents_;
};

}  // namespace benchsupport
