/*
 * Signs in to the store, keeps the session for later puts and sends each object in a single
 * request. putNew() drives it: session() gives the kept session or signs in for one, send() puts
 * the object, and a 401 from that put brings one new sign-in and one last try. Each request has
 * its own libcurl handle, so the kept session, guarded by mMutex, is the only state that threads
 * change in common. Failures come back as an Outcome, not as an exception.
 */
#include "cloudbridge/service/storage/StorageRelay.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace cloudbridge::service {

namespace {

using Handle = std::unique_ptr<CURL, void (*)(CURL*)>;
using Headers = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

// Claims to have taken every byte, since libcurl ends a transfer whose callback returns less; with
// no callback it would write the body to standard output.
std::size_t dropBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

/// Keeps the answer's "X-Auth-Token" and "X-Storage-Url".
std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* session) {
    const std::string line(data, size * count);
    const std::size_t colon = line.find(':');
    // The status line, such as "HTTP/1.1 200 OK", and the blank line that ends the headers come
    // here too and have no colon.
    if (colon == std::string::npos) return size * count;
    std::string name = line.substr(0, colon);
    // Header names are the same in any case, so they are compared in lower case: 'X' (88) becomes
    // 'x' (120).
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
    auto* kept = static_cast<std::pair<std::string, std::string>*>(session);
    if (name == "x-auth-token") kept->first = value;
    if (name == "x-storage-url") kept->second = value;
    return size * count;
}

Handle handle() { return Handle(curl_easy_init(), &curl_easy_cleanup); }

/// libcurl's progress callback, while a request runs and as it waits (about once a second at least).
int cutNow(void* cut, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A value other than 0 makes libcurl abort the request, which performed() then reports as
    // status 0.
    return (*static_cast<const StorageRelay::Cut*>(cut))() ? 1 : 0;
}

// Sets what the sign-in and the put share. libcurl copies the address but keeps only pointers to
// `headers` and `cut`, so both must outlive the request.
void common(CURL* curl, const std::string& url, curl_slist* headers, const StorageRelay::Cut& cut) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would not be sound with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(StorageRelay::ConnectLimit.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(StorageRelay::TransferLimit.count()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &dropBody);
    // libcurl calls the progress function only while NOPROGRESS is 0; without this line a cut
    // would go unnoticed during a request.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &cutNow);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cut);
}

StorageRelay::Outcome performed(CURL* curl) {
    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) return {0, curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error is still a completed request for libcurl, so the status tells it: 404 gives
    // "it answered 404". Redirects are not followed and count as failures here.
    return {static_cast<int>(status), status >= 300 ? "it answered " + std::to_string(status) : ""};
}

}  // namespace

StorageRelay::Outcome StorageRelay::session(Session& session, Token token, const Cut& cut) const {
    {
        // Held only to copy the kept session, never during a request, so one slow sign-in does not
        // stall other puts. Two threads may thus sign in at once; each uses its own session and
        // the later one is kept.
        std::lock_guard lock(mMutex);
        if (token == Token::Kept && !mSession.token.empty()) {
            session = mSession;
            return {200, ""};
        }
    }
    Handle curl = handle();
    if (!curl) return {0, "libcurl did not start"};
    curl_slist* list = curl_slist_append(nullptr, ("X-Auth-User: " + mTarget.user).c_str());
    list = curl_slist_append(list, ("X-Auth-Key: " + mTarget.key).c_str());
    Headers headers(list, &curl_slist_free_all);
    std::pair<std::string, std::string> kept;
    common(curl.get(), mTarget.endpoint + "/auth/v1.0", list, cut);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &takeHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &kept);
    Outcome outcome = performed(curl.get());
    // The store refusing the service's own keys is a refusal of the request, as the store's
    // S3 interface would answer it.
    if (outcome.status == 401) return {403, "the store refused the keys"};
    if (outcome.status < 200 || outcome.status >= 300) return outcome;
    // send() needs both the token and the address, so a success that lacks either is not kept.
    if (kept.first.empty() || kept.second.empty()) return {502, "the store gave no token"};
    session = Session{kept.first, kept.second};
    std::lock_guard lock(mMutex);
    mSession = session;
    return {200, ""};
}

StorageRelay::Outcome StorageRelay::send(const Session& session, const std::string& bucket, const std::string& key,
                                         const std::string& contentType, const std::string& body,
                                         const Cut& cut) const {
    Handle curl = handle();
    if (!curl) return {0, "libcurl did not start"};
    curl_slist* list = curl_slist_append(nullptr, ("X-Auth-Token: " + session.token).c_str());
    list = curl_slist_append(list, "If-None-Match: *");
    list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
    Headers headers(list, &curl_slist_free_all);
    common(curl.get(), session.storageUrl + "/" + bucket + "/" + key, list, cut);
    // POSTFIELDS alone would make this a POST; this changes only the method's name, and the body
    // is sent from memory as before.
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "PUT");
    // libcurl does not copy the body, which must stay unchanged until the request ends. The size
    // set next lets it hold null bytes.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    return performed(curl.get());
}

StorageRelay::Outcome StorageRelay::putNew(const std::string& bucket, const std::string& key,
                                           const std::string& contentType, const std::string& body,
                                           const Cut& cut) const {
    // A request that the cut ended says so, not libcurl's "callback aborted".
    const auto told = [&cut](Outcome outcome) {
        // Only status 0 is reworded: an object that the store took just as the stop came is still
        // reported as stored.
        return outcome.status == 0 && cut() ? Outcome{0, "the service is stopping"} : outcome;
    };
    if (cut()) return told({});
    Session current;
    Outcome signedIn = session(current, Token::Kept, cut);
    if (signedIn.status != 200) return told(signedIn);
    Outcome stored = send(current, bucket, key, contentType, body, cut);
    if (stored.status != 401) return told(stored);
    // The token has expired: one more try under a new one.
    signedIn = session(current, Token::Renewed, cut);
    if (signedIn.status != 200) return told(signedIn);
    // A second 401 is returned as it is, which bounds the put at two sign-ins and two sends.
    return told(send(current, bucket, key, contentType, body, cut));
}

}  // namespace cloudbridge::service
