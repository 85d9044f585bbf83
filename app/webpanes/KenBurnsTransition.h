#pragma once

#include "platform/core/MainQueue.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace common {
class ImageMotion;
class ImageRect;
}  // namespace common
namespace platform {
class Image;
class ImageView;
}  // namespace platform

namespace app {

/// The pan-and-zoom motion of a chapter's top picture inside its container: the visible part
/// glides from the motion's start rectangle to its end rectangle over the duration, eased in
/// and out. Each put-up of the picture replaces the image view that carried it (one at a
/// time) and fades the new one in over a second. The motion is computed from a clock (seconds);
/// a renderer draws `placement()` on each frame, and the end of the motion is also due on the
/// main queue, so a page without a window still goes back to idle. A motion without both
/// rectangles, or with a picture, container or rectangle of no size, shows nothing and runs
/// nothing. Made with std::make_shared. Main thread only.
class KenBurnsTransition : public std::enable_shared_from_this<KenBurnsTransition> {
public:
    using Clock = std::function<double()>;

    /// The values of the motion for one container and picture size (all in points).
    struct Geometry {
        /// Drawn size of the whole picture: the start rectangle's width fills the container.
        double width = 0;
        double height = 0;
        /// Offsets of the picture inside its image view at the start and at the end.
        double x0 = 0;
        double y0 = 0;
        double x1 = 0;
        double y1 = 0;
        /// Zoom factor of the motion and the translation applied before it.
        double scale = 1;
        double tx = 0;
        double ty = 0;
    };

    /// Where the picture is drawn in the container's coordinates, and how opaque it is.
    struct Placement {
        platform::Rect picture;
        double opacity = 1;
        /// The container width the picture was put up for (a renderer of another width scales).
        double containerWidth = 0;
    };

    KenBurnsTransition(std::weak_ptr<platform::View> containerView, std::shared_ptr<platform::Image> image,
                       std::shared_ptr<common::ImageMotion> imageMotion, double duration);
    virtual ~KenBurnsTransition();
    KenBurnsTransition(const KenBurnsTransition&) = delete;
    KenBurnsTransition& operator=(const KenBurnsTransition&) = delete;

    /// The geometry for a container of cw by ch and a picture of iw by ih; none when a size or
    /// a rectangle width is not a positive finite number (nothing to divide by).
    static std::optional<Geometry> geometry(double cw, double ch, double iw, double ih, const common::ImageRect& start,
                                            const common::ImageRect& end);
    /// The platform's default ease-in-ease-out timing, cubic-bezier(0.42, 0, 0.58, 1), for a
    /// fraction of the time from 0 to 1 (clamped).
    static double easeInEaseOut(double fraction);

    /// Shows the start frame without motion.
    virtual void setInitialImage();
    /// Starts the motion from the start rectangle; while one runs or is paused, only resumes a
    /// paused one, and only when canResume is set.
    virtual void startAnimation(bool canResume);
    /// width / iw: the factor that scales the picture to that width (0 for a picture of no width).
    virtual double getResizeRatioFromImage(double width, double height) const;
    /// Freezes a running motion where it is.
    virtual void pauseAnimation();
    /// Continues a paused motion from where it stopped.
    virtual void resumeAnimation();
    virtual bool displayingInitialImage() const { return onInitialView; }

    bool animationInProgress() const { return mAnimationInProgress; }
    void setAnimationInProgress(bool value) { mAnimationInProgress = value; }
    bool isPaused() const { return mPaused; }
    bool onInitialView = false;

    /// The image view that carries the picture now; none before the first put-up.
    const std::shared_ptr<platform::ImageView>& imageView() const { return mImageView; }
    /// How many times the picture was put up (each replacing the image view before it).
    int putUps() const { return mPutUps; }
    const std::shared_ptr<platform::Image>& image() const { return mImage; }
    double duration() const { return mDuration; }

    /// The picture as it stands now (start frame, the motion's eased progress, or its end);
    /// none while nothing is put up.
    std::optional<Placement> placement() const;
    /// The eased progress of the motion from 0 to 1 now (1 once it has ended).
    double progress() const;
    /// True while the renderer must draw again on the next frame (motion or fade running).
    bool needsFrames() const;

    /// Replaces the clock (seconds, any origin); tests give a virtual one.
    void setClock(Clock clock) { mClock = std::move(clock); }
    /// The picture's GtkWidget* that draws placement() on every frame while the motion or the
    /// fade runs; nullptr without GTK. The transition keeps one reference to it.
    void* nativeWidget();
    /// Called when the picture starts to change (a put-up, a start, a resume): the renderer
    /// draws frames again until needsFrames() is false.
    void setFramesNeededHandler(std::function<void()> handler) { mFramesNeeded = std::move(handler); }

private:
    double now() const;
    /// The elapsed seconds of the motion now, paused time left out.
    double elapsed() const;
    /// Makes a new image view for the picture, replacing the one before, and starts its fade.
    void putPictureUp(const Geometry& values);
    /// The geometry for the container and picture as they are now; none when nothing can be shown.
    std::optional<Geometry> currentGeometry() const;
    void scheduleEnd();
    void cancelEnd();
    void animationEnded();
    void framesNeeded() const;
    void releaseNativeWidget();

    std::weak_ptr<platform::View> mContainerView;
    std::shared_ptr<platform::Image> mImage;
    std::shared_ptr<common::ImageMotion> mImageMotion;
    double mDuration;
    std::shared_ptr<platform::ImageView> mImageView;
    bool mAnimationInProgress = false;
    bool mPaused = false;

    std::optional<Geometry> mShown;
    double mShownContainerWidth = 0;
    /// The clock time the current put-up began (its fade) and the motion's own clock.
    double mPutUpAt = 0;
    double mMotionStartedAt = 0;
    double mElapsedAtPause = 0;
    bool mEnded = false;
    int mPutUps = 0;
    std::optional<platform::MainQueue::TaskId> mEndTask;
    Clock mClock;
    std::function<void()> mFramesNeeded;
    void* mNativeWidget = nullptr;
};

}  // namespace app
