// The caption text of the storybook page, in its style's font and colour.
#include "screenkit/FontManager.h"

#include "common/config/style/Style.h"
#include "context/Vedodurod.h"

namespace app {

namespace {

constexpr double kCaptionDefaultSize = 20;

common::String propertyOr(const std::shared_ptr<common::Style>& style, const char16_t* property, const char16_t* fallback) {
    if (!style) return fallback;
    common::String value = style->getPropertyValue(property);
    return value.isNull() || value.isEmpty() ? common::String(fallback) : value;
}

}  // namespace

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
        const std::shared_ptr<common::Style> merged = getMergedStyle(styleName, collection, nullptr);
        const common::String family = getFontFamilyForStyle(merged);
        const common::String weight = propertyOr(merged, u"font-weight", u"normal");
        const common::String style = propertyOr(merged, u"font-style", u"normal");
        // The app-level style's size, not scaled by the interface language.
        const double size = getFontSizeForStyle(styleName, kCaptionDefaultSize, nullptr, nullptr, false);
        // No family, or "system": the system font.
        const common::String name =
            family.isEmpty() || family == u"system" ? common::String(u"") : getFontNameForFamily(family, weight, style);
        auto named = name.isEmpty() ? std::nullopt : platform::Font::make(name, size);
        attributed.font = named ? *named : (weight == u"bold" ? platform::Font::boldSystemFont(size)
                                                               : platform::Font::systemFont(size));
    }
    // Always a colour: the style's for the collection, black when it has none.
    if (auto context = Vedodurod::sharedInstance()) {
        attributed.color = context->getColorFromStyle(styleName, collection);
    } else {
        attributed.color = platform::Color::black();
    }
    return attributed;
}

}  // namespace app
