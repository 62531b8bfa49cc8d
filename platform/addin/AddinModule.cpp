/*
 * Drives a module through the stages Constructed, Created, Connected, Finalized and Destroyed,
 * calling the subclass hook for each step. Only create lets a hook's exception out. The other
 * steps run their hook through guarded, which sends any exception through funnel: first a
 * component's own handler, then onError, then a message to the user.
 */
#include "platform/addin/AddinModule.h"

#include "platform/vcl/Ui.h"

namespace adx {

AddinModule::AddinModule(QObject* parent) : QObject(parent) {}

AddinModule::~AddinModule() = default;

void AddinModule::create()
{
    onCreate();
    // The stage is set only after onCreate returns, so a throwing onCreate leaves the module
    // Constructed and destroy skips onDestroy.
    stage_ = Stage::Created;
}

void AddinModule::initialize(word::Application* app)
{
    wordApp_ = app;
    // Set before the hook runs, so onAddInInitialize sees isConnected() and wordApp(); connected
    // is emitted even if the hook threw.
    stage_ = Stage::Connected;
    guarded(QStringLiteral("add-in initialisation"), [this] { onAddInInitialize(); });
    emit connected();
}

void AddinModule::finalize()
{
    // Emitted while the module is still Connected, so components leave the windows before
    // onAddInFinalize runs.
    emit disconnecting();
    stage_ = Stage::Finalized;
    guarded(QStringLiteral("add-in finalisation"), [this] { onAddInFinalize(); });
    wordApp_ = nullptr;
}

void AddinModule::destroy()
{
    if (stage_ != Stage::Constructed)
        guarded(QStringLiteral("add-in destruction"), [this] { onDestroy(); });
    stage_ = Stage::Destroyed;
}

bool AddinModule::guarded(const QString& source, const std::function<void()>& handler,
                          const std::function<void(ErrorEventArgs&)>& first)
{
    try {
        handler();
        return true;
    } catch (...) {
        funnel(source, std::current_exception(), first);
        return false;
    }
}

void AddinModule::funnel(const QString& source, std::exception_ptr error,
                         const std::function<void(ErrorEventArgs&)>& first)
{
    // handled starts false, and any handler may set it to true to stop the chain.
    ErrorEventArgs args{DescribeException(error), source, false};
    // An error event that throws itself cannot be funnelled again; what it threw is dropped and
    // the original error goes on unhandled.
    auto call = [&](const std::function<void(ErrorEventArgs&)>& event) {
        try {
            event(args);
        } catch (...) {
            // A handler that marked the error handled and then threw still leaves it unhandled, so
            // the next step runs.
            args.handled = false;
        }
    };
    if (first)
        call(first);
    if (!args.handled)
        call([this](ErrorEventArgs& a) { onError(a); });
    if (!args.handled)
        vcl::GetUi().showError(args.message);
}

void AddinModule::notifyTaskPaneCreated(WordTaskPane* pane)
{
    guarded(QStringLiteral("task pane after create"), [this, pane] { onTaskPaneAfterCreate(pane); });
}

AddinModule* ModuleOf(const QObject* object)
{
    // The walk starts at the object itself, so a module is its own owner.
    for (; object != nullptr; object = object->parent())
        if (auto* module = qobject_cast<AddinModule*>(const_cast<QObject*>(object)))
            return module;
    return nullptr;
}

}  // namespace adx
