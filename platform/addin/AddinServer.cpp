/*
 * Holds what a plug-in library exports: a class factory that counts its live add-in objects, and
 * the four entry points built on it. Each AddinObject raises the count when it is constructed and
 * lowers it after disconnecting, and CanUnloadNow answers S_OK only at zero. connect makes,
 * creates and initialises a module; disconnect finalises, destroys and frees it. RegisterServer
 * makes a module only to read its settings for the registry entry.
 */
#include "platform/addin/AddinServer.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/AddinRegistry.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace adx {

AddinClassFactory::AddinClassFactory(const QUuid& classId, const QString& className, ModuleMaker makeModule)
    : classId_(classId),
      className_(className),
      makeModule_(std::move(makeModule))
{}

std::unique_ptr<AddinObject> AddinClassFactory::createInstance()
{
    // The constructor is private and open only to the factory, so make_unique cannot be used here.
    return std::unique_ptr<AddinObject>(new AddinObject(this));
}

std::unique_ptr<AddinModule> AddinClassFactory::makeModule() const
{
    return std::unique_ptr<AddinModule>(makeModule_());
}

AddinObject::AddinObject(AddinClassFactory* factory) : factory_(factory) { ++factory_->live_; }

AddinObject::~AddinObject()
{
    // The module is disconnected before the count drops, so zero is reached only once the module
    // is gone.
    disconnect();
    --factory_->live_;
}

void AddinObject::connect(word::Application* app)
{
    // A second connect is ignored while a module exists.
    if (module_)
        return;
    auto module = factory_->makeModule();
    module->create();
    // module_ is set only after create returns, so a throwing create leaves the object unconnected
    // and the local pointer frees the module.
    module_ = std::move(module);
    module_->initialize(app);
}

void AddinObject::disconnect()
{
    if (!module_)
        return;
    module_->finalize();
    module_->destroy();
    module_.reset();
}

namespace server {

namespace {

// The library the factory lives in: the plug-in that exported it.
QString LibraryOf(const AddinClassFactory& factory)
{
    Dl_info info{};
    // dladdr on the factory's address names the shared object that holds it; the result is empty
    // when that cannot be found.
    if (dladdr(&factory, &info) == 0 || info.dli_fname == nullptr)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

}  // namespace

HRESULT GetClassObject(AddinClassFactory& factory, const QUuid* classId, const QUuid* iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (classId == nullptr || *classId != factory.classId())
        return CLASS_E_CLASSNOTAVAILABLE;
    if (iid == nullptr || *iid != IID_IClassFactory)
        return E_NOINTERFACE;
    *out = &factory;
    return S_OK;
}

HRESULT CanUnloadNow(const AddinClassFactory& factory) { return factory.liveObjects() == 0 ? S_OK : S_FALSE; }

HRESULT RegisterServer(AddinClassFactory& factory)
{
    try {
        // This module is only constructed, never created or connected, and it is freed when the
        // try block ends.
        const auto module = factory.makeModule();
        const AddinEntry entry{factory.className(), factory.classId(), LibraryOf(factory), module->addInName(),
                               module->description()};
        // Without a library path the entry could not be loaded later, so none is written.
        if (entry.library.isEmpty())
            return SELFREG_E_CLASS;
        WriteAddinEntry(entry, module->registerForAllUsers());
        return S_OK;
    } catch (...) {
        // The result code is all a host gets back; the reason goes to the log.
        qWarning("Registering %s failed: %s", qPrintable(factory.className()),
                 qPrintable(DescribeException(std::current_exception())));
        return SELFREG_E_CLASS;
    }
}

HRESULT UnregisterServer(AddinClassFactory& factory)
{
    try {
        // Whether an entry was found is ignored: unregistering an add-in that is absent still
        // returns S_OK.
        RemoveAddinEntry(factory.className());
        return S_OK;
    } catch (...) {
        qWarning("Unregistering %s failed: %s", qPrintable(factory.className()),
                 qPrintable(DescribeException(std::current_exception())));
        return SELFREG_E_CLASS;
    }
}

}  // namespace server

}  // namespace adx
