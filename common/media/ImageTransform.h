#pragma once

#include "common/text/String.h"

namespace common {

/// A picture's rotation in degrees, as an imported document gives it.
class ImageTransform {
public:
    ImageTransform(const String& filename, double rotation) : mFilename(filename), mRotation(rotation) {}

    const String& getFilename() const noexcept { return mFilename; }
    double getRotation() const noexcept { return mRotation; }

private:
    String mFilename;
    double mRotation;
};

} // namespace common
