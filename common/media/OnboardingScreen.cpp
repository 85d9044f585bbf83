#include "common/media/OnboardingScreen.h"

namespace common {

std::shared_ptr<OnboardingScreenImage> OnboardingScreen::addImage() {
    auto image = std::make_shared<OnboardingScreenImage>();
    image->setLanguage(u"default");
    mImages.add(image);
    return image;
}

} // namespace common
