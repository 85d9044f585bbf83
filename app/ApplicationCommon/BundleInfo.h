#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <optional>

namespace app {

/// The app's information file: "Info.json" in the bundle's resource folder, one JSON object of
/// build settings ("CFBundleDisplayName", "ContainerAppUrl", "ShowSplashScreen", ...). The
/// process entry loads it once; tests set their own values. Main thread only.
class BundleInfo {
public:
    inline static const char* const FileName = "Info.json";

    /// The value under the key; none when the file lacks it.
    static std::optional<platform::Value> value(const common::String& key);
    /// The value as text; none when missing or of another kind.
    static std::optional<common::String> text(const common::String& key);

    /// Replaces the values (tests, and load()).
    static void setValues(platform::ValueDictionary values);
    static const platform::ValueDictionary& values();

    /// Reads the information file of the folder. A missing file gives no values; a file that is
    /// not a JSON object is logged and gives no values, so a bad file never stops the start.
    static platform::ValueDictionary read(const std::filesystem::path& folder);
    /// Reads the bundle's information file into the shared values.
    static void load(const std::filesystem::path& bundleFolder);
};

}  // namespace app
