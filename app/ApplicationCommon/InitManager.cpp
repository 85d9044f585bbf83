#include "app/ApplicationCommon/InitManager.h"

#include "common/lang/Log.h"

namespace app {

std::shared_ptr<platform::RegisteredObject> InitManager::initializeLibrary(const common::String& name,
                                                                           const PluginParameters& parameters,
                                                                           const Bundle& bundle) const {
    const common::String className = name + u"Init";
    auto object = platform::ClassRegistry::shared().create(className);
    auto* plugin = dynamic_cast<IInitPlugin*>(object.get());
    if (!plugin) return nullptr;
    // The class name only: parameters may hold keys.
    KAV_LOG_INFO(u"[InitManager] ClassName=" + className);
    plugin->initializeLibrary(parameters, bundle);
    return object;
}

}  // namespace app
