#pragma once
// The base of an add-in's module: the one object through which the word processor reaches the
// add-in. Subclasses set the settings in their constructor, create their components (panes manager,
// Word events, shortcuts, command bar, ribbon tab) as children, and override the life-cycle handlers.
#include "platform/addin/ErrorEvents.h"

#include <QObject>
#include <QString>

#include <functional>

namespace word {
class Application;
}

namespace adx {

class WordTaskPane;

class AddinModule : public QObject {
    Q_OBJECT
public:
    enum class Stage { Constructed, Created, Connected, Finalized, Destroyed };

    explicit AddinModule(QObject* parent = nullptr);
    ~AddinModule() override;

    // Settings, as the add-in's constructor sets them.
    QString addInName() const { return addInName_; }
    void setAddInName(const QString& name) { addInName_ = name; }
    QString description() const { return description_; }
    void setDescription(const QString& text) { description_ = text; }
    bool registerForAllUsers() const { return forAllUsers_; }
    void setRegisterForAllUsers(bool on) { forAllUsers_ = on; }
    bool handleShortcuts() const { return handleShortcuts_; }
    void setHandleShortcuts(bool on) { handleShortcuts_ = on; }

    // The word processor the module is connected to; nullptr before initialisation.
    word::Application* wordApp() const { return wordApp_; }
    Stage stage() const { return stage_; }
    bool isConnected() const { return stage_ == Stage::Connected; }

    // The framework calls these once each, in this order. An exception out of create() means the
    // add-in failed to load; the other three funnel their handlers' errors.
    void create();
    void initialize(word::Application* app);
    void finalize();
    void destroy();

    // Runs a handler on behalf of the framework. An exception goes first to `first` when given (a
    // component's own error event), then, unless handled, to the module's error event; an error
    // nobody handled is shown to the user. Returns false when the handler threw.
    bool guarded(const QString& source, const std::function<void()>& handler,
                 const std::function<void(ErrorEventArgs&)>& first = {});

    // The framework's notice that it created a task pane instance.
    void notifyTaskPaneCreated(WordTaskPane* pane);

signals:
    // The module was connected: components show themselves in the windows.
    void connected();
    // The module is about to be finalised: components leave the windows.
    void disconnecting();

protected:
    virtual void onCreate() {}
    virtual void onAddInInitialize() {}
    virtual void onAddInFinalize() {}
    virtual void onDestroy() {}
    virtual void onError(ErrorEventArgs& args) { Q_UNUSED(args); }
    virtual void onTaskPaneAfterCreate(WordTaskPane* pane) { Q_UNUSED(pane); }

private:
    void funnel(const QString& source, std::exception_ptr error, const std::function<void(ErrorEventArgs&)>& first);

    QString addInName_;
    QString description_;
    bool forAllUsers_ = false;
    bool handleShortcuts_ = false;
    word::Application* wordApp_ = nullptr;
    Stage stage_ = Stage::Constructed;
};

// The module that owns an object (its nearest ancestor that is a module), or nullptr.
AddinModule* ModuleOf(const QObject* object);

}  // namespace adx
