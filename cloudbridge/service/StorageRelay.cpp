#include "cloudbridge/service/StorageRelay.h"

#include "cloudbridge/service/Crypto.h"

#include <curl/curl.h>

#include <memory>

namespace cloudbridge::service {

namespace {

constexpr long ConnectSeconds = 5;
constexpr long TransferSeconds = 30;

std::size_t dropBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

StorageRelay::Outcome StorageRelay::head(const std::string& bucket, const std::string& key) const {
    return send("HEAD", bucket, key, "", nullptr);
}

StorageRelay::Outcome StorageRelay::put(const std::string& bucket, const std::string& key, const std::string& contentType,
                                        const std::string& body) const {
    return send("PUT", bucket, key, contentType, &body);
}

StorageRelay::Outcome StorageRelay::send(const std::string& method, const std::string& bucket, const std::string& key,
                                         const std::string& contentType, const std::string* body) const {
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) return {0, "libcurl did not start"};
    CURL* curl = handle.get();
    const std::string url = mTarget.endpoint + "/" + bucket + "/" + key;
    const std::string sigv4 = "aws:amz:" + mTarget.region + ":s3";
    curl_slist* headers = nullptr;
    const std::string hash = "x-amz-content-sha256: " + Crypto::hex(Crypto::sha256(body ? *body : std::string()));
    headers = curl_slist_append(headers, hash.c_str());
    if (!contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
    // No blank "Expect:" to drop libcurl's "100-continue": libcurl would sign it as a header
    // it then never sends, and the store would refuse the signature.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, &curl_slist_free_all);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TransferSeconds);
    curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, sigv4.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, mTarget.accessKeyId.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, mTarget.secretKey.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &dropBody);
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) return {0, curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return {static_cast<int>(status), ""};
}

}  // namespace cloudbridge::service
