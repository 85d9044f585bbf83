#include "platform/net/HttpClient.h"

#include "platform/net/CurlHttpClient.h"

#include <glib.h>

namespace platform {

namespace {

std::atomic<HttpClient*> installed{nullptr};

} // namespace

HttpClient& HttpClient::current() {
    if (HttpClient* client = installed.load()) return *client;
    // Never destroyed: a transfer may still be running while the process exits.
    static HttpClient* shared = new CurlHttpClient();
    return *shared;
}

void HttpClient::setCurrent(HttpClient* client) { installed = client; }

std::string HttpClient::refusalFor(const std::string& url) {
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (uri == nullptr) return "not an address";
    const std::string scheme = g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "";
    const std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    const bool https = g_ascii_strcasecmp(scheme.c_str(), "https") == 0;
    // Keys and questions never travel in the clear, except to this machine's own test servers.
    const bool loopback = g_ascii_strcasecmp(scheme.c_str(), "http") == 0 && host == "127.0.0.1";
    if (!https && !loopback) return "only https addresses are allowed";
    if (host.empty()) return "an address without a host";
    return "";
}

} // namespace platform
