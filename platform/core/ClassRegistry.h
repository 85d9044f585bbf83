#pragma once

#include "common/text/String.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

/// Base of the objects that the class registry makes. What an object "answers" is the set of
/// capability interfaces it derives from: callers test with dynamic_cast, and an object that
/// lacks the interface does not answer (the feature is then off; no error).
class RegisteredObject {
public:
    virtual ~RegisteredObject() = default;
};

/// Classes found by name at run time, in place of a language run time's class lookup: each
/// optional framework or listener registers a factory under its class name (at static
/// initialisation, or when its shared library is loaded). Thread-safe.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<RegisteredObject>()>;

    static ClassRegistry& shared();

    /// Registers (or replaces) the factory of the class name.
    void registerClass(const common::String& className, Factory factory);
    void unregisterClass(const common::String& className);
    bool hasClass(const common::String& className) const;
    /// A new instance made with the class's default initialiser, or null when no class of
    /// that name is registered.
    std::shared_ptr<RegisteredObject> create(const common::String& className) const;

    /// Loads the plug-in libraries of a folder: every "*.so" that is a regular file (links are
    /// skipped), in name order. Each must export `extern "C" void
    /// kavRegisterPluginClasses(platform::ClassRegistry&)`, which is called with this registry
    /// (so a library that carries its own copy of this code still registers here). The folder
    /// must be an absolute path: the app's own library folder, never one named by data. A
    /// library that fails to load or lacks the entry point is logged and skipped. Answers how
    /// many registered their classes; those stay loaded for the life of the process.
    std::size_t loadPluginLibraries(const std::string& folder);
    /// Names the plug-in folder without loading it: the first create() of a class that is not
    /// registered loads it (once), so that a plug-in's libraries (the transfer and TLS libraries
    /// of the cloud wrapper) are loaded only when a feature asks for one of its classes.
    void setPluginFolder(const std::string& folder);

private:
    bool loadPluginLibrary(const std::string& path);

    /// Loads the named plug-in folder when it has not been loaded yet.
    void loadPendingPlugins() const;

    mutable std::mutex mMutex;
    std::map<common::String, Factory> mFactories;
    mutable std::string mPendingPluginFolder;
};

/// Registers a class at static initialisation: `static platform::ClassRegistration reg(u"Name", [] { ... });`
struct ClassRegistration {
    ClassRegistration(const common::String& className, ClassRegistry::Factory factory) {
        ClassRegistry::shared().registerClass(className, std::move(factory));
    }
};

}  // namespace platform
