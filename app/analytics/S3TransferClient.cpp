/*
 * An upload runs as a chain of asynchronous steps: check the configuration, obtain temporary keys,
 * then send the signed PUT. The keys and the identity id are cached in the client, so a later
 * upload can skip one or both identity calls. Failures travel through the callbacks as a text, and
 * an empty text means success. Callbacks that touch members hold a weak reference to mAlive and
 * test it first, because a request can outlive its client. A process-wide registry shares clients
 * by key.
 */
#include "analytics/S3TransferClient.h"

#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/json/JsonWriter.h"
#include "platform/net/HttpClient.h"

#include <glib.h>

#include <chrono>
#include <cstdlib>

namespace app {

namespace {

/// Credentials are renewed this long before they expire.
constexpr double kRenewalMargin = 60;

// The result includes the surrounding quotes, so callers splice it into a JSON body as it is.
std::string jsonQuoted(const std::string& text) {
    common::String out;
    const common::String value = common::String::fromUtf8(text);
    common::JsonWriter::appendQuoted(out, value.view());
    return out.toUtf8();
}

std::shared_ptr<common::JsonObject> parseObject(const std::string& text) {
    common::JsonParser parser;
    return parser.parse(common::String::fromUtf8(text));
}

std::string sha256Hex(const std::string& data) {
    // GLib allocates the digest string, so it is copied and then released with g_free.
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(data.data()),
                                                data.size());
    std::string hex(digest);
    g_free(digest);
    return hex;
}

// Wall-clock seconds since 1970, because the result is compared with the expiration the service
// reports on that scale.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// The service's own error text ("__type" and "message"), short, without the body's other parts.
std::string serviceError(const platform::HttpResult& result) {
    // The HTTP client's own error text wins; status and body are consulted only when it is empty.
    if (!result.error.empty()) return result.error;
    std::string text = "status " + std::to_string(result.status);
    // A body that yields no object adds nothing, leaving for instance "status 500". With a type
    // the text becomes, say, "status 400 NotAuthorizedException". requestCredentials searches the
    // text for such names, so the type has to stay in it.
    if (auto object = parseObject(result.body)) {
        const common::String type = object->getValueAsString(u"__type");
        if (!type.isEmpty()) text.append(" ").append(type.toUtf8());
    }
    return text;
}

}  // namespace

S3TransferClient::S3TransferClient(std::string region, std::string poolId, S3Endpoints endpoints)
    : mRegion(std::move(region)), mPoolId(std::move(poolId)), mEndpoints(std::move(endpoints)) {}

// Being a function-local static, the map is built on first use and does not depend on the
// initialisation order of other files.
std::map<common::String, std::shared_ptr<S3TransferClient>>& S3TransferClient::registry() {
    static std::map<common::String, std::shared_ptr<S3TransferClient>> clients;
    return clients;
}

void S3TransferClient::registerClient(const common::String& key, std::shared_ptr<S3TransferClient> client) {
    registry()[key] = std::move(client);
}

std::shared_ptr<S3TransferClient> S3TransferClient::lookup(const common::String& key) {
    auto found = registry().find(key);
    return found == registry().end() ? nullptr : found->second;
}

// Drops only the registry's references; a client that someone else still holds lives on.
void S3TransferClient::unregisterAll() { registry().clear(); }

std::string S3TransferClient::identityUrl() const {
    if (!mEndpoints.identity.empty()) return mEndpoints.identity;
    return "https://cognito-identity." + mRegion + ".amazonaws.com/";
}

// With a storage override the bucket is the first path segment, otherwise it is part of the host
// name. The override is joined with a slash, so it is expected without one at its end.
std::string S3TransferClient::objectUrl(const std::string& bucket, const std::string& key) const {
    if (!mEndpoints.storage.empty()) return mEndpoints.storage + "/" + bucket + "/" + key;
    return "https://" + bucket + ".s3." + mRegion + ".amazonaws.com/" + key;
}

void S3TransferClient::uploadData(std::string data, std::string bucket, std::string key, std::string contentType,
                                  Progress progress, Completion completion) {
    // Reported before any request is made, so here the completion runs inside this call.
    if (mRegion.empty() || mPoolId.empty() || bucket.empty()) {
        completion("no region, identity pool or bucket");
        return;
    }
    // The callback is copied as it passes through the chain; sharing the bytes keeps those copies
    // from duplicating the whole payload.
    auto bytes = std::make_shared<std::string>(std::move(data));
    std::weak_ptr<bool> alive = mAlive;
    withCredentials([this, alive, bytes, bucket, key, contentType, progress, completion](const std::string& error) {
        // Tested before anything else, since put works on members of this client.
        if (alive.expired()) return;
        if (!error.empty()) {
            completion("credentials: " + error);
            return;
        }
        put(bytes, bucket, key, contentType, progress, completion);
    });
}

// Calls ready at once when the cached keys are still usable. With an expiration of 1000 and the
// margin of 60 they serve until just before 940; from then on new ones are requested. An
// expiration of 0 means unknown, and such keys stay in use until a refused upload clears them.
void S3TransferClient::withCredentials(CredentialsReady ready) {
    if (!mCredentials.accessKeyId.empty() &&
        (mCredentials.expiration == 0 || mCredentials.expiration - kRenewalMargin > nowSeconds())) {
        ready("");
        return;
    }
    // The identity id outlives the keys, so a renewal normally needs only the second identity
    // call.
    if (mIdentityId.empty()) {
        requestIdentityId(std::move(ready));
    } else {
        requestCredentials(std::move(ready));
    }
}

// Passes on either the body with an empty error, or an empty body with an error text. A successful
// reply with an empty body gives two empty strings, which the callers report as a missing answer.
void S3TransferClient::postIdentityCall(const std::string& target, std::string body,
                                        std::function<void(const std::string&, const std::string&)> done) {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = identityUrl();
    request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                       {"X-Amz-Target", "AWSCognitoIdentityService." + target}};
    request.body = std::move(body);
    platform::HttpClient::current().send(std::move(request), [done](const platform::HttpResult& result) {
        if (!result.ok()) {
            done("", serviceError(result));
        } else {
            done(result.body, "");
        }
    });
}

void S3TransferClient::requestIdentityId(CredentialsReady ready) {
    std::weak_ptr<bool> alive = mAlive;
    postIdentityCall("GetId", "{\"IdentityPoolId\":" + jsonQuoted(mPoolId) + "}",
                     [this, alive, ready](const std::string& answer, const std::string& error) {
                         if (alive.expired()) return;
                         auto object = error.empty() ? parseObject(answer) : nullptr;
                         const std::string id = object ? object->getValueAsString(u"IdentityId").toUtf8() : "";
                         // Covers a failed call as well as a reply that lacks the id; the second
                         // has no error text of its own, so one is supplied.
                         if (id.empty()) {
                             ready(error.empty() ? "no identity id in the answer" : error);
                             return;
                         }
                         // Stored before the next step, because requestCredentials builds its body
                         // from this member.
                         mIdentityId = id;
                         requestCredentials(ready);
                     });
}

// Needs mIdentityId to be set. The cached keys are replaced only after the answer has been
// checked, so a failed request leaves the old ones as they were.
void S3TransferClient::requestCredentials(CredentialsReady ready) {
    std::weak_ptr<bool> alive = mAlive;
    postIdentityCall(
        "GetCredentialsForIdentity", "{\"IdentityId\":" + jsonQuoted(mIdentityId) + "}",
        [this, alive, ready](const std::string& answer, const std::string& error) {
            if (alive.expired()) return;
            auto object = error.empty() ? parseObject(answer) : nullptr;
            auto credentials = object ? object->getValueAsObject(u"Credentials") : nullptr;
            if (!credentials || credentials->getValueAsString(u"AccessKeyId").isEmpty() ||
                credentials->getValueAsString(u"SecretKey").isEmpty()) {
                // Only these two errors discard the identity id. After others, such as a lost
                // connection, it is kept and the next upload asks just for keys.
                if (error.find("NotAuthorized") != std::string::npos ||
                    error.find("ResourceNotFound") != std::string::npos)
                    mIdentityId.clear();  // ask for a new identity next time
                ready(error.empty() ? "no credentials in the answer" : error);
                return;
            }
            mCredentials.accessKeyId = credentials->getValueAsString(u"AccessKeyId").toUtf8();
            mCredentials.secretKey = credentials->getValueAsString(u"SecretKey").toUtf8();
            mCredentials.sessionToken = credentials->getValueAsString(u"SessionToken").toUtf8();
            // The reader keeps numbers as their text.
            const std::string expiration = credentials->getValueAsString(u"Expiration").toUtf8();
            // A missing expiration is stored as 0, which withCredentials reads as unknown.
            mCredentials.expiration = expiration.empty() ? 0 : std::strtod(expiration.c_str(), nullptr);
            ready("");
        });
}

// Expects usable keys in mCredentials, so it is reached only through withCredentials. The signing
// itself is left to the HTTP client, which gets the scope and the keys with the request.
void S3TransferClient::put(const std::shared_ptr<std::string>& data, const std::string& bucket,
                           const std::string& key, const std::string& contentType, const Progress& progress,
                           const Completion& completion) {
    platform::HttpRequest request;
    request.method = "PUT";
    request.url = objectUrl(bucket, key);
    request.body = *data;
    // The hash must be that of the exact body sent, as the store checks one against the other.
    request.headers = {{"Content-Type", contentType}, {"x-amz-content-sha256", sha256Hex(*data)}};
    // Temporary keys are accepted only together with their session token.
    if (!mCredentials.sessionToken.empty()) request.headers.emplace_back("x-amz-security-token", mCredentials.sessionToken);
    request.awsSigV4 = "aws:amz:" + mRegion + ":s3";
    request.awsAccessKey = mCredentials.accessKeyId;
    request.awsSecretKey = mCredentials.secretKey;
    if (progress) progress(0);
    std::weak_ptr<bool> alive = mAlive;
    platform::HttpClient::current().send(std::move(request), [this, alive, progress, completion](
                                                                 const platform::HttpResult& result) {
        // The failed upload is not repeated here; clearing the keys makes the next one request new
        // ones. Only this line touches a member, so only it needs the client to be alive.
        if (result.status == 403 && !alive.expired()) mCredentials = {};  // refused keys are not used again
        if (!result.ok()) {
            completion("upload: " + serviceError(result));
            return;
        }
        // Progress has just two values: 0 before the request is sent and 1 after success, ahead of
        // the completion.
        if (progress) progress(1);
        completion("");
    });
}

}  // namespace app
