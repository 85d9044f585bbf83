// The caption text of the storybook page, in its style's font and colour.
#include "screenkit/FontManager.h"

#include "ApplicationCommon/Colors.h"
#include "rizezivor/config/StyleName.h"

namespace app {

FontManager::AttributedText FontManager::getAttributedString(const common::String& text,
                                                             const common::String& styleName,
                                                             const std::shared_ptr<BookCollection>& collection,
                                                             const std::optional<platform::Font>& font) {
    AttributedText attributed{common::String(u""), {}, font, std::nullopt};
    if (auto styled = StyledText::parse(text)) {
        attributed.text = styled->plainText();
        attributed.runs = styled->runs();
    }
    if (!font) {
        const common::String family = styleProperty(styleName, u"font-family", collection);
        const common::String name = family.isEmpty() ? common::String(u"") : getFontNameForFamily(family, std::nullopt, std::nullopt);
        attributed.font = platform::Font::make(name, getFontSizeForStyle(styleName, 17, collection, nullptr, false));
    }
    const common::String colour = styleProperty(styleName, u"color", collection);
    if (!colour.isEmpty()) {
        const Color parsed = UIColorFromRGB(colour);
        attributed.color = platform::Color{parsed.red, parsed.green, parsed.blue, parsed.alpha};
    }
    return attributed;
}

}  // namespace app
