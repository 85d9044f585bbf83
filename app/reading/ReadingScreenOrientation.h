#pragma once

#include "reading/ReadingScreenOrientationHost.h"
#include "interfaces/Utils.h"

#include "common/text/String.h"

#include <functional>
#include <optional>

namespace common {
class WritingSystem;
}

namespace app {

class Book;
class ReadingScreenViews;
class Vedodurod;

/// The reading screen's orientation lock and layout direction. A book may lock the
/// orientation ("lock-orientation"); the lock word in force is the context's, the allowed
/// mask goes through Utils::lockOrientation. A desktop window does not rotate: the mask and
/// the lock word are kept and answered, a rotation request changes nothing. The layout
/// direction (the reader's setting, else the app feature, else left to right) is written into
/// the screen's views and handed to the binding. Main thread only.
class ReadingScreenOrientation {
public:
    /// The steps a size transition runs: one along its animation, one at its end.
    struct Transition {
        std::function<void()> alongside;
        std::function<void()> completion;
    };

    /// Applies the allowed-orientation mask and, when given, the orientation to rotate to.
    using OrientationLocker = std::function<void(unsigned mask, std::optional<InterfaceOrientation> rotateTo)>;

    /// The locker defaults to Utils::lockOrientation (the application delegate's mask).
    ReadingScreenOrientation(Vedodurod& context, ReadingScreenViews& views, ReadingScreenOrientationHost& host,
                             OrientationLocker locker = {});

    void resetOrientation(const Book& book);
    void setOrientationLandscape(const Book& book);
    void setOrientationPortrait(const Book& book);
    void setOrientationAll(const Book& book);
    /// The one place a lock is applied: the mask (and the rotation when asked), then the word.
    void setOrientation(const common::String& lock, InterfaceOrientation orientation, unsigned mask, bool rotate);

    bool isOrientationLandscape() const;
    bool isOrientationPortrait() const;
    /// The device's orientation, else the proportions of the given size (the root view's when none).
    bool isPortrait(std::optional<ViewSize> size = std::nullopt) const;
    bool isLandscapeStorybook(std::optional<ViewSize> size = std::nullopt) const;
    unsigned supportedInterfaceOrientations() const;
    bool shouldAutorotate() const { return true; }

    common::String getOrientationDirection() const;
    /// Works the direction out and applies it; true when a direction was applied.
    bool adjustRTLOrientation(bool force = false);
    static bool isWritingSystemRTL(const common::WritingSystem& writingSystem);
    bool setRTL(bool rightToLeft, bool force = false);

    /// A resize of the window. The decisions read the new size: the root view still has the
    /// old one while the transition starts.
    Transition viewWillTransition(ViewSize newSize);

private:
    bool currentBookIsRTL() const;
    void transitionAlongside(bool landscapeStorybook);

    Vedodurod& mContext;
    ReadingScreenViews& mViews;
    ReadingScreenOrientationHost& mHost;
    OrientationLocker mLocker;
};

}  // namespace app
