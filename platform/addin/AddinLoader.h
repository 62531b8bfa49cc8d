#pragma once
// The host side of add-ins: loads the registered plug-in libraries, asks each for its add-in object
// and connects it to the word processor; unloads them again in reverse order.
#include "platform/addin/AddinRegistry.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace word {
class Application;
}

namespace adx {

class AddinModule;
class AddinObject;

class AddinLoader {
public:
    explicit AddinLoader(word::Application* app);
    ~AddinLoader();
    AddinLoader(const AddinLoader&) = delete;
    AddinLoader& operator=(const AddinLoader&) = delete;

    // Loads every registered add-in; one that fails is shown to the user and skipped. Returns how many loaded.
    int loadRegistered();
    // Loads one add-in; false with the reason in error.
    bool load(const AddinEntry& entry, QString* error);
    // Disconnects every add-in, last loaded first, and unloads each library that allows it.
    void unloadAll();
    QList<AddinModule*> modules() const;

private:
    struct Loaded;
    word::Application* app_;
    std::vector<std::unique_ptr<Loaded>> loaded_;
};

// Loads a plug-in library and runs its DllRegisterServer (or DllUnregisterServer); false with the reason.
bool RunServerRegistration(const QString& library, bool unregister, QString* error);

}  // namespace adx
