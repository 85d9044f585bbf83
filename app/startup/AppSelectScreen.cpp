// The choice screen's decisions: set-up, the model's hooks, alerts and closing. The GTK part
// is in AppSelectViewControllerGtk.cpp.

#include "startup/AppSelectScreen.h"

#include "ApplicationCommon/BundleInfo.h"
#include "context/Constants.h"
#include "container/ContainerAppSupport.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "Downloads/AppDownloadProgressViewController.h"
#include "Downloads/DownloadManager.h"
#include "ApplicationCommon/SupportFolders.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

#include <utility>

namespace app {

AppSelectScreen::AppSelectScreen() : AppSelectScreen(Options{}) {}

// Empty options are filled in before the model is made, since it is built from mOptions.model as
// it stands at that moment. A folder set here later would not reach it.
AppSelectScreen::AppSelectScreen(Options options) : mOptions(std::move(options)) {
    if (!mOptions.infoValue) mOptions.infoValue = [](const common::String& key) { return BundleInfo::value(key); };
    if (!mOptions.makeWebView) mOptions.makeWebView = &AppSelectScreen::makeEngineWebView;
    if (mOptions.model.appAssetsFolder.empty()) {
        // With no support folder to be had, appAssetsFolder stays empty and the screen is still
        // made.
        if (auto folder = getSupportSubdirectoryUrl(Constants::AppAssetsDirectory)) mOptions.model.appAssetsFolder = *folder;
    }
    // The model keeps a reference to this store, not a copy, so a store given in the options must
    // outlive the screen.
    platform::UserDefaults& defaults = mOptions.defaults ? *mOptions.defaults : platform::standardUserDefaults();
    mModel = std::make_unique<AppSelectViewController>(mOptions.model, screenHooks(mOptions.hooks), defaults);
}

// Builds the hook set from nothing instead of copying the given one: callbacks for alerts,
// progress or closing that a caller put into Options::hooks are dropped without notice.
AppSelectViewController::Hooks AppSelectScreen::screenHooks(const AppSelectViewController::Hooks& given) {
    AppSelectViewController::Hooks hooks;
    hooks.isConnectedToNetwork = given.isConnectedToNetwork
                                     ? given.isConnectedToNetwork
                                     : [] { return DownloadManager::sharedInstance().isConnectedToNetwork(false); };
    hooks.resetSharedObjects = given.resetSharedObjects;
    // The model lives inside this screen and goes with it: the hooks may refer to it plainly.
    hooks.displayErrorAlert = [this](AppSelectViewController::Alert alert) {
        const ContainerAppSupport& container = ContainerAppSupport::sharedInstance();
        switch (alert) {
            case AppSelectViewController::Alert::ConnectError: displayErrorAlert(container.getConnectErrorString()); break;
            case AppSelectViewController::Alert::DownloadError: displayErrorAlert(container.getDownloadErrorString()); break;
            case AppSelectViewController::Alert::ProcessingError:
                displayErrorAlert(container.getDownloadProcessingErrorString());
                break;
        }
    };
    // The title and a progress of 0 are set before the popover is made: presentProgressScreen
    // reads the title, and a set mProgress is what lets the updateProgress hook pass figures on.
    hooks.displayInProgressPopup = [this] {
        mProgressTitle = ContainerAppSupport::sharedInstance().getDownloadingAppString();
        mProgress = 0.0;
        presentProgressScreen();
    };
    hooks.updateProgress = [this](double value) {
        // dismissProgressScreen empties mProgress, so a figure is taken only between the popup and
        // the end of the download.
        if (mProgress) showProgress(value);
    };
    hooks.dismissDownloadPopover = [this] { dismissProgressScreen(); };
    hooks.close = [this] { close(); };
    return hooks;
}

void AppSelectScreen::viewDidLoad() {
    Screen::viewDidLoad();
    updateBarTheme();
    mCancelButton = std::make_shared<platform::BarButtonItem>();
    mCancelButton->title = ContainerAppSupport::sharedInstance().getCancelString();
    mCancelButton->accessibilityIdentifier = "appSelectCancel";
    // The screen owns the button and the button owns this action; a strong pointer here would form
    // a cycle and the screen would never be freed.
    std::weak_ptr<platform::Screen> weakSelf = weak_from_this();
    mCancelButton->action = [weakSelf] {
        if (auto self = std::static_pointer_cast<AppSelectScreen>(weakSelf.lock())) self->cancelButtonPressed();
    };
    // Set before the early returns below, so that the reader can leave the screen even when there
    // is no page to show.
    navigationItem().leftBarButtonItems = {mCancelButton};

    const std::optional<common::String> address =
        AppSelectViewController::listPageUrl(mOptions.infoValue(u"ContainerAppUrl"));
    if (!address) {
        KAV_LOG_WARNING("AppSelectScreen: the information file names no list page");
        return;
    }
    mWebView = mOptions.makeWebView();
    if (!mWebView) {
        KAV_LOG_WARNING("AppSelectScreen: no web view can be made here");
        return;
    }
    // Attached before the load starts: the first navigation already needs the policy handler, and
    // the end of that load is what makes the model refuse later script-driven navigations.
    mModel->attachWebView(*mWebView);
    // The list page always comes from the network: no cached copy is asked for.
    if (!mWebView->loadUrl(*address)) KAV_LOG_ERROR("AppSelectScreen: the list page address is refused");
}

void AppSelectScreen::updateBarTheme() {
    std::shared_ptr<platform::NavigationController> navigation = navigationController();
    // Outside a navigation controller there is no bar to colour, and the screen works on without
    // it.
    if (!navigation) return;
    platform::NavigationBar& bar = navigation->navigationBar();
    bar.standardAppearance.configureWithOpaqueBackground();
    bar.standardAppearance.backgroundColor = ContainerAppSupport::sharedInstance().getBarBackgroundColor();
    // Assigned after the colour is in, so that the bar looks the same whether or not content is
    // scrolled to its edge.
    bar.scrollEdgeAppearance = bar.standardAppearance;
    bar.tintColor = platform::Color::white();
    navigation->navigationBarDidChange();
}

void AppSelectScreen::cancelButtonPressed() { close(); }

void AppSelectScreen::close() {
    // From the main queue: the screen may go away with its dismissal, and the caller (a button's
    // action, the model's completion) belongs to it.
    std::shared_ptr<platform::Screen> self = shared_from_this();
    // The lambda holds a strong pointer, which keeps the screen alive until the dismissal has run,
    // even if its other owners let go first.
    platform::mainQueue().post([self] {
        // The screen sits inside the navigation screen that was presented: that one goes.
        std::shared_ptr<platform::Screen> target = self;
        while (!target->presentingScreen() && target->parent()) target = target->parent();
        // With this screen inside a presented navigation controller, the loop above takes one step
        // up and that controller is dismissed. If no ancestor was presented, it stops at the
        // topmost parent.
        target->dismiss(false);
    });
}

void AppSelectScreen::displayErrorAlert(const common::String& message) {
    // Weak, unlike in close(): a screen closed during the 500 ms wait should not be kept alive for
    // its alert, which is then dropped. The message is captured by value because the caller's
    // string may be gone by then.
    std::weak_ptr<platform::Screen> weakSelf = weak_from_this();
    platform::mainQueue().postDelayed(AlertDelay, [weakSelf, message] {
        auto self = weakSelf.lock();
        if (!self) return;
        auto alert = std::make_shared<platform::AlertController>();
        alert->title = message;
        alert->message = u"";
        // The button's handler only logs the message; the screen stays open, so the reader can
        // pick a publication again.
        alert->actions.push_back({ContainerAppSupport::sharedInstance().getOkString(),
                                  platform::AlertController::ActionStyle::Default,
                                  [message] { KAV_LOG_INFO(message.toUtf8()); }});
        self->present(alert, true);
    });
}

// The value is recorded even without a popover, so progress() goes on reporting the download after
// the reader closed it.
void AppSelectScreen::showProgress(double progress) {
    mProgress = progress;
    // Once the reader closed the popover, the figures go nowhere until the download ends.
    if (mProgressScreen) mProgressScreen->setProgress(static_cast<float>(progress));
}

void AppSelectScreen::dismissProgressScreen() {
    mProgress.reset();
    // The member is emptied before dismiss runs, so nothing called during the dismissal finds the
    // old popover in it. When the reader closed it already, the pointer is null and nothing is
    // dismissed.
    if (auto shown = std::exchange(mProgressScreen, nullptr)) shown->dismiss(true);
}

void AppSelectScreen::presentProgressScreen() {
    mProgressScreen = std::dynamic_pointer_cast<AppDownloadProgressViewController>(
        Storyboard::instantiate(Constants::StartupStoryboard, Constants::DownloadProgressControllerID));
    // The cast gives null when the storyboard yields no screen or one of another type. The
    // download then runs without a popover, and showProgress only records its figures.
    if (!mProgressScreen) return;
    mProgressScreen->progressTitle = mProgressTitle;
    mProgressScreen->modalPresentationStyle = platform::PresentationStyle::Popover;
    mProgressScreen->preferredContentWidth = 300;
    mProgressScreen->preferredContentHeight = 90;
    if (auto popover = mProgressScreen->popoverPresentationController()) {
        // No view to point at: the middle of the top edge, with the panel below it.
        popover->permittedArrowDirections = platform::PopoverArrowDirectionUp;
        // As delegate, this screen learns that the reader closed the popover. shared_from_this
        // needs the screen to be owned by a shared_ptr, as close() does too.
        popover->delegate = std::static_pointer_cast<AppSelectScreen>(shared_from_this());
    }
    present(mProgressScreen, true);
}

void AppSelectScreen::popoverPresentationControllerDidDismissPopover(platform::PopoverPresentationController&) {
    // mProgress is left alone, since the download still runs. The popover does not come back for
    // later figures: the model asks for it again only when no download is marked as in progress.
    mProgressScreen.reset();
}

}  // namespace app
