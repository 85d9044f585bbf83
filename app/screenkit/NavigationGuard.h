#pragma once

#include "common/text/String.h"
#include "platform/web/WebView.h"

namespace app {

/// The closed navigation rule of a web view that shows the app's own pages. A page never
/// leaves: the only loads allowed are the one the app itself started, moves within the same
/// document (a "#" fragment) and the embedded players of the allowed video hosts. A tapped
/// link is handed to the screen to act on (and then cancelled); a page script's move to a
/// link code is handed over as a page code (cancelled too); forms, back and forward, reloads,
/// new windows and every other navigation are refused. Main thread only.
class NavigationGuard {
public:
    enum class Verdict {
        /// The load the app started: allow.
        OwnLoad,
        /// A fragment of the document shown: allow.
        SameDocument,
        /// An embedded player of an allowed video host: allow.
        VideoFrame,
        /// The reader tapped a link: act on it, then cancel.
        LinkTap,
        /// A page script moved to an address: read its link code, then cancel.
        PageCode,
        /// Anything else: cancel.
        Refused,
    };

    /// The app starts loading this address (the base address of HTML text, a file's address):
    /// its navigation is allowed once.
    void expectLoad(const common::String& address);
    /// The page has loaded: an expected load not seen by now (the view let it through itself)
    /// is not allowed later.
    void loadFinished() { mExpectedLoad = common::String(); }
    /// Sorts a navigation; currentDocument is the address of the page shown (may be null).
    Verdict classify(const platform::NavigationRequest& request, const common::String& currentDocument);

    /// Allow or cancel for a verdict.
    static platform::NavigationDecision decisionFor(Verdict verdict);
    /// The link code of an address: the text after its last "/" (the whole text without one).
    static common::String linkCode(const common::String& address);
    /// An https address of an embedded player on an allowed video host.
    static bool isVideoFrameAddress(const common::String& address);
    /// The address has a fragment and, without it, is the document's address.
    static bool isSameDocument(const common::String& address, const common::String& currentDocument);

private:
    common::String mExpectedLoad;
};

}  // namespace app
