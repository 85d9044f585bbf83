#include "webpanes/KenBurnsTransition.h"

#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace app {

namespace {

/// The fade of a newly put-up picture.
constexpr double kMotionFadeSeconds = 1.0;

bool positiveFinite(double value) { return std::isfinite(value) && value > 0; }

double transitionClockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// One coordinate of the cubic Bézier curve from (0, 0) to (1, 1) with control values a and b.
double motionBezier(double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

}  // namespace

KenBurnsTransition::KenBurnsTransition(std::weak_ptr<platform::View> containerView,
                                       std::shared_ptr<platform::Image> image,
                                       std::shared_ptr<common::ImageMotion> imageMotion, double duration)
    : mContainerView(std::move(containerView)), mImage(std::move(image)), mImageMotion(std::move(imageMotion)),
      mDuration(positiveFinite(duration) ? duration : 0) {}

KenBurnsTransition::~KenBurnsTransition() {
    cancelEnd();
    releaseNativeWidget();
}

std::optional<KenBurnsTransition::Geometry> KenBurnsTransition::geometry(double cw, double ch, double iw, double ih,
                                                                         const common::ImageRect& start,
                                                                         const common::ImageRect& end) {
    const double sw = start.getWidth();
    const double ew = end.getWidth();
    // Every divisor of the geometry: the picture's width, the rectangles' widths, and the
    // container's width (the fit ratio, and through it the end scale's share).
    if (!positiveFinite(cw) || !positiveFinite(iw) || !positiveFinite(sw) || !positiveFinite(ew)) return std::nullopt;
    if (!std::isfinite(ch) || ch < 0 || !std::isfinite(ih) || ih < 0) return std::nullopt;
    const double sl = start.getLeft(), st = start.getTop(), el = end.getLeft(), et = end.getTop();
    if (!std::isfinite(sl) || !std::isfinite(st) || !std::isfinite(el) || !std::isfinite(et)) return std::nullopt;
    Geometry g;
    const double r = cw / iw;
    const double s0 = 1 / sw;
    const double s1 = 1 / ew;
    g.width = iw * r * s0;
    g.height = ih * r * s0;
    g.x0 = -sl * g.width;
    g.y0 = std::max(-st * g.height, -(g.height - ch));
    g.scale = s1 / s0;
    g.x1 = -el * g.width;
    g.y1 = std::max(-et * g.height, -(g.height - ch / g.scale));
    g.tx = -((s0 - s1) * cw * (s0 / s1)) / 2 - (g.x0 - g.x1);
    g.ty = -((s0 - s1) * cw * (ih / iw)) * (s0 / s1) / 2 - (g.y0 - g.y1);
    return g;
}

double KenBurnsTransition::easeInEaseOut(double fraction) {
    if (!(fraction > 0)) return 0;
    if (fraction >= 1) return 1;
    // Solve x(t) = fraction for t by bisection (x is increasing), then take y(t).
    double low = 0, high = 1, t = fraction;
    for (int i = 0; i < 40; ++i) {
        t = (low + high) / 2;
        if (motionBezier(0.42, 0.58, t) < fraction) {
            low = t;
        } else {
            high = t;
        }
    }
    return motionBezier(0, 1, t);
}

double KenBurnsTransition::getResizeRatioFromImage(double width, double) const {
    const double iw = mImage ? mImage->width() : 0;
    return iw > 0 ? width / iw : 0;
}

std::optional<KenBurnsTransition::Geometry> KenBurnsTransition::currentGeometry() const {
    auto container = mContainerView.lock();
    if (!container || !mImage || !mImageMotion) return std::nullopt;
    const auto& start = mImageMotion->getStartRect();
    const auto& end = mImageMotion->getEndRect();
    if (!start || !end) return std::nullopt;
    return geometry(container->frame.width, container->frame.height, mImage->width(), mImage->height(), *start, *end);
}

void KenBurnsTransition::putPictureUp(const Geometry& values) {
    // The new image view replaces the one before: only one carries the picture at a time.
    auto view = std::make_shared<platform::ImageView>();
    view->frame = {0, 0, values.width, values.height};
    mImageView = view;
    mShown = values;
    auto container = mContainerView.lock();
    mShownContainerWidth = container ? container->frame.width : 0;
    mEnded = false;
    mPutUpAt = now();
    ++mPutUps;
    framesNeeded();
}

void KenBurnsTransition::setInitialImage() {
    auto values = currentGeometry();
    if (!values) return;
    putPictureUp(*values);
    onInitialView = true;
}

void KenBurnsTransition::startAnimation(bool canResume) {
    if (mAnimationInProgress) {
        if (canResume) resumeAnimation();
        return;
    }
    onInitialView = false;
    auto values = currentGeometry();
    if (!values) return;
    putPictureUp(*values);
    mAnimationInProgress = true;
    // A pause of an earlier motion does not carry over into this one.
    mPaused = false;
    mElapsedAtPause = 0;
    mMotionStartedAt = now();
    scheduleEnd();
}

void KenBurnsTransition::pauseAnimation() {
    if (!mAnimationInProgress || mPaused) return;
    mElapsedAtPause = elapsed();
    mPaused = true;
    cancelEnd();
}

void KenBurnsTransition::resumeAnimation() {
    if (!mAnimationInProgress || !mPaused) return;
    mPaused = false;
    mMotionStartedAt = now() - mElapsedAtPause;
    scheduleEnd();
    framesNeeded();
}

double KenBurnsTransition::now() const { return mClock ? mClock() : transitionClockSeconds(); }

double KenBurnsTransition::elapsed() const {
    if (mPaused) return mElapsedAtPause;
    return std::max(0.0, now() - mMotionStartedAt);
}

double KenBurnsTransition::progress() const {
    if (mEnded) return 1;
    if (!mAnimationInProgress) return 0;
    if (mDuration <= 0) return 1;
    return easeInEaseOut(elapsed() / mDuration);
}

std::optional<KenBurnsTransition::Placement> KenBurnsTransition::placement() const {
    if (!mShown) return std::nullopt;
    const Geometry& g = *mShown;
    const double e = progress();
    // The image view's transform goes from the identity to "scale by k after translating by
    // (tx, ty)", about the view's centre: its scale and its translation (k t) each move along
    // with the eased progress.
    const double s = 1 + (g.scale - 1) * e;
    const double cx = g.width / 2, cy = g.height / 2;
    Placement placed;
    placed.picture.x = cx + s * (g.x0 - cx) + e * g.scale * g.tx;
    placed.picture.y = cy + s * (g.y0 - cy) + e * g.scale * g.ty;
    placed.picture.width = s * g.width;
    placed.picture.height = s * g.height;
    placed.opacity = std::clamp((now() - mPutUpAt) / kMotionFadeSeconds, 0.0, 1.0);
    placed.containerWidth = mShownContainerWidth;
    return placed;
}

bool KenBurnsTransition::needsFrames() const {
    if (!mShown) return false;
    if (mAnimationInProgress && !mPaused) return true;
    return now() - mPutUpAt < kMotionFadeSeconds;
}

void KenBurnsTransition::scheduleEnd() {
    cancelEnd();
    const double remaining = std::max(0.0, mDuration - elapsed());
    // The motion's end keeps the transition alive until it comes, as the view animation's
    // completion does.
    auto self = weak_from_this().lock();
    const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(remaining * 1000)));
    mEndTask = platform::mainQueue().postDelayed(delay, [self, this] {
        mEndTask.reset();
        if (mAnimationInProgress && !mPaused && elapsed() >= mDuration) animationEnded();
        (void)self;
    });
}

void KenBurnsTransition::framesNeeded() const {
    if (mFramesNeeded) mFramesNeeded();
}

void KenBurnsTransition::cancelEnd() {
    if (mEndTask) platform::mainQueue().cancel(*mEndTask);
    mEndTask.reset();
}

void KenBurnsTransition::animationEnded() {
    mAnimationInProgress = false;
    mPaused = false;
    mEnded = true;
}

}  // namespace app
