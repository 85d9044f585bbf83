/*
 * Works out what one onboarding page shows from its texts, pictures and features: the picture's
 * height limit, the picture for a language and the background colours. Nothing is cached, so a
 * changed text or feature counts at the next call. Pictures are handed out shared, while the
 * colour definition is built anew each time.
 */
#include "common/media/OnboardingScreen.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorMapping.h"
#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

std::shared_ptr<OnboardingScreenImage> OnboardingScreen::addImage() {
    auto image = std::make_shared<OnboardingScreenImage>();
    image->setLanguage(u"default");
    mImages.add(image);
    return image;
}

int OnboardingScreen::getDefaultImageMaxHeight() const {
    bool top = hasTopText();
    bool bottom = hasBottomText();
    if (!top && !bottom) return IMAGE_MAX_HEIGHT_NO_TOP_OR_BOTTOM_TEXT;
    if (top && bottom) return IMAGE_MAX_HEIGHT_DEFAULT;
    return IMAGE_MAX_HEIGHT_NO_TOP_OR_NO_BOTTOM_TEXT;
}

int OnboardingScreen::getImageMaxHeight() const {
    int height = getDefaultImageMaxHeight();
    if (mFeatures.featureExists(FEATURE_IMAGE_MAX_HEIGHT)) {
        height = mFeatures.getIntegerValue(FEATURE_IMAGE_MAX_HEIGHT, height);
    }
    // Clamping comes last, so a feature value outside the range ends at the nearer limit.
    return std::clamp(height, IMAGE_MAX_HEIGHT_MIN, IMAGE_MAX_HEIGHT_MAX);
}

// Gives the first picture whose language matches; there is no fallback to the "default" picture,
// so callers must handle null.
std::shared_ptr<OnboardingScreenImage> OnboardingScreen::getScreenImage(const String& language) const {
    if (language.isNull()) return nullptr;
    for (const auto& image : mImages) {
        if (image && !image->getLanguage().isNull() && image->getLanguage() == language) return image;
    }
    return nullptr;
}

std::shared_ptr<Image> OnboardingScreen::getImage(const String& language) const {
    auto screenImage = getScreenImage(language);
    return screenImage ? screenImage->getImage() : nullptr;
}

OnboardingFormattingType OnboardingScreen::getBackgroundType() const {
    // A text that names no type gives DEFAULT.
    return OnboardingFormattingType::fromString(mFeatures.getValue(FEATURE_BACKGROUND))
        .value_or(OnboardingFormattingType::DEFAULT);
}

std::shared_ptr<ColorDef> OnboardingScreen::getCustomBackgroundColor(const ColorDef& base) const {
    auto result = std::make_shared<ColorDef>(String(u""));
    for (const auto& mapping : base.getColorMappings()) {
        if (!mapping) continue;
        const String& theme = mapping->getColorTheme();
        // For a theme "Dark" the feature name ends in "-dark"; if its value is blank, the base
        // colour of that theme stays.
        String own = mFeatures.getValue(FEATURE_BACKGROUND + u"-" + theme.toLowerCase());
        result->addColorMapping(theme, StringUtils::isNotBlank(own) ? own : mapping->getColorString());
    }
    return result;
}

} // namespace common
