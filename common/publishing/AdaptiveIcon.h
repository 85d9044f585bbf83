#pragma once

#include "common/media/Image.h"
#include "common/text/String.h"

namespace common {

/// The layers of the Android adaptive launcher icon: a foreground image with its inset, and
/// a background given as an image or a colour.
class AdaptiveIcon {
public:
    AdaptiveIcon();

    /// Clears both images, sets the inset to 0 and the background colour to the empty text.
    void clear();

    /// The image objects themselves, changed in place by the caller.
    Image& getForegroundImage() { return mForegroundImage; }
    const Image& getForegroundImage() const { return mForegroundImage; }
    Image& getBackgroundImage() { return mBackgroundImage; }
    const Image& getBackgroundImage() const { return mBackgroundImage; }
    bool hasForegroundImage() const { return mForegroundImage.hasFilename(); }
    bool hasBackgroundImage() const { return mBackgroundImage.hasFilename(); }
    /// A foreground image defines the icon; a background alone does not.
    bool isDefined() const { return hasForegroundImage(); }

    double getForegroundInset() const { return mForegroundInset; }
    void setForegroundInset(double inset) { mForegroundInset = inset; }
    /// An inset counts as set only above 0.
    bool hasForegroundInset() const { return mForegroundInset > 0; }

    const String& getBackgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const String& color) { mBackgroundColor = color; }
    bool hasBackgroundColor() const;

private:
    Image mForegroundImage;
    Image mBackgroundImage;
    double mForegroundInset = 0;
    String mBackgroundColor{u""};
};

} // namespace common
