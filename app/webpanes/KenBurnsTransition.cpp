#include "webpanes/KenBurnsTransition.h"

#include "common/media/ImageMotion.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <cmath>

namespace app {

KenBurnsTransition::KenBurnsTransition(std::weak_ptr<platform::View> container, std::shared_ptr<platform::Image> image,
                                       std::shared_ptr<common::ImageMotion> motion, double durationSeconds)
    : mContainer(std::move(container)), mImage(std::move(image)), mMotion(std::move(motion)),
      mDuration(std::isfinite(durationSeconds) && durationSeconds > 0 ? durationSeconds : 0) {}

void KenBurnsTransition::setInitialImage() { mInitialPlaced = true; }

void KenBurnsTransition::startAnimation(bool canResume) {
    if (mRunning) return;
    if (!canResume) mInitialPlaced = false;
    setInitialImage();
    mRunning = true;
    ++mStarts;
}

}  // namespace app
