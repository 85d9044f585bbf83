#include "platform/core/ClassRegistry.h"

#include "common/lang/Log.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

ClassRegistry& ClassRegistry::shared() {
    // Never destroyed: registrations and look-ups may come from other static objects at exit.
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
}

void ClassRegistry::registerClass(const common::String& className, Factory factory) {
    std::lock_guard lock(mMutex);
    mFactories.insert_or_assign(className, std::move(factory));
}

void ClassRegistry::unregisterClass(const common::String& className) {
    std::lock_guard lock(mMutex);
    mFactories.erase(className);
}

bool ClassRegistry::hasClass(const common::String& className) const {
    std::lock_guard lock(mMutex);
    return mFactories.count(className) != 0;
}

void ClassRegistry::setPluginFolder(const std::string& folder) {
    std::lock_guard lock(mMutex);
    mPendingPluginFolder = folder;
}

void ClassRegistry::loadPendingPlugins() const {
    std::string folder;
    {
        std::lock_guard lock(mMutex);
        folder.swap(mPendingPluginFolder);
    }
    // The shared registry is never const itself; loading registers the plug-ins' classes.
    if (!folder.empty()) const_cast<ClassRegistry*>(this)->loadPluginLibraries(folder);
}

std::shared_ptr<RegisteredObject> ClassRegistry::create(const common::String& className) const {
    Factory factory;
    for (int attempt = 0; attempt < 2 && !factory; ++attempt) {
        if (attempt == 1) loadPendingPlugins();
        std::lock_guard lock(mMutex);
        auto found = mFactories.find(className);
        if (found != mFactories.end() && found->second) factory = found->second;
        if (!factory && mPendingPluginFolder.empty()) break;
    }
    if (!factory) return nullptr;
    // Made outside the lock: a class's initialiser may itself look classes up.
    return factory();
}

bool ClassRegistry::loadPluginLibrary(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        KAV_LOG_WARNING("plug-in library not loaded: " + path + ": " + (reason ? reason : "unknown reason"));
        return false;
    }
    using EntryPoint = void (*)(ClassRegistry&);
    auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, "kavRegisterPluginClasses"));
    if (!entry) {
        KAV_LOG_WARNING("not a plug-in library (no kavRegisterPluginClasses): " + path);
        dlclose(handle);
        return false;
    }
    // Never closed: the registered factories live in the library.
    entry(*this);
    return true;
}

std::size_t ClassRegistry::loadPluginLibraries(const std::string& folder) {
    namespace fs = std::filesystem;
    if (!fs::path(folder).is_absolute()) {
        KAV_LOG_ERROR("plug-in folder refused, not an absolute path: " + folder);
        return 0;
    }
    std::error_code error;
    if (!fs::exists(folder, error)) return 0;  // no plug-ins shipped
    std::vector<fs::path> libraries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // symlink_status: a link could lead out of the app's folder.
        if (it->path().extension() == ".so" && fs::is_regular_file(it->symlink_status())) {
            libraries.push_back(it->path());
        }
    }
    if (error) {
        KAV_LOG_WARNING("plug-in folder not readable: " + folder + ": " + error.message());
        return 0;
    }
    std::sort(libraries.begin(), libraries.end());  // a fixed order whatever the folder listing gives
    std::size_t loaded = 0;
    for (const auto& library : libraries) {
        if (loadPluginLibrary(library.string())) ++loaded;
    }
    return loaded;
}

}  // namespace platform
