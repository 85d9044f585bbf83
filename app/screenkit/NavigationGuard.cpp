/*
 * Sorts a web view's navigations into verdicts, with one piece of state: the address of the load
 * the app expects. That expectation is set before a load, used up by the first matching request
 * and dropped when the page finishes. The other checks look at the address and the navigation
 * type, and their order decides which verdict wins.
 */
#include "screenkit/NavigationGuard.h"

#include "platform/ui/Url.h"
#include "platform/web/WebAddress.h"

namespace app {

using common::String;
using platform::NavigationType;

namespace {

/// The hosts whose players a page may embed, with the path their players live under.
struct VideoHost {
    const char* host;
    const char16_t* pathPrefix;
};
constexpr VideoHost kVideoHosts[] = {
    {"www.youtube.com", u"/embed/"},
    {"www.youtube-nocookie.com", u"/embed/"},
    {"player.vimeo.com", u"/video/"},
};

String withoutFragment(const String& address) {
    const int hash = address.indexOf(u'#');
    return hash < 0 ? address : address.substring(0, hash);
}

}  // namespace

void NavigationGuard::expectLoad(const String& address) { mExpectedLoad = address; }

NavigationGuard::Verdict NavigationGuard::classify(const platform::NavigationRequest& request,
                                                   const String& currentDocument) {
    if (request.url.isNull() || request.url.isEmpty() || !request.mainFrame) return Verdict::Refused;
    // A request without a type counts as Other, so it can match the expected load but is not taken
    // for a tap.
    const NavigationType type = request.type.value_or(NavigationType::Other);
    if (type != NavigationType::LinkActivated && type != NavigationType::Other) return Verdict::Refused;
    if (type == NavigationType::Other && !mExpectedLoad.isNull() && request.url == mExpectedLoad) {
        // Cleared on the first match, so a script that moves to the same address later is not
        // taken for the app's own load.
        mExpectedLoad = String();
        return Verdict::OwnLoad;
    }
    // Tested before the tap: a tapped "#note" link of the shown page is a move within it, not a
    // LinkTap.
    if (isSameDocument(request.url, currentDocument)) return Verdict::SameDocument;
    if (type == NavigationType::LinkActivated) return Verdict::LinkTap;
    if (isVideoFrameAddress(request.url)) return Verdict::VideoFrame;
    return Verdict::PageCode;
}

platform::NavigationDecision NavigationGuard::decisionFor(Verdict verdict) {
    switch (verdict) {
        case Verdict::OwnLoad:
        case Verdict::SameDocument:
        case Verdict::VideoFrame: return platform::NavigationDecision::Allow;
        default: return platform::NavigationDecision::Cancel;
    }
}

// In "app/book/W-12" the last slash is at 8, so the code is "W-12". Without a slash the index is
// -1 and the substring starts at 0; a trailing slash gives an empty code.
String NavigationGuard::linkCode(const String& address) {
    if (address.isNull()) return String(u"");
    return address.substring(address.lastIndexOf(u'/') + 1);
}

bool NavigationGuard::isVideoFrameAddress(const String& address) {
    const std::optional<platform::WebOrigin> origin = platform::webOriginOf(address);
    if (!origin || origin->scheme != "https" || origin->port != 443) return false;
    const std::optional<platform::Url> url = platform::Url::parse(address);
    if (!url) return false;
    for (const VideoHost& allowed : kVideoHosts) {
        // The host must match exactly, and the prefix ends in a slash: "/embed/x1" passes,
        // "/embedded" does not.
        if (origin->host == allowed.host && url->path.startsWith(allowed.pathPrefix)) return true;
    }
    return false;
}

// "p.html#n2" against "p.html#n1" compares "p.html" on both sides and matches. A plain "p.html"
// has no fragment, so it does not count as a move within the document.
bool NavigationGuard::isSameDocument(const String& address, const String& currentDocument) {
    if (currentDocument.isNull() || currentDocument.isEmpty() || address.indexOf(u'#') < 0) return false;
    return withoutFragment(address) == withoutFragment(currentDocument);
}

}  // namespace app
