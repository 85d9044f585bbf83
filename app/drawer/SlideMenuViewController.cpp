#include "drawer/SlideMenuViewController.h"

#include "context/Vedodurod.h"
#include "drawer/SlideMenuDelegate.h"
#include "common/writingsystem/WritingSystem.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/Config.h"

namespace app {

SlideMenuViewController::SlideMenuViewController() : mDataSource(std::make_unique<SlideMenuTableDataSource>()) {}

SlideMenuViewController::~SlideMenuViewController() = default;

void SlideMenuViewController::setDelegate(const std::shared_ptr<SlideMenuDelegate>& delegate) {
    mDelegate = delegate;
    mDataSource->delegate = delegate;
}

common::String SlideMenuViewController::currentLanguageCode() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return u"";
    auto language = SlideMenuTableDataSource::getCurrentInterfaceLanguage(*context);
    return language && !language->getCode().isNull() ? language->getCode() : common::String(u"");
}

void SlideMenuViewController::viewDidLoad() {
    Screen::viewDidLoad();
    mDataSource->buildSourceArrays();
    mDataSource->delegate = mDelegate;
    auto context = Vedodurod::sharedInstance();
    swipeDirection = context && context->rightToLeftInterface ? platform::SwipeDirection::Right
                                                              : platform::SwipeDirection::Left;
    mLastLanguageCode = currentLanguageCode();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mThemeObservation = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), ColorThemeChangedNotification, [weak](const platform::Notification&) {
            platform::runOnMainThread([weak] {
                if (auto drawer = std::dynamic_pointer_cast<SlideMenuViewController>(weak.lock())) drawer->applyTheme();
            });
        });
    applyTheme();
}

void SlideMenuViewController::viewWillAppear(bool animated) {
    Screen::viewWillAppear(animated);
    // Rebuilt at every opening, not only for a new interface language: collections, plans and
    // the about text may have changed since, and a build is a few dozen rows.
    mLastLanguageCode = currentLanguageCode();
    mDataSource->buildSourceArrays();
    reloadData();
}

void SlideMenuViewController::emptySpaceTap() {
    if (auto receiver = mDelegate.lock()) receiver->hideSlideMenu();
}

void SlideMenuViewController::swipeLeftHandler() { emptySpaceTap(); }

bool SlideMenuViewController::didSwipe(platform::SwipeDirection direction) {
    if (direction == swipeDirection) swipeLeftHandler();
    return true;
}

void SlideMenuViewController::applyTheme() {
    auto context = Vedodurod::sharedInstance();
    if (context && context->getLibrary()) {
        mScrollIndicatorsWhite = context->themeIsDark();
        mTableBackground = context->getViewerBackgroundColor();
    }
    reloadData();
}

void SlideMenuViewController::reloadData() {
    ++mReloads;
    redraw();
}

}  // namespace app
