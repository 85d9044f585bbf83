#pragma once

#include "startup/AppSelectViewController.h"

#include "common/text/String.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace app {

class AppDownloadProgressViewController;

/// The container app's choice screen: the list page in a web view whose navigations the
/// AppSelectViewController model decides, a Cancel button, the download's progress screen as a
/// popover while an archive downloads, error alerts, and closing once a publication is in place.
/// The decisions run without a window; the GTK part (AppSelectViewControllerGtk.cpp) only draws
/// the page. Main thread only.
class AppSelectScreen : public platform::Screen, public platform::PopoverPresentationDelegate {
public:
    /// How long an error waits before its alert shows (the popup goes away first).
    static constexpr std::chrono::milliseconds AlertDelay{500};

    struct Options {
        /// A value of the information file; default BundleInfo.
        std::function<std::optional<platform::Value>(const common::String& key)> infoValue;
        /// The model's options; an empty AppAssets folder becomes the support folder's.
        AppSelectViewController::Options model;
        /// Only isConnectedToNetwork and resetSharedObjects are taken; the screen answers the rest.
        /// Without a network test the download manager's (any network) is used.
        AppSelectViewController::Hooks hooks;
        /// The defaults store the reset clears; default the standard one.
        platform::UserDefaults* defaults = nullptr;
        /// Makes the page's view; default the engine's view (none without a display).
        std::function<std::unique_ptr<platform::WebView>()> makeWebView;
    };

    AppSelectScreen();
    explicit AppSelectScreen(Options options);
    ~AppSelectScreen() override;

    /// Bar theme, Cancel button, then the list page when the information file names one.
    void viewDidLoad() override;
    /// Closes the screen; a download under way goes on.
    void cancelButtonPressed();
    /// An alert with the message as its title and an OK button, AlertDelay later.
    void displayErrorAlert(const common::String& message);
    /// The container's bar colour on an opaque bar, white bar items.
    void updateBarTheme();

    AppSelectViewController& model() { return *mModel; }
    /// The list page's view; none before viewDidLoad or without a list page address.
    platform::WebView* webView() const { return mWebView.get(); }
    std::shared_ptr<platform::BarButtonItem> cancelButton() const { return mCancelButton; }
    /// The download's progress (0..1) while a download runs, else none.
    std::optional<double> progress() const { return mProgress; }
    /// The progress screen's title (the container's downloading text).
    const common::String& progressTitle() const { return mProgressTitle; }
    /// The progress screen while it is shown; none once it is dismissed or the reader closed it.
    std::shared_ptr<AppDownloadProgressViewController> progressScreen() const { return mProgressScreen; }

    /// The reader closed the progress popover: the screen forgets it (the download goes on).
    void popoverPresentationControllerDidDismissPopover(platform::PopoverPresentationController& popover) override;

    void* nativeContentWidget() override;

    /// The engine's web view, or none when GTK has no display (defined in the GTK part).
    static std::unique_ptr<platform::WebView> makeEngineWebView();

private:
    AppSelectViewController::Hooks screenHooks(const AppSelectViewController::Hooks& given);
    void showProgress(double progress);
    /// The download ended: the progress screen goes (animated) and is forgotten.
    void dismissProgressScreen();
    /// The progress screen from the start-up storyboard, as a popover pointing up from the top
    /// of the page.
    void presentProgressScreen();
    void close();

    Options mOptions;
    std::unique_ptr<AppSelectViewController> mModel;
    std::unique_ptr<platform::WebView> mWebView;
    std::shared_ptr<platform::BarButtonItem> mCancelButton;
    std::optional<double> mProgress;
    common::String mProgressTitle;
    std::shared_ptr<AppDownloadProgressViewController> mProgressScreen;
    struct Native;
    // Shared, so that the window-free part needs no GTK type.
    std::shared_ptr<Native> mNative;
};

}  // namespace app
