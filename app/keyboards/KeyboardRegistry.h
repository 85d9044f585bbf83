#pragma once

#include "common/text/String.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common {
class AppConfig;
class LexicalModel;
}  // namespace common

namespace app {

class OnScreenKeyboard;

/// The register of the publication's on-screen keyboards, filled from the app definition when
/// the library loads; their packages and the lexical models are installed into the keyboard
/// engine then. Main thread only.
class KeyboardRegistry {
public:
    KeyboardRegistry() = default;

    /// Empties the register, then registers and installs every configured keyboard and installs
    /// and registers the lexical models, writing its progress lines on the standard output.
    /// `assetsFolder` is the publication's run-time assets folder.
    void initialize(const common::AppConfig& config, const common::String& assetsFolder);
    /// The first keyboard whose id equals `id` exactly; none when there is none.
    std::shared_ptr<OnScreenKeyboard> getKeyboardById(const common::String& id) const;
    /// The path of the model's package in "models/cloud" of the assets folder; none when it
    /// names no package or the name is not a plain file name.
    static std::optional<std::string> getLexicalModelFilename(const common::LexicalModel& model,
                                                             const common::String& assetsFolder);
    /// Installs the package; the model id it holds, or none (its error written out).
    static std::optional<common::String> installLexicalModelPackage(const std::string& packageFile);

    const std::vector<std::shared_ptr<OnScreenKeyboard>>& getKeyboards() const { return mKeyboards; }

    /// The package's path inside `subfolder` of the assets folder; none for a name that is not a
    /// plain file name (blank, "." or "..", or holding a "/" or "\"): a publication's names never
    /// lead out of its folder.
    static std::optional<std::string> packagePath(const common::String& assetsFolder, const common::String& subfolder,
                                                  const common::String& filename);

private:
    std::vector<std::shared_ptr<OnScreenKeyboard>> mKeyboards;
};

}  // namespace app
