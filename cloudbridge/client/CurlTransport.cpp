#include "cloudbridge/client/CurlTransport.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace cloudbridge {

namespace {

constexpr std::size_t MaxAnswerBytes = 64u << 20;

std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    std::size_t bytes = size * count;
    if (body->size() + bytes > MaxAnswerBytes) return 0;  // aborts the transfer
    body->append(data, bytes);
    return bytes;
}

/// libcurl's progress callback, given the transport's deadline: cuts the exchange once it passed.
int cutAtDeadline(void* ending, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const EndingDeadline*>(ending)->passed() ? 1 : 0;
}

}  // namespace

CurlTransport::CurlTransport(Limits limits) : mLimits(limits) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransport::endBy(std::chrono::steady_clock::time_point deadline) { mEnding.endBy(deadline); }

HttpResponse CurlTransport::send(const HttpRequest& request) {
    HttpResponse response;
    const auto left = mEnding.deadline() - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) {
        response.failure = "not sent: the process is ending";
        return response;
    }
    const std::chrono::milliseconds total =
        left < mLimits.total ? std::chrono::ceil<std::chrono::milliseconds>(left) : mLimits.total;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        response.failure = "transfer handle not made";
        return response;
    }
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(mLimits.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
    // A deadline given while the exchange is on the way cuts it (libcurl asks at least each second).
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &cutAtDeadline);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &mEnding);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "GET") curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    else if (request.method != "DELETE" || !request.body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        response.failure = code == CURLE_ABORTED_BY_CALLBACK ? "cut: the process is ending" : curl_easy_strerror(code);
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

}  // namespace cloudbridge
