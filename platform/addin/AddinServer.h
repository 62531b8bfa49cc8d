#pragma once
// The server side of an add-in library. The library keeps one class factory at namespace scope and
// exports the four entry points with ADX_EXPORT_SERVER(factory):
//   DllGetClassObject   hands the factory to a host that asks for the add-in's class
//   DllCanUnloadNow     S_OK while no add-in object of the library is alive
//   DllRegisterServer   writes the add-in's entry into the host's add-in registry
//   DllUnregisterServer removes it
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>

namespace word {
class Application;
}

namespace adx {

class AddinModule;

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

// The interface a host asks DllGetClassObject for.
const QUuid IID_IClassFactory("{00000001-0000-0000-c000-000000000046}");

class AddinObject;

// Makes the add-in objects of one add-in class.
class AddinClassFactory {
public:
    using ModuleMaker = std::function<AddinModule*()>;
    AddinClassFactory(const QUuid& classId, const QString& className, ModuleMaker makeModule);

    QUuid classId() const { return classId_; }
    QString className() const { return className_; }
    std::unique_ptr<AddinObject> createInstance();
    int liveObjects() const { return live_; }
    // A new module, constructed only (not created): its settings can be read.
    std::unique_ptr<AddinModule> makeModule() const;

private:
    friend class AddinObject;
    QUuid classId_;
    QString className_;
    ModuleMaker makeModule_;
    int live_ = 0;
};

// The add-in object a host holds. Connecting makes the module, creates and initialises it;
// disconnecting finalises, destroys and frees it.
class AddinObject {
public:
    ~AddinObject();
    AddinObject(const AddinObject&) = delete;
    AddinObject& operator=(const AddinObject&) = delete;

    AddinModule* module() const { return module_.get(); }
    // An exception out of the module's creation propagates: the add-in failed to load.
    void connect(word::Application* app);
    void disconnect();

private:
    friend class AddinClassFactory;
    explicit AddinObject(AddinClassFactory* factory);

    AddinClassFactory* factory_;
    std::unique_ptr<AddinModule> module_;
};

namespace server {
HRESULT GetClassObject(AddinClassFactory& factory, const QUuid* classId, const QUuid* iid, void** out);
HRESULT CanUnloadNow(const AddinClassFactory& factory);
HRESULT RegisterServer(AddinClassFactory& factory);
HRESULT UnregisterServer(AddinClassFactory& factory);
}  // namespace server

// The entry points' names and types, as a host looks them up.
using DllGetClassObjectFn = HRESULT (*)(const QUuid*, const QUuid*, void**);
using DllServerFn = HRESULT (*)();

}  // namespace adx

#define ADX_EXPORT_SERVER(factory)                                                                                     \
    extern "C" __attribute__((visibility("default"))) adx::HRESULT DllGetClassObject(const QUuid* classId,             \
                                                                                     const QUuid* iid, void** out)     \
    {                                                                                                                  \
        return adx::server::GetClassObject(factory, classId, iid, out);                                                \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) adx::HRESULT DllCanUnloadNow()                                   \
    {                                                                                                                  \
        return adx::server::CanUnloadNow(factory);                                                                     \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) adx::HRESULT DllRegisterServer()                                 \
    {                                                                                                                  \
        return adx::server::RegisterServer(factory);                                                                   \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) adx::HRESULT DllUnregisterServer()                               \
    {                                                                                                                  \
        return adx::server::UnregisterServer(factory);                                                                 \
    }
