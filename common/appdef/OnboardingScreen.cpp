#include "common/appdef/OnboardingScreen.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorMapping.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

void OnboardingScreen::copyFrom(const OnboardingScreen* other) {
    if (!other) throw InvalidArgumentException("other must not be null");
    if (other == this) return;
    mType = other->mType;
    mTopTitle.copyFrom(&other->mTopTitle);
    mTopSubtitle.copyFrom(&other->mTopSubtitle);
    mBottomTitle.copyFrom(&other->mBottomTitle);
    mBottomSubtitle.copyFrom(&other->mBottomSubtitle);
    mFeatures.clear();
    mFeatures.copyFrom(&other->mFeatures);
    mImages.clear();
    for (const auto& image : other->mImages) {
        mImages.add(image ? std::make_shared<OnboardingScreenImage>(*image) : nullptr);
    }
}

bool OnboardingScreen::operator==(const OnboardingScreen& other) const {
    if (this == &other) return true;
    if (!(mType == other.mType) || !mTopTitle.equals(other.mTopTitle) || !mTopSubtitle.equals(other.mTopSubtitle) ||
        !mBottomTitle.equals(other.mBottomTitle) || !mBottomSubtitle.equals(other.mBottomSubtitle) ||
        mImages.size() != other.mImages.size() || !mFeatures.isEqual(&other.mFeatures)) {
        return false;
    }
    for (int i = 0; i < mImages.size(); ++i) {
        const auto& mine = mImages.get(i);
        const auto& theirs = other.mImages.get(i);
        if (!mine || !theirs ? mine != theirs : !(*mine == *theirs)) return false;
    }
    return true;
}

void OnboardingScreen::setImageMaxHeight(int percent) {
    mFeatures.addOrModify(FEATURE_IMAGE_MAX_HEIGHT,
                          String::number(std::clamp(percent, IMAGE_MAX_HEIGHT_MIN, IMAGE_MAX_HEIGHT_MAX)));
}

std::shared_ptr<OnboardingScreenImage> OnboardingScreen::addImage(const String& language, const String& filename) {
    auto image = std::make_shared<OnboardingScreenImage>();
    image->setLanguage(language);
    if (StringUtils::isNotBlank(filename)) image->getImage()->setFilename(filename);
    mImages.add(image);
    return image;
}

std::shared_ptr<OnboardingScreenImage> OnboardingScreen::addImage(const String& filename) {
    return addImage(u"default", filename);
}

String OnboardingScreen::getImageFilename() const {
    auto image = getImage();
    return image ? image->getFilename() : String();
}

void OnboardingScreen::setImageFilename(const String& language, const String& filename) {
    auto screenImage = getScreenImage(language);
    if (!screenImage) {
        addImage(language, filename);
    } else if (StringUtils::isNotBlank(filename)) {
        screenImage->getImage()->setFilename(filename);
    }
}

void OnboardingScreen::setCustomBackgroundColor(const ColorDef& color) {
    for (const auto& mapping : color.getColorMappings()) {
        if (mapping) {
            mFeatures.addOrModify(FEATURE_BACKGROUND + u"-" + mapping->getColorTheme().toLowerCase(),
                                  mapping->getColorString());
        }
    }
}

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
    return std::clamp(height, IMAGE_MAX_HEIGHT_MIN, IMAGE_MAX_HEIGHT_MAX);
}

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
    return OnboardingFormattingType::fromString(mFeatures.getValue(FEATURE_BACKGROUND))
        .value_or(OnboardingFormattingType::DEFAULT);
}

std::shared_ptr<ColorDef> OnboardingScreen::getCustomBackgroundColor(const ColorDef& base) const {
    auto result = std::make_shared<ColorDef>(String(u""));
    for (const auto& mapping : base.getColorMappings()) {
        if (!mapping) continue;
        const String& theme = mapping->getColorTheme();
        String own = mFeatures.getValue(FEATURE_BACKGROUND + u"-" + theme.toLowerCase());
        result->addColorMapping(theme, StringUtils::isNotBlank(own) ? own : mapping->getColorString());
    }
    return result;
}

} // namespace common
