#include "cloudbridge/client/IdentityClient.h"

#include "cloudbridge/client/ErrorTable.h"
#include "cloudbridge/json/JsonDocument.h"

#include <charconv>

namespace cloudbridge {

namespace {

std::string member(const platform::ValueDictionary& object, const char16_t* key) {
    auto found = object.find(key);
    if (found == object.end()) return {};
    if (auto text = found->second.text()) return text->toUtf8();
    return {};
}

std::string quoted(std::string_view text) {
    std::string out;
    JsonDocument::appendQuoted(out, text);
    return out;
}

platform::PluginError authError(std::int64_t code, std::string message) {
    return platform::PluginError{common::String::fromUtf8(message), code, platform::AuthErrorDomain};
}

}  // namespace

HttpResponse IdentityClient::post(const std::string& call, const std::string& body, const char* version) {
    auto options = mSession.options();
    auto transport = mSession.transport();
    if (!transport) return HttpResponse{0, {}, "the cloud client is not configured"};
    HttpRequest request{"POST", options.identityBase + "/" + version + "/accounts:" + call + "?key=" + options.apiKey,
                        {{"Content-Type", "application/json"}}, body};
    return transport->send(request);
}

platform::PluginError IdentityClient::readError(const HttpResponse& response) {
    if (response.status == 0) return authError(ErrorTable::NetworkError, "network error: " + response.failure);
    auto document = JsonDocument::read(response.body);
    const platform::ValueDictionary* root = document ? document->dictionary() : nullptr;
    auto error = root ? root->find(u"error") : platform::ValueDictionary::const_iterator{};
    if (!root || error == root->end() || !error->second.dictionary())
        return authError(ErrorTable::InternalError, "unreadable answer, status " + std::to_string(response.status));
    std::string message = member(*error->second.dictionary(), u"message");
    return authError(ErrorTable::authCode(message), message);
}

platform::OptionalError IdentityClient::readDone(const HttpResponse& response) {
    if (response.status != 200) return readError(response);
    // Every answer of the accounts service is a JSON object; any other body (a portal's page,
    // an answer cut off without a length) does not say that the call was done.
    auto document = JsonDocument::read(response.body);
    if (!document || !document->dictionary()) return authError(ErrorTable::InternalError, "unreadable answer");
    return std::nullopt;
}

IdentityClient::Result IdentityClient::readAnswer(const HttpResponse& response, const CloudUser* before) {
    if (response.status != 200) return readError(response);
    auto document = JsonDocument::read(response.body);
    if (!document || !document->dictionary()) return authError(ErrorTable::InternalError, "unreadable answer");
    const auto& root = *document->dictionary();
    CloudUser user = before ? *before : CloudUser{};
    auto take = [&](std::string& field, const char16_t* key) {
        if (root.count(key)) field = member(root, key);
    };
    take(user.uid, u"localId");
    take(user.email, u"email");
    take(user.displayName, u"displayName");
    take(user.idToken, u"idToken");
    take(user.refreshToken, u"refreshToken");
    std::string expiresIn = member(root, u"expiresIn");
    int seconds = 0;
    if (!expiresIn.empty()) {
        std::from_chars(expiresIn.data(), expiresIn.data() + expiresIn.size(), seconds);
        user.expires = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    }
    if (user.uid.empty() || user.idToken.empty()) return authError(ErrorTable::InternalError, "answer without user");
    return user;
}

IdentityClient::Result IdentityClient::signUp(const std::string* email, const std::string* password) {
    std::string body = "{";
    if (email && password) body += "\"email\":" + quoted(*email) + ",\"password\":" + quoted(*password) + ",";
    body += "\"returnSecureToken\":true}";
    return readAnswer(post("signUp", body), nullptr);
}

IdentityClient::Result IdentityClient::signIn(const std::string& email, const std::string& password) {
    return readAnswer(post("signInWithPassword", "{\"email\":" + quoted(email) + ",\"password\":" + quoted(password) +
                                                     ",\"returnSecureToken\":true}"),
                      nullptr);
}

IdentityClient::Result IdentityClient::update(const CloudUser& user, const std::string& field, const std::string& value) {
    // A new session's tokens only where the change ends this one (a password's): a name change
    // keeps the session, and makes no other that its sign-out would leave live.
    const bool endsSession = field == "password";
    return readAnswer(post("update", "{\"idToken\":" + quoted(user.idToken) + "," + quoted(field) + ":" + quoted(value) +
                                         (endsSession ? ",\"returnSecureToken\":true}" : "}")),
                      &user);
}

platform::OptionalError IdentityClient::remove(const CloudUser& user) {
    return readDone(post("delete", "{\"idToken\":" + quoted(user.idToken) + "}"));
}

platform::OptionalError IdentityClient::sendChangeLink(const CloudUser& user, const std::string& newEmail) {
    return readDone(post("sendOobCode", "{\"requestType\":\"VERIFY_AND_CHANGE_EMAIL\",\"idToken\":" + quoted(user.idToken) +
                                            ",\"newEmail\":" + quoted(newEmail) + "}"));
}

platform::OptionalError IdentityClient::sendPasswordReset(const std::string& email) {
    return readDone(post("sendOobCode", "{\"requestType\":\"PASSWORD_RESET\",\"email\":" + quoted(email) + "}"));
}

IdentityClient::Result IdentityClient::fresh(const CloudUser& user, bool force) {
    if (!force && std::chrono::steady_clock::now() + std::chrono::seconds(30) < user.expires) return user;
    auto result = renewed(user);
    if (auto* error = std::get_if<platform::PluginError>(&result)) {
        if (ErrorTable::endsSession(error->code)) mSession.endSession(user, error->code);
        return result;
    }
    mSession.updateUser(std::get<CloudUser>(result));
    return result;
}

IdentityClient::Result IdentityClient::renewed(const CloudUser& user) {
    auto options = mSession.options();
    auto transport = mSession.transport();
    if (!transport) return authError(ErrorTable::NetworkError, "the cloud client is not configured");
    HttpRequest request{"POST", options.tokenBase + "/v1/token?key=" + options.apiKey,
                        {{"Content-Type", "application/json"}},
                        "{\"grant_type\":\"refresh_token\",\"refresh_token\":" + quoted(user.refreshToken) + "}"};
    auto response = transport->send(request);
    if (response.status != 200) return readError(response);
    auto document = JsonDocument::read(response.body);
    if (!document || !document->dictionary()) return authError(ErrorTable::InternalError, "unreadable answer");
    const auto& root = *document->dictionary();
    CloudUser renewed = user;
    renewed.idToken = member(root, u"id_token");
    renewed.refreshToken = member(root, u"refresh_token");
    std::string expiresIn = member(root, u"expires_in");
    int seconds = 0;
    std::from_chars(expiresIn.data(), expiresIn.data() + expiresIn.size(), seconds);
    renewed.expires = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    if (renewed.idToken.empty() || member(root, u"user_id") != user.uid)
        return authError(ErrorTable::InternalError, "refresh answer without token");
    return renewed;
}

platform::OptionalError IdentityClient::revoke(CloudUser& user) {
    // Its ID token names the account whose token goes; a renewal spends the old refresh token
    // and gives the one to revoke.
    const bool current = !user.idToken.empty() && std::chrono::steady_clock::now() + std::chrono::seconds(30) < user.expires;
    if (!current) {
        auto result = renewed(user);
        if (auto* error = std::get_if<platform::PluginError>(&result)) return *error;
        user = std::get<CloudUser>(result);
    }
    platform::OptionalError error = revokeWith(user);
    // An ID token the service no longer takes (its session's generation, its key) says nothing of
    // the refresh token: renewed, the answer does.
    if (current && error && error->domain == platform::AuthErrorDomain && ErrorTable::endsSession(error->code)) {
        auto result = renewed(user);
        if (auto* fault = std::get_if<platform::PluginError>(&result)) return *fault;
        user = std::get<CloudUser>(result);
        error = revokeWith(user);
    }
    return error;
}

platform::OptionalError IdentityClient::revokeWith(const CloudUser& user) {
    return readDone(post("revokeToken",
                         "{\"providerId\":\"password\",\"tokenType\":\"REFRESH_TOKEN\",\"token\":" +
                             quoted(user.refreshToken) + ",\"idToken\":" + quoted(user.idToken) + "}",
                         "v2"));
}

}  // namespace cloudbridge
