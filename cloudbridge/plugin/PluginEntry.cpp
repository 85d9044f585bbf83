#include "cloudbridge/plugin/CloudbridgeDatabase.h"
#include "cloudbridge/plugin/CloudbridgeInit.h"
#include "cloudbridge/plugin/CloudbridgeListener.h"

/// Called by ClassRegistry::loadPluginLibraries: the three classes under the names the app forms
/// from the package name "cloudbridge".
extern "C" __attribute__((visibility("default"))) void kavRegisterPluginClasses(platform::ClassRegistry& registry) {
    registry.registerClass(u"cloudbridgeDatabase", [] { return std::make_shared<cloudbridge::CloudbridgeDatabase>(); });
    registry.registerClass(u"cloudbridgeInit", [] { return std::make_shared<cloudbridge::CloudbridgeInit>(); });
    registry.registerClass(u"cloudbridgeListener", [] { return std::make_shared<cloudbridge::CloudbridgeListener>(); });
}
