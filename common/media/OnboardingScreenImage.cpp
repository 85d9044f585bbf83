/*
 * Gives each screen image a picture object of its own, so that copies never share one.
 */
#include "common/media/OnboardingScreenImage.h"

#include "common/text/Exceptions.h"

namespace common {

OnboardingScreenImage::OnboardingScreenImage() : mImage(std::make_shared<Image>()) {}

OnboardingScreenImage::OnboardingScreenImage(const OnboardingScreenImage& other)
    : mImage(std::make_shared<Image>()) {
    // The picture must exist by now, because copyFrom writes into it.
    copyFrom(&other);
}

void OnboardingScreenImage::copyFrom(const OnboardingScreenImage* other) {
    if (!other) throw InvalidArgumentException("other must not be null");
    if (other == this) return;
    mLanguage = other->mLanguage;
    // Copies the content, not the pointer: holders of this picture see the change.
    mImage->copyFrom(*other->mImage);
}

bool OnboardingScreenImage::operator==(const OnboardingScreenImage& other) const {
    if (this == &other) return true;
    return mLanguage == other.mLanguage && *mImage == *other.mImage;
}

} // namespace common
