/*
 * Asks a web service for the address of a chapter's audio and turns the reply into either an
 * address or an error text. getAudioPath builds the request with makeUrl, sends it through restGet
 * and passes the body of a 200 answer to readAnswer. webAddressParts is the shared gate: the
 * request address, a configured base and the address in the answer all go through it. usableBase
 * gives empty text for a base it refuses, which makeUrl replaces by the built-in one. Nothing is
 * kept between calls.
 */
#include "Downloads/DBTWrapper.h"

#include "Downloads/DownloadNames.h"
#include "common/lang/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace app {

namespace {

// The 32nd open bracket still passes and the 33rd is refused.
constexpr int kMaxDepth = 32;

/// Whether the brackets of the text, outside its strings, nest deeper than the cap.
bool nestsTooDeep(std::string_view body) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and expose its brackets to the count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

/// What libcurl's URL parser reads of an address: its scheme, host and user info.
struct AddressParts {
    std::string scheme;
    std::string host;
    bool hasUser = false;
};

std::string curlUrlPart(const platform::CurlLibrary& library, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part the address lacks and a failed query both give empty text, so callers test for
    // emptiness alone.
    if (library.urlGet(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::string();
    std::string value(text);
    // libcurl allocated the text, so it goes back through libcurl's own free once copied.
    library.free(text);
    return value;
}

/// The parts of an http or https address that libcurl's URL parser takes whole (a valid host,
/// no control character, space or backslash anywhere); none for any other text, and when
/// libcurl cannot be loaded.
std::optional<AddressParts> webAddressParts(const std::string& text) {
    if (text.rfind("https://", 0) != 0 && text.rfind("http://", 0) != 0) return std::nullopt;
    // The parser would skip a third slash and take the path for the host.
    const auto authority = text.find("://") + 3;
    if (authority >= text.size() || text[authority] == '/') return std::nullopt;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '\\') return std::nullopt;
    }
    const platform::CurlLibrary& library = platform::CurlLibrary::shared();
    if (!library.available()) return std::nullopt;
    // The deleter holds the library by reference, which works because the shared library object
    // outlives this local handle. A null handle is not passed to it.
    std::unique_ptr<CURLU, std::function<void(CURLU*)>> url(library.urlInit(),
                                                             [&library](CURLU* handle) { library.urlCleanup(handle); });
    if (!url || library.urlSet(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    AddressParts parts{curlUrlPart(library, url.get(), CURLUPART_SCHEME), curlUrlPart(library, url.get(), CURLUPART_HOST),
                       !curlUrlPart(library, url.get(), CURLUPART_USER).empty()};
    if ((parts.scheme != "https" && parts.scheme != "http") || parts.host.empty()) return std::nullopt;
    return parts;
}

bool isWebAddress(const std::string& text) { return webAddressParts(text).has_value(); }

// What onData gathers during one transfer. tooLarge tells restGet that the transfer was stopped
// here and not by the network.
struct Body {
    std::string text;
    bool tooLarge = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t length = size * count;
    // Checked before appending, so the text never grows past the cap; an answer of exactly
    // kMaxAnswer bytes is still taken.
    if (body->text.size() + length > DBTWrapper::kMaxAnswer) {
        body->tooLarge = true;
        // Any count other than the length received makes libcurl end the transfer with a write
        // error.
        return 0;
    }
    body->text.append(data, length);
    return length;
}

}  // namespace

common::String DBTWrapper::makeUrl(const common::String& base, bool streaming, const common::String& filesetId,
                                   const common::String& bookId, int chapter) {
    std::string address = base.isNull() || base.isEmpty() ? common::String(BASE_DBT_URL).toUtf8() : base.toUtf8();
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Streaming and downloading differ in this part only. Fileset "AB", book "GEN" and chapter 3
    // end in "/api/download/AB/GEN/3" when not streaming.
    address += streaming ? "/api/bibles/filesets/" : "/api/download/";
    address += downloadnames::encodePathSegment(filesetId) + "/" + downloadnames::encodePathSegment(bookId) + "/" +
               std::to_string(chapter);
    return common::String::fromUtf8(address);
}

std::string DBTWrapper::loggable(const std::string& url) {
    // The query and fragment go first, so a slash or "@" inside them cannot mislead the searches
    // below.
    std::string text = url.substr(0, url.find_first_of("?#"));
    const auto scheme = text.find("://");
    if (scheme == std::string::npos) return text;
    const auto hostStart = scheme + 3;
    const auto pathStart = text.find('/', hostStart);
    const auto at = text.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at != std::string::npos && at >= hostStart) text.erase(hostStart, at + 1 - hostStart);
    return text;
}

common::String DBTWrapper::usableBase(const common::String& address) {
    if (address.isNull() || address.isEmpty()) return u"";
    const std::string text = address.toUtf8();
    const auto parts = webAddressParts(text);
    if (!parts || !platform::HttpClient::refusalFor(text).empty()) return u"";
    // The host needs a dot, so a bare machine name is refused. An "@" is refused anywhere in the
    // text, even in the path.
    if (parts->host.find('.') == std::string::npos || parts->hasUser || text.find('@') != std::string::npos) return u"";
    return address;
}

DBTWrapper::Answer DBTWrapper::restGet(const common::String& url, const common::String& key) {
    return restGet(platform::CurlLibrary::shared(), url, key);
}

DBTWrapper::Answer DBTWrapper::restGet(const platform::CurlLibrary& library, const common::String& url,
                                       const common::String& key) {
    Answer answer;
    // A null address becomes empty text, which isWebAddress refuses, so no request is sent.
    const std::string address = url.isNull() ? std::string() : url.toUtf8();
    // The key goes only where nobody can read it on the way.
    if (!isWebAddress(address) || !platform::HttpClient::refusalFor(address).empty()) return answer;
    if (!library.available()) {
        KAV_LOG_WARNING("DBTWrapper:restGet URLSession error: " + library.error());
        return answer;
    }
    std::unique_ptr<CURL, std::function<void(CURL*)>> curl(library.easyInit(),
                                                            [&library](CURL* handle) { library.easyCleanup(handle); });
    if (!curl) return answer;
    Body body;
    curl_slist* headers = nullptr;
    headers = library.slistAppend(headers, "Accept: application/json");
    headers = library.slistAppend(headers, "v: 4");
    const std::string keyLine = "key: " + (key.isNull() ? std::string() : key.toUtf8());
    // A line break in the key would start another header line, so such a key is left out and the
    // request goes without it.
    if (keyLine.find_first_of("\r\n") == std::string::npos) headers = library.slistAppend(headers, keyLine.c_str());
    CURL* handle = curl.get();
    const bool secure = address.rfind("https://", 0) == 0;
    library.setOption(handle, CURLOPT_URL, address.c_str());
    // Limits libcurl to the scheme of the address itself, so an https request cannot go out as
    // plain http.
    library.setOption(handle, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
    // libcurl would repeat custom headers, the key among them, to the redirect's target. A
    // redirect therefore comes back as its own 3xx status, which getAudioPath reports as an error.
    library.setOption(handle, CURLOPT_FOLLOWLOCATION, 0L);
    library.setOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    library.setOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which is needed when other threads are
    // running.
    library.setOption(handle, CURLOPT_NOSIGNAL, 1L);
    library.setOption(handle, CURLOPT_TIMEOUT, static_cast<long>(kTimeLimit.count()));
    library.setOption(handle, CURLOPT_CONNECTTIMEOUT, 10L);
    // libcurl keeps only the pointer to the list, so the list may be freed only after the
    // transfer.
    library.setOption(handle, CURLOPT_HTTPHEADER, headers);
    library.setOption(handle, CURLOPT_WRITEFUNCTION, &onData);
    library.setOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(&body));
    const CURLcode code = library.easyPerform(handle);
    library.slistFreeAll(headers);
    long status = 0;
    library.getInfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // An oversized error page still counts as an answer, since only its status is used: a 403 with
    // a huge body is reported as 403. An oversized 200 is a failure, because its body is needed.
    if (code != CURLE_OK && !(body.tooLarge && status != 200)) {
        KAV_LOG_WARNING(std::string("DBTWrapper:restGet URLSession error: ") +
                        (body.tooLarge ? "the answer is too large" : library.easyStrerror(code)));
        return answer;
    }
    // A transfer that ended without a response code gives -1, so 0 is not stored here as a status.
    answer.status = status > 0 ? status : -1;
    if (status == 200) answer.body = std::move(body.text);
    return answer;
}

// Ends in one of three ways: an address, an error text, or neither when the body has no usable
// form. Callers have to allow for the third.
DBTWrapper::Lookup DBTWrapper::readAnswer(std::string_view body) {
    Lookup lookup;
    const auto first = body.find_first_not_of(" \t\r\n");
    // Only an object can hold the answer, and the nesting is measured before the parser builds
    // anything from the text.
    if (first == std::string_view::npos || body[first] != '{' || nestsTooDeep(body)) return lookup;
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        KAV_LOG_WARNING("DBTWrapper:restGet exception caught: the answer is not one JSON object");
        return lookup;
    }
    const auto data = root.find("data");
    if (data != root.end() && data->is_array()) {
        // A "data" array settles the result even when it is empty or its first entry is unusable:
        // "error" is then not looked at. Entries after the first are ignored.
        if (data->empty() || !(*data)[0].is_object()) return lookup;
        const auto path = (*data)[0].find("path");
        if (path == (*data)[0].end() || !path->is_string()) return lookup;
        const std::string address = path->get<std::string>();
        if (!isWebAddress(address)) return lookup;
        KAV_LOG_INFO("URL: " + loggable(address));
        lookup.url = common::String::fromUtf8(address);
        return lookup;
    }
    const auto error = root.find("error");
    if (error != root.end() && error->is_object()) {
        const auto message = error->find("message");
        lookup.error = message != error->end() && message->is_string()
                           ? common::String::fromUtf8(message->get<std::string>())
                           : common::String(u"Download error");
        // An empty message would look the same as no error, so it gets the general text too.
        if (lookup.error.isEmpty()) lookup.error = u"Download error";
    }
    return lookup;
}

DBTWrapper::Lookup DBTWrapper::getAudioPath(const common::String& key, const common::String& base,
                                            const common::String& filesetId, const common::String& bookId,
                                            int chapter, bool streaming) {
    const Answer answer = restGet(makeUrl(base, streaming, filesetId, bookId, chapter), key);
    const common::String named = filesetId + u":" + bookId + u" " + common::String::number(chapter);
    // restGet fills the body for status 200 only, so other answers are judged by their status
    // alone.
    if (answer.status == 200) return readAnswer(answer.body);
    Lookup lookup;
    // Fileset "AB", book "GEN" and chapter 3 are named "AB:GEN 3". Any status but 200 and 403 gets
    // the second text, as does a request that was refused or failed.
    lookup.error = answer.status == 403 ? u"Permission denied for " + named + u" from Bible Brain"
                                        : u"Error retrieving url for " + named + u" from Bible Brain";
    return lookup;
}

}  // namespace app
