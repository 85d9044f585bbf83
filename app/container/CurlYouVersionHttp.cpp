/*
 * Sends one HTTP request through libcurl and blocks until the answer is complete, too large,
 * cancelled or failed. The address and headers are checked first, then the options are set, and
 * during the transfer two callbacks collect the body and watch the cancel flag through a shared
 * Transfer. Failures of the transfer are thrown as YouVersionTransportError. An HTTP error status
 * such as 404 is not a failure here and comes back in the response, as does a redirect, which is
 * not followed.
 */
#include "container/CurlYouVersionHttp.h"

#include "platform/net/CurlLibrary.h"

#include <functional>
#include <memory>

namespace app {

namespace youversion_curl {

// Lives on the stack of send for the length of one transfer. Both callbacks get its address as
// their user pointer.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled = nullptr;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // The cap is inclusive: with a cap of 100 and 90 bytes held, a piece of 10 is kept and a piece
    // of 11 ends the transfer.
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl calls this regularly even when no data flows, so a stalled transfer can be cancelled
// too. A result other than 0 makes it abort.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancelled->load() ? 1 : 0;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// "http://127.0.0.1:<port>" and then nothing or a path or query: no user part can move the
/// request to another host.
bool isLoopbackHttp(const std::string& url) {
    static const std::string kPrefix = "http://127.0.0.1:";
    if (!startsWith(url, kPrefix.c_str())) return false;
    std::size_t end = url.find_first_of("/?", kPrefix.size());
    std::string port = url.substr(kPrefix.size(), end == std::string::npos ? std::string::npos : end - kPrefix.size());
    return !port.empty() && port.find_first_not_of("0123456789") == std::string::npos;
}

/// A header text with a line break or other control character would let an answer's text
/// (the token) add headers of its own.
bool isPlainHeaderText(const std::string& text) {
    // The unsigned type matters: where char is signed, the bytes of UTF-8 letters would be
    // negative and fail the test against 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 && c != '\t') return false;
        if (c == 0x7F) return false;
    }
    return true;
}

}  // namespace youversion_curl

// The library is kept by address, not copied, so it must outlive this object.
CurlYouVersionHttp::CurlYouVersionHttp(const CurlLibrary& library) : CurlYouVersionHttp(library, Options{}) {}

CurlYouVersionHttp::CurlYouVersionHttp(const CurlLibrary& library, Options options)
    : mLibrary(&library), mOptions(std::move(options)) {}

CurlYouVersionHttp::CurlYouVersionHttp(Options options) : mOptions(std::move(options)) {}

void CurlYouVersionHttp::checkAddress(const std::string& url) const {
    if (youversion_curl::startsWith(url, "https://")) return;
    if (mOptions.allowLoopbackHttp && youversion_curl::isLoopbackHttp(url)) return;
    throw YouVersionTransportError("only https addresses are used");
}

YouVersionHttpResponse CurlYouVersionHttp::send(const YouVersionHttpRequest& request) {
    checkAddress(request.url);
    // The process's library is loaded by the first request, not at start.
    const CurlLibrary& library = mLibrary ? *mLibrary : CurlLibrary::shared();
    if (!library.available()) throw YouVersionTransportError(library.error());
    // Catches a cancel made before the transfer starts; from then on onProgress watches the same
    // flag.
    if (mCancelled) throw YouVersionTransportError("the request was cancelled");
    std::unique_ptr<CURL, std::function<void(CURL*)>> curl(library.easyInit(),
                                                            [&library](CURL* handle) { library.easyCleanup(handle); });
    if (!curl) throw YouVersionTransportError("cannot start a transfer");
    std::unique_ptr<curl_slist, std::function<void(curl_slist*)>> headers(
        nullptr, [&library](curl_slist* list) { library.slistFreeAll(list); });
    for (const auto& [name, value] : request.headers) {
        if (!youversion_curl::isPlainHeaderText(name) || !youversion_curl::isPlainHeaderText(value))
            throw YouVersionTransportError("a request header holds a control character");
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure the append returns null and leaves the old list as it was, still owned by
        // headers and freed by it.
        curl_slist* grown = library.slistAppend(headers.get(), line.c_str());
        if (!grown) throw YouVersionTransportError("cannot build the request headers");
        // Appending usually returns the same head pointer. Ownership is given up first, because
        // reset would otherwise free the very list it is about to hold.
        headers.release();
        headers.reset(grown);
    }
    youversion_curl::Transfer transfer;
    transfer.maxBytes = mOptions.maxBodyBytes;
    transfer.cancelled = &mCancelled;
    CURL* handle = curl.get();
    CURLcode code = CURLE_OK;
    // The first refused option is remembered and the later ones are skipped, so one test after the
    // last call is enough. The value's type is passed on unchanged to a variadic function, which
    // is why numbers are written as long, such as 1L.
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = library.setOption(handle, option, value);
    };
    const char* protocols = mOptions.allowLoopbackHttp ? "https,http" : "https";
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!mOptions.caFile.empty()) set(CURLOPT_CAINFO, mOptions.caFile.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, mOptions.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_WRITEFUNCTION, &youversion_curl::onData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_XFERINFOFUNCTION, &youversion_curl::onProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
    set(CURLOPT_NOPROGRESS, 0L);
    // libcurl does not copy the POST body, so request.body must stay unchanged until the transfer
    // ends. The explicit size lets a body with zero bytes go out whole. Methods other than POST
    // are sent without the body.
    if (request.method == "POST") {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, request.body.c_str());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (code != CURLE_OK)
        throw YouVersionTransportError(std::string("the transfer library refuses a setting: ") +
                                       library.easyStrerror(code));
    code = library.easyPerform(handle);
    // Tested before the result code, because a refused piece would otherwise show only as a
    // general write error.
    if (transfer.tooLarge) throw YouVersionTransportError("the answer is too large");
    if (code != CURLE_OK) throw YouVersionTransportError(library.easyStrerror(code));
    YouVersionHttpResponse response;
    long status = 0;
    if (library.getInfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) response.status = status;
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace app
