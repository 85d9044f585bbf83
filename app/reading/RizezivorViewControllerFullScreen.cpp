// Full-screen mode (the navigation bar, the bottom bar and the audio bar give their room to the
// text and come back with it; the window goes full screen with it when the reader asks), the error alert, and the notices handed to the error
// banner at the bottom of the page area (ReadingBanner).

#include "reading/RizezivorViewController.h"

#include "reading/ReadingTopBar.h"

#include "reading/ErrorAlert.h"

#include "reading/ReadingScreenNavBar.h"
#include "screenkit/ReadingScreenViews.h"

#include "books/Book.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"

namespace app {

void RizezivorViewController::setFullscreen(bool on) { setFullscreen(on, false); }

void RizezivorViewController::setFullscreen(bool on, bool byReader) {
    mFullscreen = on;
    if (mFullScreenWindow.modeChanged(on, byReader)) fullscreenWindow(on);
    if (topBar().navBar()) topBar().navBar()->customNavBar->setHidden(on, true);
    if (auto* shownViews = views()) shownViews->setFullscreenAnchors(on && topBar().navBar());
    if (on) {
        // The bottom bar leaves with the others and comes back with them.
        if (!bottomBarHidden) mBottomBarHiddenByFullscreen = true;
        hideBottomNavigationBar(true);
    } else if (mBottomBarHiddenByFullscreen) {
        mBottomBarHiddenByFullscreen = false;
        hideBottomNavigationBar(false);
    }
    if (audioOn()) {
        setToolbarHidden(on);
        auto current = book();
        if (isLandscapeStorybook() && current && current->hasAudioNoInfoCheck()) {
            hideImageTitleBar(!on);
        } else {
            hideImageTitleBar(true);
        }
    }
    topBar().navBarDidChange();
}

void RizezivorViewController::toggleFullscreen() {
    // The bar's state decides; a screen without a bar toggles its own flag.
    setFullscreen(topBar().navBar() ? !topBar().navBar()->customNavBar->hidden : !mFullscreen, true);
}

void RizezivorViewController::displayErrorAlert(const common::String& message, const common::String& title) {
    mErrorAlerts.add({title, message});
    showNextErrorAlert();
}

void RizezivorViewController::showNextErrorAlert() {
    auto alert = std::make_shared<ErrorAlert>();
    // The alert shown goes first: the failures that came meanwhile follow once it has gone.
    const auto next = mErrorAlerts.takeNext(alert);
    if (!next) return;
    const bool noTitle = next->title.isEmpty();
    mShown.alertTitle = noTitle ? next->message : next->title;
    mShown.alertMessage = noTitle ? common::String(u"") : next->message;
    alert->title = mShown.alertTitle;
    alert->message = mShown.alertMessage;
    auto ctx = context();
    const common::String ok = ctx && ctx->getLibrary() ? ctx->getOKString() : common::String(u"OK");
    alert->actions.push_back({ok, platform::AlertController::ActionStyle::Default, [title = next->title, message = next->message] {
                                  KAV_LOG_INFO("displayErrorAlert " + message.toUtf8() + " " + title.toUtf8());
                              }});
    alert->gone = [weak = weakSelf()] {
        // After the dismissal has run its course.
        platform::mainQueue().post([weak] {
            if (auto screen = weak.lock()) screen->showNextErrorAlert();
        });
    };
    if (!presentedScreen()) {
        present(alert, true);
        return;
    }
    // A screen shown over this one goes first; the alert comes once it is gone, and also when
    // that screen has gone by itself meanwhile: a failure is never dropped unseen.
    platform::mainQueue().post([weak = weakSelf(), alert] {
        auto screen = weak.lock();
        if (!screen) return;
        if (!screen->presentedScreen()) {
            screen->present(alert, true);
            return;
        }
        screen->dismiss(true, [weak, alert] {
            if (auto again = weak.lock()) again->present(alert, true);
        });
    });
}

void RizezivorViewController::showErrorBanner(const common::String& message, ReadingBanner::Kind kind) {
    KAV_LOG_WARNING("RizezivorViewController: error banner: " + message.toUtf8());
    mBanner.show(message, kind);
}

void RizezivorViewController::withdrawErrorBanner(const common::String& message) { mBanner.withdraw(message); }

}  // namespace app
