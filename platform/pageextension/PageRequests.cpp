#include "platform/pageextension/PageRequests.h"

#include <algorithm>
#include <cstring>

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

gboolean onSendRequest(WebKitWebPage* page, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    const char* referer = headers ? soup_message_headers_get_one(headers, "Referer") : nullptr;
    return PageRequests::refuses(webkit_web_page_get_uri(page), webkit_uri_request_get_uri(request), referer) ? TRUE
                                                                                                              : FALSE;
}

}  // namespace

void PageRequests::setPlayerHosts(std::vector<std::string> hosts) { playerHosts() = std::move(hosts); }

void PageRequests::watch(WebKitWebPage* page) { g_signal_connect(page, "send-request", G_CALLBACK(onSendRequest), nullptr); }

bool PageRequests::refuses(const char* pageUri, const char* requestUri, const char* referer) {
    Origin page;
    if (!isAppPage(pageUri, page)) return false;
    Origin request;
    // An address the engine could not give in a form GLib reads goes nowhere.
    if (!originOf(requestUri, request)) return true;
    if (!isNetworkScheme(request.scheme)) return false;
    if (isNetworkScheme(page.scheme) && request == page) return false;
    Origin from;
    if (isPlayer(request) || (originOf(referer, from) && isPlayer(from))) return false;
    return true;
}

}  // namespace platform::pageextension
