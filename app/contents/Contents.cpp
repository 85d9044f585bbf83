#include "contents/Contents.h"

#include "contents/ContentsCallback.h"

#include "ApplicationCommon/Helpers/SharedInstanceSlot.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/contents/Contents.h"

namespace app {

namespace {

SharedInstanceSlot<Contents>& slot() {
    static SharedInstanceSlot<Contents> shared;
    return shared;
}

}  // namespace

std::shared_ptr<Contents> Contents::sharedInstance() { return slot().getOrMake(); }

Contents::Contents() : mVodCallback(std::make_shared<ContentsCallback>()) {}
Contents::~Contents() = default;

void Contents::setVerseOfDayResult(bool successful, const common::String& referenceText) {
    std::scoped_lock lock(mVodMutex);
    mVodSuccessful = successful;
    mVodReferenceText = referenceText;
}

bool Contents::getVodSuccessful() const {
    std::scoped_lock lock(mVodMutex);
    return mVodSuccessful;
}

common::String Contents::getVodReferenceText() const {
    std::scoped_lock lock(mVodMutex);
    return mVodReferenceText;
}

void Contents::resetSharedInstance() { slot().set(std::make_shared<Contents>()); }

bool Contents::hasContentsScreen() const {
    auto context = Vedodurod::sharedInstance();
    return context && context->getLibrary() && context->getLibrary()->hasContentsScreen();
}

bool Contents::alwaysLaunchContents() const {
    if (!hasContentsScreen()) return false;
    const auto& factory = Vedodurod::sharedInstance()->getFactory();
    return factory && factory->launchContentsAlways();
}

bool Contents::contentsShowArrow() const {
    auto context = Vedodurod::sharedInstance();
    return context && context->getFactory() && context->getFactory()->contentsShowUpArrow();
}

common::String Contents::getFirstScreen() {
    mPreviousScreens.clear();
    mCurrentScreenId = u"";
    auto context = Vedodurod::sharedInstance();
    if (context && context->getLibrary()) {
        const auto& screens = context->getLibrary()->getContents().getScreens();
        if (!screens.isEmpty() && screens.get(0)) mCurrentScreenId = screens.get(0)->getId();
    }
    return mCurrentScreenId;
}

void Contents::moveToScreen(const common::String& id) {
    if (!mCurrentScreenId.isEmpty()) mPreviousScreens.push_back(mCurrentScreenId);
    mCurrentScreenId = id;
}

common::String Contents::moveBackScreen() {
    if (mPreviousScreens.empty()) return u"";
    mCurrentScreenId = mPreviousScreens.back();
    mPreviousScreens.pop_back();
    return mCurrentScreenId;
}

common::String Contents::returnToPreviousScreen() const {
    if (mPreviousScreens.empty()) return u"";
    return mCurrentScreenId;
}

}  // namespace app
