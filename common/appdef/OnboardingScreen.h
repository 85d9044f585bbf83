#pragma once

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/lang/ObjectList.h"
#include "common/media/OnboardingFormattingType.h"
#include "common/media/OnboardingScreenImage.h"
#include "common/media/OnboardingScreenType.h"

#include <memory>

namespace common {

class ColorDef;
class Image;

/// One page shown when a user first starts the app: four texts by language (top title and
/// subtitle, bottom title and subtitle), pictures by language and settings of its own.
class OnboardingScreen {
public:
    OnboardingScreen() = default;
    /// A deep copy of the other screen (see copyFrom).
    OnboardingScreen(const OnboardingScreen& other) { copyFrom(&other); }
    OnboardingScreen& operator=(const OnboardingScreen&) = delete;

    /// Takes over the other's type, texts, features and copies of its pictures (a missing
    /// entry stays missing); none: an invalid-argument error, and nothing changes.
    void copyFrom(const OnboardingScreen* other);
    /// Same type, equal texts, equal pictures pairwise in order and equal features.
    bool operator==(const OnboardingScreen& other) const;

    /// Feature with the background's formatting type; "background-" + a lower-case theme name
    /// holds the screen's own colour for that theme.
    inline static const String FEATURE_BACKGROUND{u"background"};
    /// Feature with the picture's maximum height in percent of the page height.
    inline static const String FEATURE_IMAGE_MAX_HEIGHT{u"image-max-height"};
    static constexpr int IMAGE_MAX_HEIGHT_DEFAULT = 45;
    static constexpr int IMAGE_MAX_HEIGHT_NO_TOP_OR_NO_BOTTOM_TEXT = 58;
    static constexpr int IMAGE_MAX_HEIGHT_NO_TOP_OR_BOTTOM_TEXT = 72;
    static constexpr int IMAGE_MAX_HEIGHT_MIN = 20;
    static constexpr int IMAGE_MAX_HEIGHT_MAX = 90;

    Translations& getTopTitle() noexcept { return mTopTitle; }
    const Translations& getTopTitle() const noexcept { return mTopTitle; }
    Translations& getTopSubtitle() noexcept { return mTopSubtitle; }
    const Translations& getTopSubtitle() const noexcept { return mTopSubtitle; }
    Translations& getBottomTitle() noexcept { return mBottomTitle; }
    const Translations& getBottomTitle() const noexcept { return mBottomTitle; }
    Translations& getBottomSubtitle() noexcept { return mBottomSubtitle; }
    const Translations& getBottomSubtitle() const noexcept { return mBottomSubtitle; }
    /// A text is present when one of its entries is not blank.
    bool hasTopTitle() const { return mTopTitle.hasText(); }
    bool hasTopSubtitle() const { return mTopSubtitle.hasText(); }
    bool hasBottomTitle() const { return mBottomTitle.hasText(); }
    bool hasBottomSubtitle() const { return mBottomSubtitle.hasText(); }
    bool hasTopText() const { return hasTopTitle() || hasTopSubtitle(); }
    bool hasBottomText() const { return hasBottomTitle() || hasBottomSubtitle(); }

    /// The stored "image-max-height" (not a decimal integer: 0), else the default height;
    /// clamped to 20..90.
    int getImageMaxHeight() const;
    /// 72 without any text, 45 with text above and below, 58 otherwise.
    int getDefaultImageMaxHeight() const;
    bool hasImageMaxHeight() const { return mFeatures.featureExists(FEATURE_IMAGE_MAX_HEIGHT); }
    /// Stores the height clamped to 20..90.
    void setImageMaxHeight(int percent);
    void clearImageMaxHeight() { mFeatures.removeFeature(FEATURE_IMAGE_MAX_HEIGHT); }

    /// The pictures, in the order added.
    ObjectList<OnboardingScreenImage>& getImages() noexcept { return mImages; }
    const ObjectList<OnboardingScreenImage>& getImages() const noexcept { return mImages; }
    /// Appends a new picture (language "default", empty image) and returns it.
    std::shared_ptr<OnboardingScreenImage> addImage();
    /// Appends a picture of the language, with the file name when it is not blank, even when
    /// the language has one already; returns it.
    std::shared_ptr<OnboardingScreenImage> addImage(const String& language, const String& filename);
    /// The same for the language "default".
    std::shared_ptr<OnboardingScreenImage> addImage(const String& filename);
    std::shared_ptr<OnboardingScreenImage> getFirstImage() const { return mImages.isEmpty() ? nullptr : mImages.get(0); }
    /// The picture of "default".
    std::shared_ptr<Image> getImage() const { return getImage(u"default"); }
    /// The file name of the "default" picture; none without one.
    String getImageFilename() const;
    /// Sets the file name of the language's picture, adding the picture when the language has
    /// none (also for a blank name); a blank name leaves an existing picture as it is.
    void setImageFilename(const String& language, const String& filename);
    void setImageFilename(const String& filename) { setImageFilename(u"default", filename); }
    bool hasImage() const noexcept { return !mImages.isEmpty(); }
    /// The first picture whose language equals the code exactly; a picture without language
    /// never matches.
    std::shared_ptr<OnboardingScreenImage> getScreenImage(const String& language) const;
    /// The picture of getScreenImage for the code; none when there is no such picture.
    std::shared_ptr<Image> getImage(const String& language) const;

    /// The feature "background" read as a formatting type; DEFAULT when missing or unknown.
    OnboardingFormattingType getBackgroundType() const;
    /// A new unnamed colour definition with exactly the themes of base, in its order: the
    /// screen's feature "background-" + lower-case theme name where not blank, else base's colour.
    std::shared_ptr<ColorDef> getCustomBackgroundColor(const ColorDef& base) const;
    void setBackgroundType(const OnboardingFormattingType& type) { mFeatures.addOrModify(FEATURE_BACKGROUND, type.getText()); }
    /// Stores each theme's colour of the definition as "background-" + lower-case theme name.
    void setCustomBackgroundColor(const ColorDef& color);

    Features& getFeatures() noexcept { return mFeatures; }
    const Features& getFeatures() const noexcept { return mFeatures; }

    /// The kind of screen; the app definition file neither holds nor sets it.
    const OnboardingScreenType& getType() const noexcept { return mType; }
    void setType(const OnboardingScreenType& type) noexcept { mType = type; }

private:
    OnboardingScreenType mType = OnboardingScreenType::DEFAULT;
    Translations mTopTitle;
    Translations mTopSubtitle;
    Translations mBottomTitle;
    Translations mBottomSubtitle;
    ObjectList<OnboardingScreenImage> mImages;
    Features mFeatures;
};

} // namespace common
