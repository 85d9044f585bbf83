#pragma once

#include "app/ApplicationCommon/Models/Settings.h"

namespace app {

/// The application context's settings model: category names resolve as interface strings.
class RizezivorSettings : public Settings {
public:
    /// The interface string of the id; the id itself when none has it, "" for a blank id.
    common::String getString(const common::String& id) const override;
};

}  // namespace app
