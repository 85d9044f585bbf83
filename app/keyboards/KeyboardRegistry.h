#pragma once

#include "common/text/String.h"

#include <memory>
#include <vector>

namespace common {
class AppConfig;
class LexicalModel;
}  // namespace common

namespace app {

class Keyboard;

/// The register of the app's on-screen keyboards and lexical models, filled from the app
/// definition once the library is loaded.
class Keyboards {
public:
    Keyboards() = default;

    /// Registers a keyboard for every configured keyboard and the configured lexical models.
    /// A second call starts again from an empty register.
    void initialize_config(const common::AppConfig& config);
    /// The first registered keyboard whose id equals the id exactly; none when there is none.
    std::shared_ptr<Keyboard> getKeyboardById_id(const common::String& id) const;

    const std::vector<std::shared_ptr<Keyboard>>& getKeyboards() const { return mKeyboards; }
    const std::vector<std::shared_ptr<common::LexicalModel>>& getLexicalModels() const { return mLexicalModels; }

private:
    std::vector<std::shared_ptr<Keyboard>> mKeyboards;
    std::vector<std::shared_ptr<common::LexicalModel>> mLexicalModels;
};

}  // namespace app
