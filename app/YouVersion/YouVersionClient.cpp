#include "YouVersionClient.h"

#include "YVAdminTokenItem.h"
#include "YVJson.h"
#include "YouVersionError.h"
#include "YouVersionQuery.h"
#include "common/lang/Log.h"
#include "rizezivor/youversion/YouVersionPlatform.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

namespace app {

using common::String;
using nlohmann::json;

namespace {

/// One page of a list answer, read as the platform's list envelope.
template <typename Item>
struct ListPage {
    long status = 0;
    std::vector<Item> items;
    std::optional<std::int64_t> totalSize;
    String nextPageToken;
    std::optional<String> message;
    /// A record of the page did not decode (its items are then empty).
    bool undecodable = false;
};

template <typename Item>
ListPage<Item> readListPage(const YouVersionHttpResponse& response) {
    ListPage<Item> page;
    page.status = response.status;
    std::optional<json> body = YVJson::parseObject(response.body);
    // A body that is no JSON object (an error page) holds no words of the platform.
    if (!body) return page;
    auto total = body->find("total_size");
    if (total != body->end() && total->is_number_integer()) page.totalSize = total->get<std::int64_t>();
    auto token = body->find("next_page_token");
    if (token != body->end() && token->is_string()) page.nextPageToken = YVJson::toText(token->get<std::string>());
    auto message = body->find("message");
    if (message != body->end() && message->is_string()) page.message = YVJson::toText(message->get<std::string>());
    auto data = body->find("data");
    if (data != body->end() && data->is_array()) {
        try {
            std::vector<Item> items;
            items.reserve(data->size());
            for (const json& element : *data) {
                if (!element.is_object()) throw YVDecodeError("data");
                items.push_back(Item::fromJson(element));
            }
            page.items = std::move(items);
        } catch (const YVDecodeError&) {
            // One bad record empties the page; the caller decides what that costs the request.
            page.undecodable = true;
        }
    }
    return page;
}

}  // namespace

YouVersionClient::YouVersionClient(std::shared_ptr<YouVersionHttp> http, Settings settings)
    : mHttp(std::move(http)), mSettings(std::move(settings)) {}

YouVersionError YouVersionClient::failure(long status, const std::optional<String>& message) const {
    return YouVersionError::fromStatus(status, message, mSettings.refusal ? mSettings.refusal() : String());
}

String YouVersionClient::readAppKey() const {
    String key = mSettings.appKey ? mSettings.appKey() : String(u"");
    return key.isNull() ? String(u"") : key;
}

YouVersionHttpResponse YouVersionClient::get(const std::string& path, const YouVersionQuery& query,
                                             const String& appKey) const {
    YouVersionHttpRequest request;
    std::string encoded = query.encoded();
    request.url = mSettings.baseAddress + path + (encoded.empty() ? "" : "?" + encoded);
    request.timeout = mSettings.timeout;
    // Sent even when empty: the platform's answer decides.
    request.headers.emplace_back("x-yvp-app-key", appKey.toUtf8());
    return mHttp->send(request);
}

YouVersionHttpResponse YouVersionClient::post(const std::string& path,
                                              std::vector<std::pair<std::string, std::string>> headers,
                                              std::string body) const {
    YouVersionHttpRequest request;
    request.url = mSettings.baseAddress + path;
    request.method = "POST";
    request.timeout = mSettings.timeout;
    request.headers = std::move(headers);
    request.body = std::move(body);
    return mHttp->send(request);
}

namespace {

/// The standard Base64 alphabet, padded, no line breaks.
std::string base64(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], kAlphabet[n & 63]};
    }
    if (i + 1 == bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], '='};
    }
    return out;
}

/// The text as ISO Latin 1 bytes; none when a character lies outside it.
std::optional<std::string> latin1(const String& text) {
    std::string out;
    for (char16_t c : text.view()) {
        if (c > 0xFF) return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

String bibleIdText(std::int64_t id) { return String(u"").appendNumber(id) + u" "; }

}  // namespace

String YouVersionClient::requestAdminAccessToken(const AdminCredentials& admin) const {
    std::vector<std::pair<std::string, std::string>> headers;
    // A credential outside Latin 1 sends no authorization; the platform's answer decides.
    if (auto pair = latin1(admin.appKey + u":" + admin.clientSecret)) headers.emplace_back("Authorization", "Basic " + base64(*pair));
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    YouVersionHttpResponse response = post("/auth/token", std::move(headers), "grant_type=client_credentials");
    std::optional<YVAdminTokenItem> token;
    std::optional<String> message;
    if (std::optional<json> body = YVJson::parseObject(response.body)) {
        try {
            token = YVAdminTokenItem::fromJson(*body);
            if (!token->message.isNull()) message = token->message;
        } catch (const YVDecodeError& error) {
            // Names the key only: the body holds the token.
            KAV_LOG_ERROR(String(u"fetchAdminAccessToken decode error: ") + String::fromUtf8(error.what()));
        }
    } else {
        KAV_LOG_ERROR(String(u"fetchAdminAccessToken decode error: the answer is not a JSON object"));
    }
    if (response.status == 200) return token && !token->accessToken.isNull() ? token->accessToken : String(u"");
    throw failure(response.status, message);
}

void YouVersionClient::connectApp(const AdminCredentials& admin, const String& userAppKey,
                                  const String& packageName) const {
    String token = requestAdminAccessToken(admin);
    json body = {{"child_app_key", userAppKey.toUtf8()}, {"package_name", packageName.toUtf8()}};
    // The developer id is one path segment, encoded so it cannot change the address.
    std::string path = "/admin/developers/" + YouVersionQuery::percentEncode(admin.developerId.toUtf8()) + "/apps:connect";
    YouVersionHttpResponse response = post(path,
                                           {{"Content-Type", "application/json"},
                                            {"x-yvp-app-key", admin.appKey.toUtf8()},
                                            {"Authorization", "Bearer " + token.toUtf8()}},
                                           body.dump());
    if (response.status == 200 || response.status == 201 || response.status == 204) return;
    // The body is not consulted.
    throw failure(response.status, std::nullopt);
}

std::optional<YVBibleItem> YouVersionClient::requestBible(std::int64_t bibleId) const {
    YouVersionHttpResponse response = get("/v1/bibles/" + std::to_string(bibleId), YouVersionQuery(), readAppKey());
    std::optional<YVBibleItem> bible;
    std::optional<String> message;
    if (std::optional<json> body = YVJson::parseObject(response.body)) {
        try {
            bible = YVBibleItem::fromJson(*body);
            message = bible->message.isNull() ? std::nullopt : std::optional<String>(bible->message);
        } catch (const YVDecodeError&) {
        }
    }
    if (response.status == 204) return std::nullopt;
    if (response.status == 200) return bible;
    throw failure(response.status, message);
}

YVBookItems YouVersionClient::requestBooksForBookCollection(std::int64_t bibleId, const AdminCredentials& admin,
                                                            const String& packageName) const {
    String appKey = readAppKey();
    connectApp(admin, appKey, packageName);
    auto fetch = [&](const String& pageToken) {
        YouVersionQuery query;
        query.addUnlessEmpty(u"page_token", pageToken);
        return get("/v1/bibles/" + std::to_string(bibleId) + "/books", query, appKey);
    };
    // The books are the Bible as it is stored: every page is read, and one that does not decode
    // fails the add rather than leave a Bible without its books.
    return YVBookItems(fetchAllPages<YVBookItem>(fetch, [](const YVBookItem&) { return true; }, true));
}

YouVersionClient::BibleForAdding YouVersionClient::fetchBibleForAdding(const YVBibleItem& bible,
                                                                       const AdminCredentials& admin,
                                                                       const String& packageName) const {
    std::int64_t id = bible.id.value_or(0);
    // Ids above the range would be written but never loaded again.
    if (id <= 0 || id > MAX_BIBLE_ID)
        throw YouVersionError(5, String(u"Error YouVersion Bible ID is not valid: ") + bibleIdText(id));
    KAV_LOG_INFO(String(u"Adding book collection from Platform: ").appendNumber(id));
    std::optional<YVBibleItem> found = requestBible(id);
    YVBookItems books = requestBooksForBookCollection(id, admin, packageName);
    if (!found)
        throw YouVersionError(6, String(u"Error Could not retrieve this YouVersion Bible ID: ") + bibleIdText(id));
    if (books.isEmpty())
        throw YouVersionError(6, String(u"Error No books were returned for this YouVersion Bible ID: ") + bibleIdText(id));
    // The chosen record goes on, so its id stays even when the answer's record has none.
    return BibleForAdding{bible, std::move(books)};
}

template <typename Item, typename Fetch, typename Keep>
std::vector<Item> YouVersionClient::fetchAllPages(Fetch fetch, Keep keep, bool whole) const {
    std::vector<Item> gathered;
    std::set<String> tokensSeen;
    String token(u"");
    for (int pageNumber = 0;; ++pageNumber) {
        if (pageNumber == mSettings.maxPages)
            throw YouVersionError(0, String(u"The list has more pages than are read"));
        ListPage<Item> page = readListPage<Item>(fetch(token));
        if (page.status == 204) break;
        if (page.status != 200) throw failure(page.status, page.message);
        if (whole && page.undecodable) throw YouVersionError(6, String(u"The Bible platform sent a list that could not be read"));
        for (auto& item : page.items) {
            if (keep(item)) gathered.push_back(std::move(item));
        }
        // An absent, empty or repeated token ends the list: each would start a page again.
        if (page.nextPageToken.isNull() || page.nextPageToken.size() == 0) break;
        if (!tokensSeen.insert(page.nextPageToken).second) break;
        token = page.nextPageToken;
    }
    return gathered;
}

YVLanguageItems YouVersionClient::requestLanguagePage(const String& country, bool summary) const {
    String appKey = readAppKey();
    auto fetch = [&](const String& pageToken) {
        YouVersionQuery query;
        query.add(u"page_size", u"*");
        query.add(u"fields[]", u"id");
        query.add(u"fields[]", u"display_names");
        if (summary && country.size() > 0) query.add(u"fields[]", u"speaking_population");
        query.addUnlessEmpty(u"page_token", pageToken);
        query.addUnlessEmpty(u"country", country);
        return get("/v1/languages", query, appKey);
    };
    YVLanguageItems languages(fetchAllPages<YVLanguageItem>(fetch, [](const YVLanguageItem&) { return true; }));
    if (common::StringUtils::isNotBlank(country)) {
        languages.sortLanguagesBySpeakingPopulation();
    } else {
        languages.sortLanguagesByLocalizedName();
    }
    return languages;
}

bool YouVersionClient::isOmittedBible(std::int32_t id) {
    if (id <= 0) return false;
    return rizezivor::YouVersionPlatform::isOmittedBibleId(id);
}

namespace {

/// The id as the omitted list compares it: -1 when absent or outside 32 bits, never omitted.
std::int32_t omitKey(const YVBibleItem& bible) {
    if (!bible.id) return -1;
    if (*bible.id < std::numeric_limits<std::int32_t>::min() || *bible.id > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(*bible.id);
}

}  // namespace

std::vector<YVBibleItem> YouVersionClient::filterOmittedBibles(const std::vector<YVBibleItem>& bibles) {
    std::vector<YVBibleItem> kept;
    for (const auto& bible : bibles) {
        if (!isOmittedBible(omitKey(bible))) kept.push_back(bible);
    }
    return kept;
}

YVBibleItems YouVersionClient::requestBibles(const String& languageRange) const {
    String appKey = readAppKey();
    auto fetch = [&](const String& pageToken) {
        YouVersionQuery query;
        query.add(u"language_ranges[]", languageRange.isNull() ? String(u"") : languageRange);
        query.add(u"all_available", u"false");
        query.addUnlessEmpty(u"page_token", pageToken);
        return get("/v1/bibles", query, appKey);
    };
    YVBibleItems bibles(fetchAllPages<YVBibleItem>(
        fetch, [](const YVBibleItem& bible) { return !isOmittedBible(omitKey(bible)); }));
    bibles.sortBiblesByLabel();
    return bibles;
}

String YouVersionClient::passageId(const String& bookId, int chapterNumber) {
    String id = bookId + u".";
    if (chapterNumber <= 0) return id + u"INTRO";
    return id.appendNumber(chapterNumber);
}

bool YouVersionClient::isSafeBookId(const String& bookId) {
    if (bookId.isNull() || bookId.size() != 3) return false;
    for (char16_t c : bookId.view()) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    }
    return true;
}

std::optional<YVPassageItem> YouVersionClient::requestPassage(std::int64_t bibleId, const String& bookId,
                                                              int chapterNumber) const {
    if (!isSafeBookId(bookId)) throw YouVersionError(0, String(u"The book id cannot be used in an address"));
    String appKey = readAppKey();
    YouVersionQuery query;
    query.add(u"format", u"html");
    query.add(u"include_headings", u"true");
    query.add(u"include_notes", u"true");
    std::string path = "/v1/bibles/" + std::to_string(bibleId) + "/passages/" + passageId(bookId, chapterNumber).toUtf8();
    YouVersionHttpResponse response = get(path, query, appKey);
    if (response.status == 204) return std::nullopt;
    std::optional<YVPassageItem> passage;
    std::optional<String> message;
    if (std::optional<json> body = YVJson::parseObject(response.body)) {
        try {
            passage = YVPassageItem::fromJson(*body);
            if (!passage->message.isNull()) message = passage->message;
        } catch (const YVDecodeError&) {
        }
    }
    if (response.status == 200) return passage;
    throw failure(response.status, message);
}

}  // namespace app
