#pragma once

#include "app/ApplicationCommon/PluginInterfaces.h"

#include <memory>

namespace app {

/// Starts an optional framework found by class name (package name + "Init"). Holds no state.
class InitManager {
public:
    /// Makes the class <name>Init and, when it answers the start-up message, sends it the
    /// parameters and the bundle and returns it; none when the class is absent or does not
    /// answer (nothing is logged then).
    std::shared_ptr<platform::RegisteredObject> initializeLibrary(const common::String& name,
                                                                  const PluginParameters& parameters,
                                                                  const Bundle& bundle) const;
};

}  // namespace app
