/*
 * Resolves font families by asking the platform whether it can make them; an empty name means no
 * font.
 */
#include "settings/FontManager.h"

#include "platform/ui/Font.h"
#include "rizezivor/config/Config.h"

namespace app {

common::String FontManager::getFontNameForFamily(const common::String& family, const std::optional<common::String>&,
                                                 const std::optional<common::String>&) {
    if (family.isEmpty()) return u"";
    // The font made here, at an arbitrary size, is only a probe: the family's own name is
    // returned, whatever weight and style were asked for.
    return platform::Font::make(family, 12) ? family : common::String(u"");
}

common::String FontManager::getUIMenuFontName(const std::shared_ptr<BookCollection>&) {
    if (mConfig == nullptr) return u"";
    common::String family = mConfig->getStylePropertyValue(u"ui.menu", u"font-family");
    if (family.isEmpty()) return u"";
    return getFontNameForFamily(family, std::nullopt, std::nullopt);
}

}  // namespace app
