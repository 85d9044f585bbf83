/*
 * Applies a book's orientation lock and the interface's layout direction, and prepares the reading
 * screen for a resize. Lock changes end in setOrientation, which gives the mask to the locker and
 * stores the lock word in the context, where supportedInterfaceOrientations later reads it. The
 * direction is worked out as a word by getOrientationDirection, resolved by adjustRTLOrientation
 * and written by setRTL into the shared views and the context before the host is told. A resize
 * saves the reading position at once and returns two closures for the caller to run during and
 * after the animation.
 */
#include "reading/ReadingScreenOrientation.h"

#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "ApplicationCommon/Models/Setting.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenViews.h"
#include "context/RizezivorSettings.h"

#include "common/features/CommonFeatureName.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"

namespace app {

namespace {

constexpr unsigned kLandscapeMask = OrientationLandscapeLeft | OrientationLandscapeRight;

// An empty word and Constants::None both count as no lock, for the book's wish as well as for the
// word kept in the context.
bool noLock(const common::String& word) { return word.isEmpty() || word == Constants::None; }

}  // namespace

ReadingScreenOrientation::ReadingScreenOrientation(Vedodurod& context, ReadingScreenViews& views,
                                                   ReadingScreenOrientationHost& host, OrientationLocker locker)
    : mContext(context), mViews(views), mHost(host), mLocker(std::move(locker)) {
    // With the default filled in here, setOrientation can call mLocker unchecked; calling an empty
    // std::function would throw.
    if (!mLocker) {
        mLocker = [](unsigned mask, std::optional<InterfaceOrientation> rotateTo) {
            Utils::lockOrientation(mask, rotateTo);
        };
    }
}

// ---- Orientation lock ----

void ReadingScreenOrientation::resetOrientation(const Book& book) {
    const common::String current = mContext.getOrientationLock();
    const common::String wanted = book.getLockOrientation();
    if (current == wanted) {
        // The lock is in force already; only a view turned away from it is turned back.
        if (noLock(wanted)) return;
        // With a landscape lock in force, a root view of 600 by 800 gets a rotation request, while
        // one of 800 by 600 causes no call. A square view counts as neither shape and is asked to
        // turn.
        if (current == Constants::Landscape && !isOrientationLandscape()) setOrientationLandscape(book);
        else if (current == Constants::Portrait && !isOrientationPortrait()) setOrientationPortrait(book);
        return;
    }
    if (noLock(wanted)) {
        // An empty current word means there is no lock to lift, so the locker is not called and
        // the context keeps its empty word even if the book says None.
        if (!current.isEmpty()) setOrientationAll(book);
        return;
    }
    if (wanted == Constants::Landscape) setOrientationLandscape(book);
    else setOrientationPortrait(book);
}

// The mask is applied in any case; the rotation is asked for only when the root view is not yet
// wider than it is high.
void ReadingScreenOrientation::setOrientationLandscape(const Book& book) {
    setOrientation(book.getLockOrientation(), InterfaceOrientation::LandscapeRight, kLandscapeMask,
                   !isOrientationLandscape());
}

void ReadingScreenOrientation::setOrientationPortrait(const Book& book) {
    setOrientation(book.getLockOrientation(), InterfaceOrientation::Portrait, OrientationPortrait, !isOrientationPortrait());
}

// Lifts a lock. It reads the context's old lock word to choose the rotation, so it has to run
// before that word is replaced, which setOrientation does at the end.
void ReadingScreenOrientation::setOrientationAll(const Book& book) {
    const DeviceOrientation device = mHost.deviceOrientation();
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
    bool rotate = false;
    // Leaving a landscape lock with the device in PortraitUpsideDown allows all orientations and
    // rotates to PortraitUpsideDown. With FaceUp, FaceDown or Unknown, rotate stays false and the
    // Portrait default above is not used.
    if (mContext.getOrientationLock() == Constants::Landscape) {
        // Leaving a landscape lock: back to the portrait the device is held in.
        if (device == DeviceOrientation::Portrait || device == DeviceOrientation::PortraitUpsideDown) {
            orientation = device == DeviceOrientation::Portrait ? InterfaceOrientation::Portrait
                                                                : InterfaceOrientation::PortraitUpsideDown;
            rotate = true;
        }
    } else if (device == DeviceOrientation::LandscapeLeft || device == DeviceOrientation::LandscapeRight) {
        // Device and interface landscape values are matched by name.
        orientation = device == DeviceOrientation::LandscapeLeft ? InterfaceOrientation::LandscapeLeft
                                                                 : InterfaceOrientation::LandscapeRight;
        rotate = true;
    }
    setOrientation(book.getLockOrientation(), orientation, OrientationAll, rotate);
}

void ReadingScreenOrientation::setOrientation(const common::String& lock, InterfaceOrientation orientation, unsigned mask,
                                              bool rotate) {
    // The locker runs while the context still holds the previous lock word. Without a rotation it
    // gets nullopt, so the orientation argument has no effect.
    mLocker(mask, rotate ? std::optional<InterfaceOrientation>(orientation) : std::nullopt);
    mContext.setOrientationLock(lock);
}

bool ReadingScreenOrientation::isOrientationLandscape() const {
    const ViewSize size = mHost.rootViewSize();
    return size.height < size.width;
}

bool ReadingScreenOrientation::isOrientationPortrait() const {
    const ViewSize size = mHost.rootViewSize();
    return size.width < size.height;
}

// A device orientation that names portrait or landscape wins over the size, even a size passed in.
// Unknown, FaceUp and FaceDown fall through to the proportions, where 800 by 600 gives false, and
// so does a square.
bool ReadingScreenOrientation::isPortrait(std::optional<ViewSize> size) const {
    switch (mHost.deviceOrientation()) {
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown:
        return true;
    case DeviceOrientation::LandscapeLeft:
    case DeviceOrientation::LandscapeRight:
        return false;
    default:
        break;
    }
    const ViewSize frame = size.value_or(mHost.rootViewSize());
    return frame.width < frame.height;
}

bool ReadingScreenOrientation::isLandscapeStorybook(std::optional<ViewSize> size) const {
    const auto book = mHost.currentBook();
    return book && book->isStorybook() && !isPortrait(size);
}

unsigned ReadingScreenOrientation::supportedInterfaceOrientations() const {
    // Without a current book a lock word left in the context is not consulted, so the base answer
    // holds.
    if (!mHost.currentBook()) return mHost.baseSupportedInterfaceOrientations();
    const common::String lock = mContext.getOrientationLock();
    if (noLock(lock)) return mHost.baseSupportedInterfaceOrientations();
    if (lock == Constants::Portrait) return OrientationPortrait;
    return kLandscapeMask;
}

// ---- Layout direction ----

common::String ReadingScreenOrientation::getOrientationDirection() const {
    const common::String& key = common::CommonFeatureName::APP_LAYOUT_DIRECTION;
    // A stored setting wins over the app feature, and its value is returned as it stands.
    // adjustRTLOrientation applies no direction for a word it does not know.
    if (auto setting = mContext.getUserPreferenceSettings().getSettingByKey(key)) return setting->getValue();
    // A feature that is not set reads as the empty text: ask whether it exists first.
    const auto& features = mContext.getConfig().getFeatures();
    if (features.featureExists(key)) return features.getValue(key);
    return CommonConstants::AL_LEFT_TO_RIGHT;
}

bool ReadingScreenOrientation::adjustRTLOrientation(bool force) {
    const common::String direction = getOrientationDirection();
    bool applied = false;
    if (direction == CommonConstants::AL_LEFT_TO_RIGHT) {
        applied = setRTL(false, force);
    } else if (direction == CommonConstants::AL_RIGHT_TO_LEFT) {
        applied = setRTL(true, force);
    } else if (direction == CommonConstants::AL_FROM_INTERFACE_LANGUAGE) {
        // Without a current interface language the direction is left to right.
        const auto language = mContext.getConfig().getCurrentInterfaceLanguage();
        applied = setRTL(language && isWritingSystemRTL(*language), force);
    } else if (direction == CommonConstants::AL_FROM_TEXT) {
        applied = setRTL(currentBookIsRTL(), force);
    }
    // Fetched after setRTL, once the context holds the new direction, and set even when no
    // direction was applied.
    mHost.setHomeButtonImage(mContext.getBackButtonImage());
    return applied;
}

bool ReadingScreenOrientation::currentBookIsRTL() const {
    const auto book = mHost.currentBook();
    const rizezivor::StylesInfo* info = book ? book->getStylesInfo() : nullptr;
    if (!info) return false;
    // Styles without a direction are taken as left to right rather than failing.
    const auto& direction = info->getTextDirection();
    return direction && direction->getText() == CommonConstants::TD_RIGHT_TO_LEFT;
}

bool ReadingScreenOrientation::isWritingSystemRTL(const common::WritingSystem& writingSystem) {
    return writingSystem.getTextDirection().getText() == CommonConstants::TD_RIGHT_TO_LEFT;
}

bool ReadingScreenOrientation::setRTL(bool rightToLeft, bool force) {
    // The context's flag is what tells whether there is work to do. If it already matches, the
    // views are not written, so a caller that needs them filled regardless must pass force.
    if (!force && rightToLeft == mContext.rightToLeftInterface) return false;
    using Semantic = ReadingScreenViews::SemanticContent;
    using Edge = ReadingScreenViews::Edge;
    const Semantic semantic = rightToLeft ? Semantic::ForceRightToLeft : Semantic::ForceLeftToRight;
    mViews.appearanceSemanticContent = semantic;
    mViews.customNavBarSemanticContent = semantic;
    // The audio controls keep their left-to-right order in either layout.
    if (rightToLeft) mViews.audioControlsSemanticContent = Semantic::ForceLeftToRight;
    const Edge edge = rightToLeft ? Edge::Right : Edge::Left;
    mViews.edgePanEdge = edge;
    mViews.slideMenuCloseSwipe = edge;
    // The slide-in menu waits just off the screen on the side it comes in from.
    const ViewSize screen = mHost.mainScreenSize();
    // On a screen of 800 by 600 the menu starts at x = 800 for right to left and at x = -800 for
    // left to right, in both cases 800 wide.
    mViews.slideMenuFrame = {rightToLeft ? screen.width : -screen.width, 0, screen.width, screen.height};
    // The flag is set before the host is called, so that whatever the host does in response reads
    // the new direction.
    mContext.rightToLeftInterface = rightToLeft;
    mHost.layoutDirectionApplied(rightToLeft);
    mHost.setFullscreen(mHost.isFullscreen());
    return true;
}

// ---- Size transitions ----

ReadingScreenOrientation::Transition ReadingScreenOrientation::viewWillTransition(ViewSize newSize) {
    if (isPortrait(newSize)) mHost.setFullscreen(false);
    // The position is read before the new layout and put back by the completion closure.
    mHost.setScrollOffsetLoad(mHost.getOffset());
    // Decided now from the new size and captured by value, so the closure does not depend on when
    // the root view's size changes.
    const bool landscapeStorybook = isLandscapeStorybook(newSize);
    Transition transition;
    // Both closures capture this, so the object must outlive the transition.
    transition.alongside = [this, landscapeStorybook] { transitionAlongside(landscapeStorybook); };
    transition.completion = [this] {
        mHost.setOffset(mHost.scrollOffsetLoad());
        mHost.updateNavigationBarLayout();
    };
    mHost.updateCustomNavBarLayout();
    return transition;
}

void ReadingScreenOrientation::transitionAlongside(bool landscapeStorybook) {
    // The book is fetched again because this runs later than viewWillTransition; it may be gone by
    // then, which leads to the branch that hides both image bars.
    const auto book = mHost.currentBook();
    if (landscapeStorybook && book && mHost.currentBookHasAudio()) {
        mHost.setAudioOn(true);
        mHost.hideImageAudioBar(false);
        mHost.setFullscreen(true);
        mHost.hideCustomNavBar();
        mHost.hideImageTitleBar(false);
        mHost.delayedHideAudioBar();
    } else {
        mHost.hideImageAudioBar(true);
        mHost.hideImageTitleBar(true);
    }
    mHost.updateNavBar();
    mHost.actionBarVisibleUpdate();
}

}  // namespace app
