#pragma once

#include <memory>

namespace common {
class ImageMotion;
}
namespace platform {
class Image;
class View;
}  // namespace platform

namespace app {

/// The pan-and-zoom motion of a picture inside its scroll view, as state: whether it runs and
/// whether its first frame is placed. The desktop draws the picture still at its start.
class KenBurnsTransition {
public:
    KenBurnsTransition(std::weak_ptr<platform::View> container, std::shared_ptr<platform::Image> image,
                       std::shared_ptr<common::ImageMotion> motion, double durationSeconds);

    bool animationInProgress() const { return mRunning; }
    /// Places the picture at the motion's start without animating.
    void setInitialImage();
    /// Starts the motion unless it runs already; a paused run resumes only when allowed.
    void startAnimation(bool canResume);
    void stopAnimation() { mRunning = false; }

    const std::shared_ptr<platform::Image>& image() const { return mImage; }
    double duration() const { return mDuration; }
    bool initialImagePlaced() const { return mInitialPlaced; }
    int starts() const { return mStarts; }

private:
    std::weak_ptr<platform::View> mContainer;
    std::shared_ptr<platform::Image> mImage;
    std::shared_ptr<common::ImageMotion> mMotion;
    double mDuration;
    bool mRunning = false;
    bool mInitialPlaced = false;
    int mStarts = 0;
};

}  // namespace app
