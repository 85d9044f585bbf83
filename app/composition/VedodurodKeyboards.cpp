// The application context's keyboard register, the reader's font choices and font information.

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "screenkit/FontManager.h"
#include "context/Vedodurod.h"
#include "platform/ui/Font.h"
#include "keyboards/KeyboardRegistry.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"

namespace app {

KeyboardRegistry& Vedodurod::getKeyboards() const {
    if (!keyboards) keyboards = std::make_shared<KeyboardRegistry>();
    return *keyboards;
}

void Vedodurod::initKeyboards() {
    getKeyboards().initialize(getConfig(), getAssetsPath().isEmpty() ? getBaseAssetsPath() : getAssetsPath());
}

void Vedodurod::restoreFontSelections() {
    for (const auto& collection : getBookManager().getBookCollections()) {
        if (collection) collection->readFontSelectionPreferences();
    }
}

Vedodurod::FontInfo Vedodurod::getFontInfo_fontName(const common::String& fontName) const {
    FontInfo info{u"", fontName, u""};
    // The family is named as the platform knows it when a font resolves for it.
    const common::String resolved = getFontManager().getFontNameForFamily(fontName, std::nullopt, std::nullopt);
    // A PostScript name is handed on as the font description the text drawers read.
    if (!resolved.isNull() && !resolved.isEmpty()) {
        info.familyName = common::String::fromUtf8(platform::Font{resolved, 12}.description());
    }
    auto variant = getConfig().getFonts().getFirstFontVariantForFamily(fontName);
    if (variant && common::StringUtils::isNotBlank(variant->getFilename())) {
        info.fileName = variant->getFilename();
        info.displayName = variant->getDisplayName();
        if (info.displayName.isNull() || info.displayName.isEmpty()) info.displayName = variant->getFamily();
    }
    return info;
}

}  // namespace app
