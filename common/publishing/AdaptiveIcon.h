#pragma once

#include "common/text/String.h"

namespace common {

/// The layers of the Android adaptive launcher icon: a foreground inset and a background
/// colour. The foreground and background images join here once the media model's image
/// record exists.
class AdaptiveIcon {
public:
    AdaptiveIcon();

    /// Sets the inset to 0 and the background colour to the empty text.
    void clear();

    double getForegroundInset() const { return mForegroundInset; }
    void setForegroundInset(double inset) { mForegroundInset = inset; }
    /// An inset counts as set only above 0.
    bool hasForegroundInset() const { return mForegroundInset > 0; }

    const String& getBackgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const String& color) { mBackgroundColor = color; }
    bool hasBackgroundColor() const;

private:
    double mForegroundInset = 0;
    String mBackgroundColor{u""};
};

} // namespace common
