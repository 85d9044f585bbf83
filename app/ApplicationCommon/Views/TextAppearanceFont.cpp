/*
 * Resolves a font family to a name fit for display, by a chain of fallbacks.
 */
#include "ApplicationCommon/Views/TextAppearanceFont.h"

#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/text/StringUtils.h"

namespace app {

common::String TextAppearanceFont::getFontDisplayName(const common::Fonts& fonts, const common::String& fontName) {
    auto font = fonts.getFirstFontVariantForFamily(fontName);
    if (!font) return u"";
    common::String name = font->getDisplayName();
    if (common::StringUtils::isBlank(name)) name = font->getName();
    if (common::StringUtils::isBlank(name)) name = font->getFamily();
    // The family ends the chain and is taken even when blank; only null is replaced, by empty
    // text.
    return name.isNull() ? common::String(u"") : name;
}

}  // namespace app
