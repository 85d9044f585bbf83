#include "platform/ui/Url.h"

#include <glib.h>

#include <memory>

namespace platform {

namespace {

common::String fromOwned(char* text) {
    common::String result = text ? common::String::fromUtf8(text) : common::String();
    g_free(text);
    return result;
}

std::optional<common::String> unescapeText(std::string_view text) {
    std::string copy(text);
    char* decoded = g_uri_unescape_string(copy.c_str(), nullptr);
    if (decoded == nullptr) return std::nullopt;
    return fromOwned(decoded);
}

}  // namespace

std::optional<Url> Url::parse(const common::String& text) {
    if (text.isEmpty()) return std::nullopt;
    std::string utf8 = text.toUtf8();
    // Blanks and controls are not allowed anywhere in a URL; GLib would let some through.
    for (unsigned char c : utf8) {
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    }
    GError* error = nullptr;
    GUri* uri = g_uri_parse(utf8.c_str(), G_URI_FLAGS_ENCODED, &error);
    if (uri == nullptr) {
        g_clear_error(&error);
        return std::nullopt;
    }
    Url url;
    // GLib folds the scheme to lower case; callers compare it as written.
    url.scheme = common::String::fromUtf8(utf8.substr(0, utf8.find(':')));
    if (const char* host = g_uri_get_host(uri)) url.host = common::String::fromUtf8(host);
    url.port = g_uri_get_port(uri);
    url.path = common::String::fromUtf8(g_uri_get_path(uri));
    if (const char* query = g_uri_get_query(uri)) url.query = common::String::fromUtf8(query);
    g_uri_unref(uri);
    return url;
}

common::String Url::fromFilePath(const std::string& path) {
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    return uri ? fromOwned(uri) : common::String(u"");
}

std::optional<std::vector<QueryItem>> Url::queryItems() const {
    std::vector<QueryItem> items;
    if (!query || query->isEmpty()) return items;
    std::string text = query->toUtf8();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string_view piece(text.data() + start, end - start);
        std::size_t equals = piece.find('=');
        QueryItem item;
        auto name = unescapeText(piece.substr(0, equals));
        if (!name) return std::nullopt;
        item.name = *name;
        if (equals != std::string_view::npos) {
            item.value = unescapeText(piece.substr(equals + 1));
            if (!item.value) return std::nullopt;
        }
        items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

}  // namespace platform
