#include "cloudbridge/client/CloudOptions.h"

#include <plist/plist.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace cloudbridge {

namespace {

constexpr std::size_t MaxOptionsBytes = 1u << 20;

std::string textMember(plist_t dictionary, const char* key) {
    plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string text = value ? value : "";
    free(value);
    return text;
}

std::string withoutTrailingSlash(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::optional<CloudOptions> CloudOptions::fromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "options file not readable";
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(MaxOptionsBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > MaxOptionsBytes) {
        error = "options file larger than 1 MiB";
        return std::nullopt;
    }
    plist_t root = nullptr;
    if (bytes.rfind("bplist00", 0) == 0) plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    else plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        error = "options file is not a property list of a dictionary";
        return std::nullopt;
    }
    CloudOptions options;
    options.apiKey = textMember(root, "API_KEY");
    options.projectId = textMember(root, "PROJECT_ID");
    options.databaseUrl = withoutTrailingSlash(textMember(root, "DATABASE_URL"));
    if (options.apiKey.empty() || options.databaseUrl.empty()) {
        error = "options file lacks API_KEY or DATABASE_URL";
        return std::nullopt;
    }
    return options;
}

void CloudOptions::applyHosts(const platform::PluginParameters& parameters) {
    auto host = [&](const char16_t* key) -> std::string {
        auto found = parameters.find(key);
        return found == parameters.end() ? std::string() : withoutTrailingSlash(found->second.toUtf8());
    };
    if (auto auth = host(u"CloudAuthHost"); !auth.empty()) {
        identityBase = auth + "/identitytoolkit.googleapis.com";
        tokenBase = auth + "/securetoken.googleapis.com";
    }
    if (auto database = host(u"CloudDatabaseHost"); !database.empty()) databaseUrl = database;
    if (auto analytics = host(u"CloudAnalyticsHost"); !analytics.empty()) analyticsBase = analytics;
}

std::string CloudOptions::describe() const {
    return "{projectId=" + projectId + ", databaseUrl=" + databaseUrl + ", identity=" + identityBase +
           ", apiKey=<" + std::to_string(apiKey.size()) + " characters>}";
}

}  // namespace cloudbridge
