#pragma once

#include "YVBibleItems.h"
#include "YVBookItem.h"
#include "YVLanguageItems.h"
#include "YVPassageItem.h"
#include "YouVersionHttp.h"
#include "common/text/String.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

class YouVersionError;
class YouVersionQuery;

/// The requests of the YouVersion platform: catalogues of languages and Bibles, and passages.
/// Every operation blocks its caller (a worker thread) and raises YouVersionError for a status
/// that is not success (a body that is no JSON object, such as an error page, carries no message
/// of the platform), YouVersionTransportError for a transport failure. Keeps no state
/// between calls; safe to call from several threads.
class YouVersionClient {
public:
    struct Settings {
        /// Absolute address without a trailing slash; https outside loopback tests.
        std::string baseAddress;
        /// The publication's app key, read once per call; empty when it has none.
        std::function<common::String()> appKey;
        std::chrono::milliseconds timeout{10'000};
        /// Pages one catalogue request follows at most.
        int maxPages = 500;
        /// The publication's sentence for a refusal that carries no message of the platform,
        /// read at each failure, "%status" standing for the status in words; the English one
        /// when unset or empty.
        std::function<common::String()> refusal{};
    };

    YouVersionClient(std::shared_ptr<YouVersionHttp> http, Settings settings);

    /// Every page of the languages of country (all languages when empty), sorted by speaking
    /// population when country is not blank, else by each language's own name.
    YVLanguageItems requestLanguagePage(const common::String& country, bool summary) const;
    /// Every page of the Bibles of a language, without the omitted ones, sorted by label.
    YVBibleItems requestBibles(const common::String& languageRange) const;
    /// The HTML of one chapter (an introduction for 0 or less); none for 204 or a body that
    /// is no passage record. Throws YouVersionError for a book id that is not three capitals
    /// or digits, before anything is sent.
    std::optional<YVPassageItem> requestPassage(std::int64_t bibleId, const common::String& bookId,
                                                int chapterNumber) const;

    /// The admin credentials, deciphered by the caller and held only for the call. Never logged.
    struct AdminCredentials {
        common::String appKey;
        common::String developerId;
        common::String clientSecret;
    };

    /// What the network phase of adding a Bible brought: the record the reader chose (its id
    /// kept) and the books of the Bible.
    struct BibleForAdding {
        YVBibleItem bible;
        YVBookItems books;
    };

    /// Highest Bible id added or loaded: one range for both, so an added Bible comes back.
    static constexpr std::int64_t MAX_BIBLE_ID = 999'999;

    /// The admin token of the credentials ("Basic" of key and secret); empty when the answer
    /// at 200 holds none.
    common::String requestAdminAccessToken(const AdminCredentials& admin) const;
    /// Connects userAppKey to the developer account: a fresh token, then the connection.
    void connectApp(const AdminCredentials& admin, const common::String& userAppKey,
                    const common::String& packageName) const;
    /// The Bible's record; none for 204 or an empty answer.
    std::optional<YVBibleItem> requestBible(std::int64_t bibleId) const;
    /// The books of the Bible on every page, after connecting the publication's app key; code 6
    /// when a page does not decode.
    YVBookItems requestBooksForBookCollection(std::int64_t bibleId, const AdminCredentials& admin,
                                              const common::String& packageName) const;
    /// Steps of adding that need the network: the id checked (code 5), the Bible and its books
    /// fetched (code 6 when either is missing).
    BibleForAdding fetchBibleForAdding(const YVBibleItem& bible, const AdminCredentials& admin,
                                       const common::String& packageName) const;

    /// "MAT.5"; "MAT.INTRO" for 0 or less.
    static common::String passageId(const common::String& bookId, int chapterNumber);
    /// Three capitals or digits: the only book ids put into addresses and file names.
    static bool isSafeBookId(const common::String& bookId);
    /// Whether id is on the platform's omitted list (never for 0 or less).
    static bool isOmittedBible(std::int32_t id);
    static std::vector<YVBibleItem> filterOmittedBibles(const std::vector<YVBibleItem>& bibles);

private:
    YouVersionHttpResponse get(const std::string& path, const YouVersionQuery& query, const common::String& appKey) const;
    YouVersionHttpResponse post(const std::string& path, std::vector<std::pair<std::string, std::string>> headers,
                                std::string body) const;
    common::String readAppKey() const;
    /// The failure of a status that is not success (YouVersionError::fromStatus with the
    /// publication's refusal sentence).
    YouVersionError failure(long status, const std::optional<common::String>& message) const;
    /// Every page's records that keep accepts. A page of a record that does not decode counts
    /// as empty, or with whole (a list kept as one, such as a Bible's books) fails the request.
    template <typename Item, typename Fetch, typename Keep>
    std::vector<Item> fetchAllPages(Fetch fetch, Keep keep, bool whole = false) const;

    std::shared_ptr<YouVersionHttp> mHttp;
    Settings mSettings;
};

}  // namespace app
