/*
 * Decides which navigations of the publication list page go ahead and runs the download that
 * replaces the current publication. The web view's policy handler sorts a request into a
 * navigation kind and decidePolicy answers it; an activated archive link is cancelled in the view
 * and goes to downloadFile instead. That starts a PublicationSwitch, whose callbacks reset the old
 * data before the swap, report progress and handle the end. They share mDownloadInProgress and
 * reach the window through the hooks. attachWebView has to run before the page is loaded, because
 * the end of the first load narrows what is allowed afterwards.
 */
#include "startup/AppSelectViewController.h"

#include "Downloads/DownloadManager.h"
#include "Downloads/ManagerArchiveFetcher.h"
#include "annotations/AnnotationManager.h"
#include "assistant/AIManager.h"
#include "container/ContainerAppSupport.h"
#include "contents/Contents.h"
#include "context/Vedodurod.h"
#include "sharing/AudioVideoFileManager.h"
#include "search/SearchInfo.h"

#include "common/lang/Log.h"

namespace app {
namespace {

/// The scheme of an address as written, or null when the text is no address: a scheme is a
/// letter followed by letters, digits, "+", "-" or ".", then ":"; the address has no white
/// space or control characters.
common::String schemeOf(const common::String& url) {
    if (url.isNull() || url.isEmpty()) return nullptr;
    for (char16_t c : url.view()) {
        // Covers the space and the control characters below it, plus delete. White space outside
        // ASCII is not caught here.
        if (c <= u' ' || c == 0x7f) return nullptr;
    }
    const int colon = url.indexOf(u':');
    // Zero means nothing stands before the colon, a negative index that there is none. Past this
    // test the scheme has at least one character, which the access to scheme[0] needs.
    if (colon <= 0) return nullptr;
    const std::u16string_view scheme = url.view().substr(0, static_cast<std::size_t>(colon));
    auto isAlpha = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (!isAlpha(scheme[0])) return nullptr;
    for (char16_t c : scheme) {
        if (!isAlpha(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.') return nullptr;
    }
    return common::String(std::u16string(scheme));
}

bool endsWith(std::u16string_view text, std::u16string_view suffix) {
    // The size test must come first: sizes are unsigned, so for a text of 3 and a suffix of 4 the
    // subtraction would wrap round and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

const char* logText(AppSelectViewController::NavigationType type) {
    using Type = AppSelectViewController::NavigationType;
    switch (type) {
        case Type::LinkActivated: return "WEBVIEW: link activated";
        case Type::FormSubmitted: return "WEBVIEW: formSubmitted";
        case Type::BackForward: return "WEBVIEW: backforward";
        case Type::Reload: return "WEBVIEW: reload";
        case Type::FormResubmitted: return "WEBVIEW: form resubmitted";
        case Type::Other: return "WEBVIEW: other";
    }
    return "WEBVIEW: unknown";
}

}  // namespace

AppSelectViewController::AppSelectViewController(Options options, Hooks hooks, platform::UserDefaults& defaults)
    : mOptions(std::move(options)), mHooks(std::move(hooks)), mDefaults(defaults) {
    // Overwrites any protocols the caller set, so allowPlainHttp alone decides the list.
    // decidePolicy hands http archive links on without looking at that setting; this list carries
    // it to the download.
    mOptions.switchOptions.download.protocols = mOptions.allowPlainHttp ? "http,https" : "https";
    // The archive is one download of the app's manager, beside the chapters and videos.
    if (!mOptions.switchOptions.fetcher) {
        mOptions.switchOptions.fetcher = std::make_shared<ManagerArchiveFetcher>(DownloadManager::sharedInstance());
    }
    // A hook given by the caller replaces the whole default reset, it does not add to it.
    if (!mHooks.resetSharedObjects) mHooks.resetSharedObjects = &AppSelectViewController::resetSharedObjects;
}

void AppSelectViewController::resetSharedObjects() {
    Vedodurod::resetSharedInstance();
    SearchInfo::resetSharedInstance();
    AnnotationManager::resetSharedInstance();
    AudioVideoFileManager::resetSharedInstance();
    AIManager::shared().startNewConversation();
    Contents::discardSharedInstance();
}

std::optional<common::String> AppSelectViewController::listPageUrl(
    const std::optional<platform::Value>& containerAppUrl) {
    if (!containerAppUrl) return std::nullopt;
    std::optional<common::String> text = containerAppUrl->text();
    // Only a null text counts as missing; an empty one is returned as the address and left to the
    // view's loadUrl.
    if (!text || text->isNull()) return std::nullopt;
    return text;
}

bool AppSelectViewController::isURLLink(const common::String& url) {
    const common::String scheme = schemeOf(url);
    return !scheme.isNull() && (scheme.view() == u"http" || scheme.view() == u"https");
}

bool AppSelectViewController::allowedWebScheme(const common::String& url) const {
    const common::String scheme = schemeOf(url);
    return scheme.view() == u"https" || (mOptions.allowPlainHttp && scheme.view() == u"http");
}

AppSelectViewController::PolicyDecision AppSelectViewController::decidePolicy(NavigationType type,
                                                                              const common::String& url) {
    KAV_LOG_DEBUG(logText(type));
    switch (type) {
        case NavigationType::FormSubmitted:
        case NavigationType::FormResubmitted:
            // Refused whatever the address, so a form aimed at a ".zip" starts no download either.
            return PolicyDecision::Cancel;
        case NavigationType::BackForward:
        case NavigationType::Reload:
            return PolicyDecision::Allow;
        case NavigationType::Other:
            // The mark is never taken back: after the first finished load, script-driven
            // navigations stay refused, also following a reload or a step back.
            return mFirstLoadDone ? PolicyDecision::Cancel : PolicyDecision::Allow;
        case NavigationType::LinkActivated:
            break;
    }
    if (std::optional<common::String> archive = archiveAddress(url)) {
        downloadFile(*archive);
        return PolicyDecision::Cancel;
    }
    return isURLLink(url) && allowedWebScheme(url) ? PolicyDecision::Allow : PolicyDecision::Cancel;
}

std::optional<common::String> AppSelectViewController::archiveAddress(const common::String& url) {
    if (isURLLink(url)) {
        if (endsWith(url.view(), u".zip")) return url;
        return std::nullopt;
    }
    static const std::u16string_view assetPrefix = u"asset:";
    if (url.view().substr(0, assetPrefix.size()) == assetPrefix) {
        return common::String(u"https:" + std::u16string(url.view().substr(assetPrefix.size())));
    }
    return std::nullopt;
}

// Whatever cannot be told ends as Other, the kind that is refused after the first load. A ".zip"
// link opened in a subframe is therefore Other as well and starts no download.
AppSelectViewController::NavigationType AppSelectViewController::navigationTypeOf(
    const platform::NavigationRequest& request) {
    // Subframes and new windows never count as the list page's own navigations.
    if (!request.mainFrame) return NavigationType::Other;
    // A view that cannot tell the kind: only a tap of the reader counts as an activated link.
    if (!request.type) return request.userGesture ? NavigationType::LinkActivated : NavigationType::Other;
    switch (*request.type) {
        case platform::NavigationType::LinkActivated: return NavigationType::LinkActivated;
        case platform::NavigationType::FormSubmitted: return NavigationType::FormSubmitted;
        case platform::NavigationType::BackForward: return NavigationType::BackForward;
        case platform::NavigationType::Reload: return NavigationType::Reload;
        case platform::NavigationType::FormResubmitted: return NavigationType::FormResubmitted;
        case platform::NavigationType::Other: break;
    }
    return NavigationType::Other;
}

void AppSelectViewController::attachWebView(platform::WebView& webView) {
    // The handler captures this model plainly. Its answer is given at once, and for an archive
    // link the download is started before Cancel is returned.
    webView.setPolicyHandler([this](const platform::NavigationRequest& request) {
        return decidePolicy(navigationTypeOf(request), request.url) == PolicyDecision::Allow
                   ? platform::NavigationDecision::Allow
                   : platform::NavigationDecision::Cancel;
    });
    webView.setLoadFinished([this] { pageLoadFinished(); });
}

bool AppSelectViewController::downloadFile(const common::String& downloadUrl) {
    // One switch at a time. The running one keeps its callbacks and popup, and the reader sees no
    // alert for the ignored link.
    if (mSwitch && mSwitch->isRunning()) {
        KAV_LOG_INFO("a download is under way; the link is ignored");
        return false;
    }
    if (mHooks.isConnectedToNetwork && !mHooks.isConnectedToNetwork()) {
        mDownloadInProgress = false;
        if (mHooks.displayErrorAlert) mHooks.displayErrorAlert(Alert::ConnectError);
        return false;
    }
    // Made at the first download and kept, so a retry after a failure uses the same object, with
    // the folder and options it was first given.
    if (!mSwitch) mSwitch = std::make_unique<PublicationSwitch>(mOptions.appAssetsFolder, mOptions.switchOptions);
    auto beforeSwap = [this] {
        // The need-reset mark is read when the swap is about to happen, not when the download
        // starts, so a change made in between counts.
        if (ContainerAppSupport::sharedInstance().getNeedReset()) resetApp();
    };
    mSwitch->start(downloadUrl.toUtf8(), beforeSwap, [this](double fraction, std::uint64_t) {
        updateProgressPopover(fraction);
    }, [this](const PublicationSwitch::Outcome& outcome) { onSwitchFinished(outcome); });
    // With the mark set, later progress values go straight to the updateProgress hook instead of
    // opening the popup again.
    mDownloadInProgress = true;
    if (mHooks.displayInProgressPopup) mHooks.displayInProgressPopup();
    return true;
}

void AppSelectViewController::updateProgressPopover(double progress) {
    // A value that comes while no download is marked opens the popup first. On an idle model
    // behind AppSelectScreen, 0.4 makes the popover start at 0 and then move to 0.4.
    if (!mDownloadInProgress) {
        KAV_LOG_DEBUG("updateProgressPopover Download In Progress");
        mDownloadInProgress = true;
        if (mHooks.displayInProgressPopup) mHooks.displayInProgressPopup();
    }
    if (mHooks.updateProgress) mHooks.updateProgress(progress);
}

void AppSelectViewController::onSwitchFinished(const PublicationSwitch::Outcome& outcome) {
    mDownloadInProgress = false;
    // The popover goes before the screen closes or an alert is asked for, so neither has to deal
    // with one still presented.
    if (mHooks.dismissDownloadPopover) mHooks.dismissDownloadPopover();
    if (outcome.success()) {
        // The chapters and videos of the publication left behind are not fetched any more; a
        // late file of theirs would reach the new publication's audio.
        DownloadManager::sharedInstance().cancelForPublicationSwitch();
        if (mHooks.close) mHooks.close();
        return;
    }
    KAV_LOG_WARNING(outcome.error);
    // Only a failed download has its own text; every other kind of failure is shown as a
    // processing error.
    const Alert alert =
        outcome.failure == PublicationSwitch::Failure::Download ? Alert::DownloadError : Alert::ProcessingError;
    if (mHooks.displayErrorAlert) mHooks.displayErrorAlert(alert);
}

// Reached from the swap when the container's mark is set, and open to direct calls, which do not
// look at that mark. The hook is never empty here, as the constructor fills it.
void AppSelectViewController::resetApp() { PublicationReset::run(mDefaults, mHooks.resetSharedObjects); }

}  // namespace app
