#include "WebServer/SimpleLocalWebServer.h"

#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "platform/core/NotificationCenter.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace app {

const common::String SimpleLocalWebServer::didStartNotification{u"SimpleLocalWebServerDidStart"};
const common::String SimpleLocalWebServer::didStopNotification{u"SimpleLocalWebServerDidStop"};
const common::String SimpleLocalWebServer::didFailNotification{u"SimpleLocalWebServerDidFail"};

namespace fs = std::filesystem;

struct SimpleLocalWebServer::Impl {
    fs::path root;
    std::uint16_t preferredPort = 8080;
    std::atomic<bool> running{false};
    std::atomic<bool> starting{false};
    std::atomic<std::uint16_t> port{0};
    std::thread thread;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;

    void run();
    void answer(SoupServerMessage* message, const char* path);
    static void handleRequest(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
        static_cast<Impl*>(data)->answer(message, path);
    }
    bool hostAllowed(const char* host) const;
    std::optional<fs::path> fileFor(const char* path) const;
};

namespace {

void refuse(SoupServerMessage* message, guint status) {
    soup_server_message_set_status(message, status, nullptr);
    const char* reason = soup_status_get_phrase(status);
    soup_server_message_set_response(message, "text/plain", SOUP_MEMORY_COPY, reason, std::strlen(reason));
}

gboolean quitLoop(gpointer data) {
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_REMOVE;
}

}  // namespace

bool SimpleLocalWebServer::Impl::hostAllowed(const char* host) const {
    if (!host) return false;
    const std::string suffix = ":" + std::to_string(port.load());
    const std::string given(host);
    return given == "127.0.0.1" + suffix || given == "localhost" + suffix;
}

std::optional<fs::path> SimpleLocalWebServer::Impl::fileFor(const char* path) const {
    if (!path || *path != '/') return std::nullopt;
    // Escapes give UTF-8 bytes; a bad escape or an escaped NUL gives no path.
    char* decoded = g_uri_unescape_string(path, nullptr);
    if (!decoded) return std::nullopt;
    std::string relative(decoded);
    g_free(decoded);
    relative.erase(0, 1);
    if (relative.empty()) relative = "index.html";
    const common::String name = common::String::fromUtf8(relative);
    if (!common::ContainedPath::isInside(name) || name.contains(u'\\')) return std::nullopt;
    std::error_code error;
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error) return std::nullopt;
    const fs::path file = fs::weakly_canonical(canonicalRoot / relative, error);
    if (error) return std::nullopt;
    // Symbolic links are followed: what they lead to must lie inside the folder as well.
    auto [rootEnd, fileAt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), file.begin(), file.end());
    if (rootEnd != canonicalRoot.end() || fileAt == file.end()) return std::nullopt;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file;
}

void SimpleLocalWebServer::Impl::answer(SoupServerMessage* message, const char* path) {
    const char* method = soup_server_message_get_method(message);
    if (method != SOUP_METHOD_GET && method != SOUP_METHOD_HEAD) {
        soup_message_headers_replace(soup_server_message_get_response_headers(message), "Allow", "GET, HEAD");
        refuse(message, SOUP_STATUS_METHOD_NOT_ALLOWED);
        return;
    }
    // Pages of other sites that reach the port through a name of their own (DNS rebinding)
    // send their own host name.
    if (!hostAllowed(soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Host"))) {
        refuse(message, SOUP_STATUS_FORBIDDEN);
        return;
    }
    std::optional<fs::path> file = fileFor(path);
    if (!file) {
        refuse(message, SOUP_STATUS_NOT_FOUND);
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        KAV_LOG_WARNING("SimpleLocalWebServer: cannot read " + file->string());
        refuse(message, SOUP_STATUS_INTERNAL_SERVER_ERROR);
        return;
    }
    soup_message_headers_replace(soup_server_message_get_response_headers(message), "Cache-Control", "no-cache");
    const std::string type = mimeType(common::String::fromUtf8(file->string())).toUtf8();
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
    // A HEAD request gets the head alone: the server leaves the body out.
    soup_server_message_set_response(message, type.c_str(), SOUP_MEMORY_COPY, bytes.data(), bytes.size());
}

void SimpleLocalWebServer::Impl::run() {
    g_main_context_push_thread_default(context);
    SoupServer* server = SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, nullptr));
    soup_server_add_handler(server, nullptr, &Impl::handleRequest, this, nullptr);
    std::uint16_t bound = 0;
    for (int offset = 0; offset <= ExtraPorts && !bound; ++offset) {
        const int candidate = preferredPort + offset;
        if (candidate > 65535) break;
        GError* error = nullptr;
        if (soup_server_listen_local(server, static_cast<guint>(candidate), SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
            bound = static_cast<std::uint16_t>(candidate);
        } else {
            KAV_LOG_DEBUG("SimpleLocalWebServer: port " + std::to_string(candidate) + ": " +
                          (error ? error->message : "cannot listen"));
            g_clear_error(&error);
        }
    }
    if (bound) {
        port = bound;
        running = true;
        starting = false;
        KAV_LOG_INFO("SimpleLocalWebServer: ready on 127.0.0.1:" + std::to_string(bound));
        platform::NotificationCenter::defaultCenter().post(
            didStartNotification, std::nullopt, platform::ValueDictionary{{u"port", platform::Value(int{bound})}});
        g_main_loop_run(loop);
        running = false;
        soup_server_disconnect(server);
    } else {
        starting = false;
        KAV_LOG_WARNING("SimpleLocalWebServer: failed to start on any port from " + std::to_string(preferredPort));
        platform::NotificationCenter::defaultCenter().post(didFailNotification);
    }
    g_object_unref(server);
    g_main_context_pop_thread_default(context);
}

SimpleLocalWebServer::SimpleLocalWebServer(common::String assetsPath, std::uint16_t port)
    : mImpl(std::make_shared<Impl>()) {
    mImpl->root = fs::path(assetsPath.toUtf8());
    mImpl->preferredPort = port;
}

SimpleLocalWebServer::~SimpleLocalWebServer() {
    if (mImpl->thread.joinable()) stop();
}

std::optional<common::String> SimpleLocalWebServer::start() {
    if (mImpl->running) return getServerURL();
    if (mImpl->starting || mImpl->thread.joinable()) {
        // A start under way, or a thread whose scan failed: a failed one is joined and retried.
        if (mImpl->starting || mImpl->running) return std::nullopt;
        mImpl->thread.join();
        g_main_loop_unref(mImpl->loop);
        g_main_context_unref(mImpl->context);
        mImpl->loop = nullptr;
        mImpl->context = nullptr;
    }
    mImpl->starting = true;
    mImpl->context = g_main_context_new();
    mImpl->loop = g_main_loop_new(mImpl->context, FALSE);
    mImpl->thread = std::thread([impl = mImpl] { impl->run(); });
    return std::nullopt;
}

std::optional<common::String> SimpleLocalWebServer::getServerURL() const {
    if (!mImpl->running) return std::nullopt;
    return common::String(u"http://127.0.0.1:") + common::String::number(mImpl->port.load());
}

std::optional<std::uint16_t> SimpleLocalWebServer::getActualPort() const {
    if (!mImpl->running) return std::nullopt;
    return mImpl->port.load();
}

void SimpleLocalWebServer::stop() {
    if (mImpl->thread.joinable()) {
        // Runs once the thread's loop runs, also when the port scan has not finished yet.
        g_main_context_invoke(mImpl->context, quitLoop, mImpl->loop);
        mImpl->thread.join();
        g_main_loop_unref(mImpl->loop);
        g_main_context_unref(mImpl->context);
        mImpl->loop = nullptr;
        mImpl->context = nullptr;
    }
    mImpl->running = false;
    mImpl->starting = false;
    KAV_LOG_INFO("SimpleLocalWebServer: stopped");
    platform::NotificationCenter::defaultCenter().post(didStopNotification);
}

common::String SimpleLocalWebServer::mimeType(const common::String& path) {
    const int slash = path.lastIndexOf(u'/');
    const common::String name = slash >= 0 ? path.substring(slash + 1) : path;
    const int dot = name.lastIndexOf(u'.');
    const common::String extension = dot >= 0 ? name.substring(dot + 1).toLowerCase() : common::String(u"");
    static const std::vector<std::pair<std::u16string_view, std::u16string_view>> types = {
        {u"html", u"text/html; charset=utf-8"}, {u"htm", u"text/html; charset=utf-8"},
        {u"css", u"text/css"}, {u"js", u"application/javascript"}, {u"json", u"application/json"},
        {u"png", u"image/png"}, {u"jpg", u"image/jpeg"}, {u"jpeg", u"image/jpeg"}, {u"gif", u"image/gif"},
        {u"svg", u"image/svg+xml"}, {u"mp4", u"video/mp4"}, {u"mp3", u"audio/mpeg"}, {u"wav", u"audio/wav"},
        {u"webp", u"image/webp"}, {u"ico", u"image/x-icon"}, {u"xml", u"application/xml"},
        {u"txt", u"text/plain"}, {u"ttf", u"font/ttf"}, {u"otf", u"font/otf"}, {u"woff", u"font/woff"},
        {u"woff2", u"font/woff2"}, {u"eot", u"application/vnd.ms-fontobject"},
    };
    for (const auto& [ext, type] : types) {
        if (extension == ext) return common::String(std::u16string(type));
    }
    return u"application/octet-stream";
}

}  // namespace app
