#pragma once

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/lang/ObjectList.h"
#include "common/media/OnboardingScreenImage.h"
#include "common/media/OnboardingScreenType.h"

#include <memory>

namespace common {

/// One page shown when a user first starts the app: four texts by language (top title and
/// subtitle, bottom title and subtitle), pictures by language and settings of its own.
class OnboardingScreen {
public:
    OnboardingScreen() = default;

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

    /// The pictures, in the order added.
    ObjectList<OnboardingScreenImage>& getImages() noexcept { return mImages; }
    const ObjectList<OnboardingScreenImage>& getImages() const noexcept { return mImages; }
    /// Appends a new picture (language "default", empty image) and returns it.
    std::shared_ptr<OnboardingScreenImage> addImage();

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
