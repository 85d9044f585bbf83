#include "YouVersionClient.h"

#include "YVJson.h"
#include "YouVersionError.h"
#include "YouVersionQuery.h"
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
};

template <typename Item>
ListPage<Item> readListPage(const YouVersionHttpResponse& response) {
    ListPage<Item> page;
    page.status = response.status;
    std::optional<json> body = YVJson::parseObject(response.body);
    if (!body) {
        page.message = String(u"Invalid JSON response");
        return page;
    }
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
            // One bad record empties the page, never the request.
        }
    }
    return page;
}

}  // namespace

YouVersionClient::YouVersionClient(std::shared_ptr<YouVersionHttp> http, Settings settings)
    : mHttp(std::move(http)), mSettings(std::move(settings)) {}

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

template <typename Item, typename Fetch, typename Keep>
std::vector<Item> YouVersionClient::fetchAllPages(Fetch fetch, Keep keep) const {
    std::vector<Item> gathered;
    std::set<String> tokensSeen;
    String token(u"");
    for (int pageNumber = 0;; ++pageNumber) {
        if (pageNumber == mSettings.maxPages)
            throw YouVersionError(0, String(u"The list has more pages than are read"));
        ListPage<Item> page = readListPage<Item>(fetch(token));
        if (page.status == 204) break;
        if (page.status != 200) throw YouVersionError::fromStatus(page.status, page.message);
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

String YouVersionClient::passageId(const String& bookId, std::int64_t chapterNumber) {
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
                                                              std::int64_t chapterNumber) const {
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
            message = String(u"Invalid JSON response");
        }
    } else {
        message = String(u"Invalid JSON response");
    }
    if (response.status == 200) return passage;
    throw YouVersionError::fromStatus(response.status, message);
}

}  // namespace app
