#pragma once

#include "common/text/String.h"

#include <memory>
#include <optional>

namespace rizezivor {
class Config;
}

namespace app {

class BookCollection;

/// The app's font resolver (apart from the bindings' FontManager): for now the two questions
/// the screens' base class asks. Publication font files are not registered here yet: a
/// family resolves to itself when the system knows it.
class FontManager {
public:
    explicit FontManager(rizezivor::Config* config = nullptr) : mConfig(config) {}
    virtual ~FontManager() = default;

    /// The name of the font for the family, weight and style; empty when there is none.
    virtual common::String getFontNameForFamily(const common::String& family, const std::optional<common::String>& weight,
                                                const std::optional<common::String>& style);
    /// The font of the menu interface style ("ui.menu") for the collection; empty when none.
    virtual common::String getUIMenuFontName(const std::shared_ptr<BookCollection>& collection);

private:
    rizezivor::Config* mConfig;
};

}  // namespace app
