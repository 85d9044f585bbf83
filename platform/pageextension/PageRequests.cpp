#include "platform/pageextension/PageRequests.h"

#include "platform/web/PageMessages.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::pageextension {

namespace {

std::vector<std::string>& playerHosts() {
    static std::vector<std::string> hosts;
    return hosts;
}

/// An address's scheme, host and port (the scheme's own when none is written); the engine
/// gives its requests in their canonical form, which GLib reads alike.
struct Origin {
    std::string scheme;
    std::string host;
    int port = -1;
    bool operator==(const Origin& other) const {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
};

bool originOf(const char* uri, Origin& origin) {
    if (uri == nullptr || *uri == '\0') return false;
    GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
    if (parsed == nullptr) return false;
    gchar* scheme = g_ascii_strdown(g_uri_get_scheme(parsed), -1);
    origin.scheme = scheme;
    g_free(scheme);
    const char* host = g_uri_get_host(parsed);
    gchar* lowerHost = g_ascii_strdown(host ? host : "", -1);
    origin.host = lowerHost;
    g_free(lowerHost);
    origin.port = g_uri_get_port(parsed);
    if (origin.port < 0) {
        const bool secure = origin.scheme == "https" || origin.scheme == "wss";
        origin.port = secure ? 443 : (origin.scheme == "ftp" ? 21 : 80);
    }
    g_uri_unref(parsed);
    return true;
}

/// Schemes whose requests leave the computer; every other (file, data, blob, about, the app's
/// own) is answered inside it.
bool isNetworkScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp";
}

bool isLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

/// The page is one of the app's own: anything but a page of the web.
bool isAppPage(const char* pageUri, Origin& page) {
    if (!originOf(pageUri, page)) return true;
    return !isNetworkScheme(page.scheme) || isLoopbackHost(page.host);
}

bool isPlayer(const Origin& origin) {
    const auto& hosts = playerHosts();
    return origin.scheme == "https" && std::find(hosts.begin(), hosts.end(), origin.host) != hosts.end();
}

std::string originText(const Origin& origin) {
    return origin.scheme + "://" + origin.host + ":" + std::to_string(origin.port);
}

/// The media origins allowed for a page, kept on it until the page shown changes.
struct MediaOrigins {
    std::string pageUri;
    std::vector<std::string> origins;
};

constexpr const char* kMediaKey = "kav-media-origins";

MediaOrigins& mediaOf(WebKitWebPage* page) {
    auto* media = static_cast<MediaOrigins*>(g_object_get_data(G_OBJECT(page), kMediaKey));
    if (media == nullptr) {
        media = new MediaOrigins();
        g_object_set_data_full(G_OBJECT(page), kMediaKey, media, [](gpointer data) { delete static_cast<MediaOrigins*>(data); });
    }
    return *media;
}

/// The origins allowed for the page shown: those given for another page no longer hold.
const std::vector<std::string>& currentMedia(WebKitWebPage* page) {
    MediaOrigins& media = mediaOf(page);
    const char* uri = webkit_web_page_get_uri(page);
    const std::string shown = uri ? uri : "";
    if (media.pageUri != shown) {
        media.pageUri = shown;
        media.origins.clear();
    }
    return media.origins;
}

gboolean onSendRequest(WebKitWebPage* page, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
    const char* pageUri = webkit_web_page_get_uri(page);
    const char* requestUri = webkit_uri_request_get_uri(request);
    const std::vector<std::string>& media = currentMedia(page);
    // The request's headers only for a request its address alone would refuse: the engine
    // copies the headers out for the call and back into the request after it.
    if (!PageRequests::refuses(pageUri, requestUri, nullptr, media)) return FALSE;
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    const char* referer = headers ? soup_message_headers_get_one(headers, "Referer") : nullptr;
    if (referer == nullptr) return TRUE;
    return PageRequests::refuses(pageUri, requestUri, referer, media) ? TRUE : FALSE;
}

}  // namespace

void PageRequests::setPlayerHosts(std::vector<std::string> hosts) { playerHosts() = std::move(hosts); }

void PageRequests::watch(WebKitWebPage* page) { g_signal_connect(page, "send-request", G_CALLBACK(onSendRequest), nullptr); }

bool PageRequests::answerViewMessage(WebKitWebPage* page, WebKitUserMessage* message) {
    if (std::strcmp(webkit_user_message_get_name(message), pagemessages::AllowMedia) != 0) return false;
    GVariant* parameters = webkit_user_message_get_parameters(message);
    const char* address = nullptr;
    if (parameters != nullptr && g_variant_check_format_string(parameters, "(&s)", FALSE)) {
        g_variant_get(parameters, "(&s)", &address);
    }
    Origin origin;
    if (address != nullptr && originOf(address, origin) && isNetworkScheme(origin.scheme)) {
        const std::vector<std::string>& current = currentMedia(page);
        std::vector<std::string>& origins = mediaOf(page).origins;
        if (std::find(current.begin(), current.end(), originText(origin)) == current.end()) {
            origins.push_back(originText(origin));
        }
    }
    return true;
}

bool PageRequests::refuses(const char* pageUri, const char* requestUri, const char* referer,
                           const std::vector<std::string>& mediaOrigins) {
    Origin page;
    if (!isAppPage(pageUri, page)) return false;
    Origin request;
    // An address the engine could not give in a form GLib reads goes nowhere.
    if (!originOf(requestUri, request)) return true;
    if (!isNetworkScheme(request.scheme)) return false;
    if (isNetworkScheme(page.scheme) && request == page) return false;
    const auto isMedia = [&](const Origin& origin) {
        return isPlayer(origin) ||
               std::find(mediaOrigins.begin(), mediaOrigins.end(), originText(origin)) != mediaOrigins.end();
    };
    Origin from;
    return !(isMedia(request) || (originOf(referer, from) && isMedia(from)));
}

}  // namespace platform::pageextension
