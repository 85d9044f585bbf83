#pragma once

#include "container/PublicationReset.h"
#include "container/PublicationSwitch.h"

#include "common/text/String.h"

#include "platform/web/WebView.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace app {

/// The decisions of a container app's publication choice screen, without a window: which
/// navigations of the list page are allowed, which links are publication archives, and the
/// download that replaces the current publication. The window part shows the list page, forwards
/// its navigations here and shows what the hooks ask for. Main thread only.
///
/// The switch is a transaction (PublicationSwitch): the previous publication and the reader's data
/// are only cleared once the new archive has been downloaded, unpacked and checked. A failed
/// download or unpack keeps the screen open with an alert and changes nothing.
class AppSelectViewController {
public:
    enum class NavigationType { LinkActivated, FormSubmitted, BackForward, Reload, FormResubmitted, Other };
    enum class PolicyDecision { Allow, Cancel };
    /// The container text each alert shows: "Audio_Check_Connection", "Audio_Download_Error",
    /// "App_File_Error".
    enum class Alert { ConnectError, DownloadError, ProcessingError };

    struct Hooks {
        /// Whether any network is available; a missing hook counts as connected.
        std::function<bool()> isConnectedToNetwork;
        /// Replaces the shared application context and the other shared models (see
        /// PublicationReset); run only when the container's need-reset mark is set. Without one,
        /// resetSharedObjects runs.
        PublicationReset::ResetSharedObjects resetSharedObjects;
        std::function<void(Alert alert)> displayErrorAlert;
        std::function<void()> displayInProgressPopup;
        std::function<void(double progress)> updateProgress;
        std::function<void()> dismissDownloadPopover;
        /// Closes the screen after a publication was put in place.
        std::function<void()> close;
    };

    struct Options {
        /// The app's AppAssets folder in the support folder.
        std::filesystem::path appAssetsFolder;
        /// Pages and archives over plain http are refused unless this is set (local test servers).
        bool allowPlainHttp = false;
        PublicationSwitch::Options switchOptions;
    };

    AppSelectViewController(Options options, Hooks hooks, platform::UserDefaults& defaults);

    /// The shared objects that hold a publication made anew or emptied: the application context,
    /// the search, the annotation store (a synchronisation of the old publication's store stops
    /// there), the media maker (a share being made is given up on), the assistant's conversation
    /// (what the reader typed to the old publication's assistant is never sent to the next
    /// one's) and the contents model, which the next publication's start makes for its own
    /// context (the old one's screens and verse of the day are not shown in it).
    static void resetSharedObjects();

    /// The list page address from the information file's "ContainerAppUrl"; none when missing or
    /// not text (then the screen shows no page).
    static std::optional<common::String> listPageUrl(const std::optional<platform::Value>& containerAppUrl);

    /// Decides a navigation of the list page. Archive links ("http(s)://….zip" or "asset:…") start
    /// a download and are cancelled; other web links load in the view; anything else is cancelled.
    /// Form submissions are refused; "other" navigations (script-driven loads) are allowed only
    /// until the list page has finished its first load.
    PolicyDecision decidePolicy(NavigationType type, const common::String& url);
    /// Decides the list page's navigations in the web view by the kind the view reports (a
    /// view that cannot tell: a main-frame navigation the reader started is an activated link);
    /// subframe and new-window navigations count as "other". The view must outlive
    /// this model's use of it, or be detached by setting new handlers.
    void attachWebView(platform::WebView& webView);
    static NavigationType navigationTypeOf(const platform::NavigationRequest& request);

    /// Called by the window part when the list page has finished loading.
    void pageLoadFinished() { mFirstLoadDone = true; }
    /// New-window requests of the page are refused (the window part answers with no view).
    bool allowsNewWindow() const { return false; }

    /// True when the text parses as an address whose scheme, as written, is "http" or "https".
    static bool isURLLink(const common::String& url);
    /// The archive address an activated link asks to download: a web link whose whole text ends
    /// with ".zip" (case-sensitive) as it is, "asset:REST" as "https:REST"; none for other links.
    static std::optional<common::String> archiveAddress(const common::String& url);

    /// Starts the switch to the archive at the address. False, with the connect-error alert, when
    /// there is no network; false while another download is under way.
    bool downloadFile(const common::String& downloadUrl);

    /// A progress value of the download: shows the popup first when it is not shown yet.
    void updateProgressPopover(double progress);

    bool isDownloadInProgress() const { return mDownloadInProgress; }

    /// Clears the previous publication's data (PublicationReset) with this screen's hooks.
    void resetApp();

private:
    void onSwitchFinished(const PublicationSwitch::Outcome& outcome);
    bool allowedWebScheme(const common::String& url) const;

    Options mOptions;
    Hooks mHooks;
    platform::UserDefaults& mDefaults;
    bool mDownloadInProgress = false;
    bool mFirstLoadDone = false;
    std::unique_ptr<PublicationSwitch> mSwitch;
};

}  // namespace app
