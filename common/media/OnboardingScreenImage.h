#pragma once

#include "common/media/Image.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// One picture of an onboarding screen, for one interface language ("default" marks the
/// picture for every other language).
class OnboardingScreenImage {
public:
    /// No language and a new empty picture.
    OnboardingScreenImage();

    const String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const String& language) { mLanguage = language; }

    /// The picture; never absent.
    const std::shared_ptr<Image>& getImage() const noexcept { return mImage; }

private:
    String mLanguage;
    std::shared_ptr<Image> mImage;
};

} // namespace common
