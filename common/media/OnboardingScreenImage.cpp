#include "common/media/OnboardingScreenImage.h"

namespace common {

OnboardingScreenImage::OnboardingScreenImage() : mImage(std::make_shared<Image>()) {}

} // namespace common
