#pragma once

#include <memory>

namespace platform {
class Image;
}

namespace app {

class Book;

/// A width and a height in points.
struct ViewSize {
    double width = 0;
    double height = 0;
};

/// Device orientations as the platform reports them; a desktop reports Unknown.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

/// What the orientation and layout-direction logic asks of the reading screen: its views'
/// sizes, its current book, and the bar operations of the screen that it calls.
class ReadingScreenOrientationHost {
public:
    virtual ~ReadingScreenOrientationHost() = default;

    /// The frame size of the screen's root view.
    virtual ViewSize rootViewSize() const = 0;
    /// The size of the main screen (the display the window is on).
    virtual ViewSize mainScreenSize() const = 0;
    virtual DeviceOrientation deviceOrientation() const { return DeviceOrientation::Unknown; }
    /// The current book of pane 1, or none.
    virtual std::shared_ptr<Book> currentBook() const = 0;
    /// Whether the current book's chapter has audio (Book::hasAudioNoInfoCheck); asked only
    /// when there is a current book.
    virtual bool currentBookHasAudio() const = 0;
    /// The answer of the screen's base class (all orientations).
    virtual unsigned baseSupportedInterfaceOrientations() const = 0;

    virtual bool isFullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    /// The selected tab's reading position.
    virtual double getOffset() const = 0;
    virtual void setOffset(double offset) = 0;
    /// The reading position kept across a rotation (the screen's scrollOffsetLoad).
    virtual double scrollOffsetLoad() const = 0;
    virtual void setScrollOffsetLoad(double offset) = 0;
    virtual void setAudioOn(bool on) = 0;
    virtual void hideImageAudioBar(bool hidden) = 0;
    virtual void hideImageTitleBar(bool hidden) = 0;
    /// Hides the custom navigation bar with animation.
    virtual void hideCustomNavBar() = 0;
    virtual void delayedHideAudioBar() = 0;
    virtual void updateNavBar() = 0;
    virtual void actionBarVisibleUpdate() = 0;
    virtual void updateNavigationBarLayout() = 0;
    virtual void updateCustomNavBarLayout() = 0;
    /// The layout direction changed: the binding applies it to the widgets (the toolkit's
    /// default direction, the views' forced directions of ReadingScreenViews).
    virtual void layoutDirectionApplied(bool rightToLeft) = 0;
    /// The home button of the custom navigation bar, when present, takes the image.
    virtual void setHomeButtonImage(const std::shared_ptr<platform::Image>& image) = 0;
};

}  // namespace app
