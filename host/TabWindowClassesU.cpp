/*
 * Holds the tab window classes by name: a hash from class name to factory, filled by registrars at
 * startup and with the Word editor when the registry is first made. Create looks a name up and
 * runs its factory. The instance is a function-local static, made on first use, so registrars in
 * other units can register during static initialization in any order.
 */
#include "host/TabWindowClassesU.h"

#include "host/word/MSWordEditorForm.h"
#include "platform/vcl/Exception.h"

TZuTabWindowClasses& TZuTabWindowClasses::Instance()
{
    // The word processor's own editor is registered here; the views register theirs from their own
    // units (TZuTabWindowClassRegistrar).
    static TZuTabWindowClasses* const instance = [] {
        auto* classes = new TZuTabWindowClasses;  // lives as long as the process
        classes->Register<TMSWordEditor>();
        return classes;
    }();
    return *instance;
}

void TZuTabWindowClasses::Register(const QString& ClassName, TZuTabWindowFactory Factory)
{
    // insert replaces the factory already held under that name, so the last registration of a name
    // wins.
    factories_.insert(ClassName, std::move(Factory));
}

bool TZuTabWindowClasses::IsRegistered(const QString& ClassName) const { return factories_.contains(ClassName); }

TfrmTabWindowBase* TZuTabWindowClasses::Create(const QString& ClassName, QObject* Owner, QWidget* AParent,
                                               TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) const
{
    const auto found = factories_.constFind(ClassName);
    if (found == factories_.constEnd())
        throw vcl::Exception(QStringLiteral("The tab window class \"%1\" is not available.").arg(ClassName));
    // The factory runs TfrmTabWindowBase::Create, which can also throw, for a null parent or from
    // Init.
    return (*found)(Owner, AParent, Project, TabId, Doc, Mode);
}
