/*
 * Generates a project in its own temporary folder, opens its database, loads it as the project
 * manager does, and marks folders expanded and documents collapsed.
 */
#include "support/LoadedProject.h"

#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "support/ProjectGenerator.h"

namespace benchsupport {

TLoadedProject::TLoadedProject(int Documents, int FolderDepth)
{
    const QString file = dir_.filePath("Large.zuprj");
    TProjectShape shape;
    shape.Documents = Documents;
    shape.FolderDepth = FolderDepth;
    shape.TextChars = 200;
    GenerateProject(file, shape);
    db_.Open(file, false);
    project_ = std::make_unique<TZuProject>(file, &db_);
    ZuApp()->ProjectOperator()->LoadProject(nullptr, project_.get());
    project_->Root->GetDescendants(documents_, true, 0);
    for (TZuDoc* doc : documents_)
        doc->Expanded = doc->IsFolder();
}

TLoadedProject::~TLoadedProject()
{
    // The project was built over db_, so it is released before db_ closes.
    project_.reset();
    db_.Close();
}

}  // namespace benchsupport
