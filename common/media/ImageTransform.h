#pragma once

#include "common/text/String.h"

namespace common {

/// A picture's rotation in degrees, as an imported document gives it.
class ImageTransform {
public:
    ImageTransform() = default;
    ImageTransform(const String& filename, double rotation) : mFilename(filename), mRotation(rotation) {}

    const String& getFilename() const noexcept { return mFilename; }
    void setFilename(const String& filename) { mFilename = filename; }
    double getRotation() const noexcept { return mRotation; }
    void setRotation(double degrees) noexcept { mRotation = degrees; }

private:
    String mFilename;
    double mRotation = 0;
};

} // namespace common
