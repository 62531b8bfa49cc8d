/*
 * Loads each registered plug-in library with dlopen, gets its class factory through the exported
 * DllGetClassObject, and makes an add-in object that it connects to the application; the library
 * and the object are kept together in one Loaded record. If any step fails, the record is dropped,
 * and Library's destructor then calls dlclose on the handle. unloadAll takes records from the
 * back, frees each object, and then asks its library whether it may go. RunServerRegistration
 * opens a library only for the length of a single registration call.
 */
#include "platform/addin/AddinLoader.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/AddinServer.h"
#include "platform/addin/ErrorEvents.h"
#include "platform/vcl/Ui.h"

#include <QCoreApplication>
#include <QEvent>

#include <dlfcn.h>

namespace adx {

namespace {

// A dlopen handle that closes itself unless released.
class Library {
public:
    // RTLD_NOW resolves every symbol at open time, so a library with unresolved symbols fails here
    // rather than on a later call. RTLD_LOCAL keeps its symbols out of the global namespace, so
    // each plug-in's entry points are found only through its own handle.
    explicit Library(const QString& path) : handle_(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    bool isLoaded() const { return handle_ != nullptr; }
    void* symbol(const char* name) const { return dlsym(handle_, name); }
    // dlerror reports the latest dl failure and clears it, so this must be called straight after
    // the failing call; it gives an empty string when no failure is pending.
    static QString lastError()
    {
        const char* text = dlerror();
        return text ? QString::fromLocal8Bit(text) : QString();
    }

private:
    void* handle_;
};

// Eight hex digits with leading zeros, e.g. S_FALSE becomes "0x00000001".
QString HResultText(HRESULT hr) { return QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QChar('0')); }

}  // namespace

// Members are destroyed in reverse order, so the object goes before the library and its destructor
// still runs while the library's code is mapped.
struct AddinLoader::Loaded {
    AddinEntry entry;
    std::unique_ptr<Library> library;
    std::unique_ptr<AddinObject> object;
};

AddinLoader::AddinLoader(word::Application* app) : app_(app) {}

AddinLoader::~AddinLoader() { unloadAll(); }

int AddinLoader::loadRegistered()
{
    int count = 0;
    for (const AddinEntry& entry : RegisteredAddins()) {
        QString error;
        // The dialog names the add-in by FriendlyName and falls back to the section name when that
        // is empty.
        if (load(entry, &error))
            ++count;
        else
            vcl::GetUi().showError(QCoreApplication::translate("adx", "The add-in \"%1\" could not be loaded.\n\n%2")
                                       .arg(entry.addInName.isEmpty() ? entry.className : entry.addInName, error));
    }
    return count;
}

bool AddinLoader::load(const AddinEntry& entry, QString* error)
{
    // Until it is pushed into loaded_, any early return destroys the record and so closes the
    // library.
    auto loaded = std::make_unique<Loaded>();
    loaded->entry = entry;
    loaded->library = std::make_unique<Library>(entry.library);
    if (!loaded->library->isLoaded()) {
        *error = Library::lastError();
        return false;
    }
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(loaded->library->symbol("DllGetClassObject"));
    if (getClassObject == nullptr) {
        *error = QStringLiteral("%1 exports no DllGetClassObject").arg(entry.library);
        return false;
    }
    void* factory = nullptr;
    const HRESULT hr = getClassObject(&entry.classId, &IID_IClassFactory, &factory);
    if (hr != S_OK || factory == nullptr) {
        *error =
            QStringLiteral("%1 has no class %2 (%3)").arg(entry.library, entry.classId.toString(), HResultText(hr));
        return false;
    }
    // createInstance raises the factory's live count, which the library's DllCanUnloadNow reads
    // later.
    loaded->object = static_cast<AddinClassFactory*>(factory)->createInstance();
    try {
        loaded->object->connect(app_);
    } catch (...) {
        *error = DescribeException(std::current_exception());
        // The object is disconnected and freed here while its library is still open.
        loaded->object.reset();
        return false;
    }
    loaded_.push_back(std::move(loaded));
    return true;
}

void AddinLoader::unloadAll()
{
    // Working from the back unloads add-ins in reverse load order. Each record is moved out first,
    // so modules() no longer lists it while it is torn down.
    while (!loaded_.empty()) {
        std::unique_ptr<Loaded> last = std::move(loaded_.back());
        loaded_.pop_back();
        last->object.reset();
        // Objects of the library that asked for a deferred delete must go before its code does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The lookup runs after the object is gone, so a library whose last object this was can
        // answer S_OK. In that case the record's destruction at the end of the iteration closes
        // the library.
        auto canUnload = reinterpret_cast<DllServerFn>(last->library->symbol("DllCanUnloadNow"));
        if (canUnload != nullptr && canUnload() != S_OK)
            (void)last->library.release();  // still in use: it stays loaded for the life of the process
    }
}

QList<AddinModule*> AddinLoader::modules() const
{
    QList<AddinModule*> result;
    // load keeps only connected objects, so each one here has its module set.
    for (const auto& loaded : loaded_)
        result.append(loaded->object->module());
    return result;
}

bool RunServerRegistration(const QString& library, bool unregister, QString* error)
{
    Library lib(library);
    if (!lib.isLoaded()) {
        *error = Library::lastError();
        return false;
    }
    const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto entry = reinterpret_cast<DllServerFn>(lib.symbol(name));
    if (entry == nullptr) {
        *error = QStringLiteral("%1 exports no %2").arg(library, QString::fromLatin1(name));
        return false;
    }
    // The library is closed when lib leaves scope, after the entry point has returned.
    const HRESULT hr = entry();
    if (hr != S_OK)
        *error = QStringLiteral("%1 failed (%2)").arg(QString::fromLatin1(name), HResultText(hr));
    return hr == S_OK;
}

}  // namespace adx
