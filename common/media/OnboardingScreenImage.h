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
    /// A screen image with the other's language and a copy of its picture.
    OnboardingScreenImage(const OnboardingScreenImage& other);
    OnboardingScreenImage& operator=(const OnboardingScreenImage&) = delete;

    /// Takes over the other's language and copies its picture; none: an invalid-argument
    /// error, and nothing changes.
    void copyFrom(const OnboardingScreenImage* other);
    /// Equal languages (two absent ones too) and equal pictures.
    bool operator==(const OnboardingScreenImage& other) const;

    const String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const String& language) { mLanguage = language; }

    /// The picture; never absent.
    const std::shared_ptr<Image>& getImage() const noexcept { return mImage; }

private:
    String mLanguage;
    std::shared_ptr<Image> mImage;
};

} // namespace common
