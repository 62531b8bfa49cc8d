#include "host/TabWindowClassesU.h"

#include "host/word/MSWordEditorForm.h"
#include "platform/vcl/Exception.h"
#include "views/FileExplorerForm.h"
#include "views/TabWindowCorkboardForm.h"
#include "views/TabWindowDocContentForm.h"
#include "views/TabWindowEmptyPrjHintForm.h"
#include "views/TabWindowMultiColTreeView.h"
#include "views/TabWindowStartPageForm.h"

TZuTabWindowClasses& TZuTabWindowClasses::Instance()
{
    // Registered here rather than by each unit's static initialiser, which a static library may
    // leave out of the program.
    static TZuTabWindowClasses* const instance = [] {
        auto* classes = new TZuTabWindowClasses;   // lives as long as the process
        classes->Register<TMSWordEditor>();
        classes->Register<TfrmTabWindowDocContent>();
        classes->Register<TfrmTabWindowEmptyPrjHint>();
        classes->Register<TfrmTabWindowMultiColTreeView>();
        classes->Register<TfrmTabWindowStartPage>();
        classes->Register<TfrmFileExplorerForm>();
        classes->Register<TfrmTabWindowCorkboard>();
        return classes;
    }();
    return *instance;
}

void TZuTabWindowClasses::Register(const QString& ClassName, TZuTabWindowFactory Factory)
{
    factories_.insert(ClassName, std::move(Factory));
}

bool TZuTabWindowClasses::IsRegistered(const QString& ClassName) const { return factories_.contains(ClassName); }

TfrmTabWindowBase* TZuTabWindowClasses::Create(const QString& ClassName, QObject* Owner, QWidget* AParent,
                                               TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) const
{
    const auto found = factories_.constFind(ClassName);
    if (found == factories_.constEnd())
        throw vcl::Exception(QStringLiteral("The tab window class \"%1\" is not available.").arg(ClassName));
    return (*found)(Owner, AParent, Project, TabId, Doc, Mode);
}
