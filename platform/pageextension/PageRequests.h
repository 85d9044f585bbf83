#pragma once

#include <webkit/webkit-web-process-extension.h>

#include <string>
#include <vector>

namespace platform::pageextension {

/// The requests of the app's own pages (every page built from a publication) stay with the app:
/// a page whose address is the app's own (a file page, one of the app's schemes, a page given as
/// HTML, or its page server on this computer) may ask for no network address but those of its
/// own origin. The media the publication names are the exception: the video players a page may
/// frame and the addresses the view allows for the page shown (a video file, a stream), with
/// what their pages ask for (named by a referrer there). Pages of the web, in their own
/// process, ask for what they like.
class PageRequests {
public:
    /// The hosts of the players (https only), given by the app when the process starts.
    static void setPlayerHosts(std::vector<std::string> hosts);
    /// Refuses what the page may not ask for, from now on.
    static void watch(WebKitWebPage* page);
    /// Takes the view's AllowMedia message (web/PageMessages.h): the page may ask for that
    /// address's origin, and so may what the media's own pages ask (their referrer there).
    /// False for another message.
    static bool answerViewMessage(WebKitWebPage* page, WebKitUserMessage* message);
    /// True when a page at `pageUri` may not ask for `requestUri` (`referer` may be null); the
    /// origins given are those of the media the page may play ("scheme://host:port").
    static bool refuses(const char* pageUri, const char* requestUri, const char* referer,
                        const std::vector<std::string>& mediaOrigins = {});
};

}  // namespace platform::pageextension
