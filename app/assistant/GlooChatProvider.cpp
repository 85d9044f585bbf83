#include "assistant/GlooChatProvider.h"

#include "assistant/ProviderJson.h"
#include "common/lang/Log.h"
#include "platform/net/HttpClient.h"

#include <glib.h>

#include <utility>

namespace app {

using common::String;

const String GlooChatProvider::FEATURE_ROUTING_MODE(u"gloo-routing-mode");
const String GlooChatProvider::FEATURE_MODEL_FAMILY(u"gloo-model-family");
const String GlooChatProvider::FEATURE_TRADITION(u"gloo-tradition");

namespace {

template <typename Enum, std::size_t N>
std::optional<Enum> fromTable(const std::pair<Enum, const char16_t*> (&table)[N], const String& text) {
    if (text.isNull()) return std::nullopt;
    for (const auto& [value, name] : table) {
        if (text == name) return value;
    }
    return std::nullopt;
}

constexpr std::pair<GlooChatProvider::RoutingMethod, const char16_t*> kRouting[] = {
    {GlooChatProvider::RoutingMethod::AutoRouting, u"auto"},
    {GlooChatProvider::RoutingMethod::ModelFamily, u"model-family"},
    {GlooChatProvider::RoutingMethod::ModelChoice, u"model-choice"},
};
constexpr std::pair<GlooChatProvider::ModelFamily, const char16_t*> kFamilies[] = {
    {GlooChatProvider::ModelFamily::OpenAI, u"openai"},
    {GlooChatProvider::ModelFamily::Anthropic, u"anthropic"},
    {GlooChatProvider::ModelFamily::Google, u"google"},
    {GlooChatProvider::ModelFamily::OpenSource, u"open source"},
};
constexpr std::pair<GlooChatProvider::Tradition, const char16_t*> kTraditions[] = {
    {GlooChatProvider::Tradition::GeneralChristian, u"general"},
    {GlooChatProvider::Tradition::Evangelical, u"evangelical"},
    {GlooChatProvider::Tradition::Catholic, u"catholic"},
    {GlooChatProvider::Tradition::Mainline, u"mainline"},
};

} // namespace

std::optional<GlooChatProvider::RoutingMethod> GlooChatProvider::routingFromText(const String& text) {
    return fromTable(kRouting, text);
}
std::optional<GlooChatProvider::ModelFamily> GlooChatProvider::familyFromText(const String& text) {
    return fromTable(kFamilies, text);
}
std::optional<GlooChatProvider::Tradition> GlooChatProvider::traditionFromText(const String& text) {
    return fromTable(kTraditions, text);
}
String GlooChatProvider::textOf(ModelFamily family) { return String(kFamilies[static_cast<int>(family)].second); }
String GlooChatProvider::textOf(Tradition tradition) { return String(kTraditions[static_cast<int>(tradition)].second); }

String GlooChatProvider::getApiKey() const {
    {
        std::lock_guard<std::mutex> lock(mToken->mutex);
        if (!mToken->token.isNull()) return mToken->token;
    }
    return BaseAIChatProvider::getApiKey();
}

std::int64_t GlooChatProvider::tokenExpiresIn() const {
    std::lock_guard<std::mutex> lock(mToken->mutex);
    return mToken->expiresIn.value_or(BaseAIChatProvider::tokenExpiresIn());
}

String GlooChatProvider::getChatUrl() const {
    const String base = baseURL();
    return base.isNull() ? String() : base + u"ai/v2/" + chatExtension();
}

platform::HttpRequest GlooChatProvider::getChatUrlRequest(const String& url, const common::Messages& messages,
                                                          bool streaming) const {
    KAV_LOG_INFO(u"providerURL: " + url);
    platform::HttpRequest request = jsonRequest("POST", url);
    const auto& configured = *getLibraryProvider();
    const auto& features = configured.getFeatures();
    const auto routing = routingFromText(features.getValue(FEATURE_ROUTING_MODE)).value_or(RoutingMethod::AutoRouting);
    const Tradition tradition = traditionFromText(features.getValue(FEATURE_TRADITION)).value_or(Tradition::GeneralChristian);
    const std::int32_t limit = configured.getMaxTokens() > 0 ? configured.getMaxTokens() : kDefaultMaxTokens;
    std::string body = "{\"messages\":" + messagesJson(messages, false) + ",\"max_tokens\":" + std::to_string(limit) +
                       ",\"auto_routing\":" + (routing == RoutingMethod::AutoRouting ? "true" : "false") +
                       ",\"tradition\":" + ProviderJson::quoted(textOf(tradition));
    if (configured.isTemperatureSupported()) {
        body += ",\"temperature\":" + ProviderJson::number(getTemperature());
    }
    if (streaming) body += ",\"stream\":true";
    if (routing == RoutingMethod::ModelChoice) {
        const String model = configured.getModel().isNull() ? String(u"openai") : configured.getModel();
        if (!model.isEmpty()) body += ",\"model\":" + ProviderJson::quoted(model);
    }
    if (routing == RoutingMethod::ModelFamily) {
        const auto family = familyFromText(features.getValue(FEATURE_MODEL_FAMILY)).value_or(ModelFamily::OpenAI);
        body += ",\"model_family\":" + ProviderJson::quoted(textOf(family));
    }
    request.body = body + "}";
    logRequest(u"GlooChatProvider: getChatUrlRequest ", messages);
    return request;
}

String GlooChatProvider::basicCredentials(const String& clientId, const String& clientSecret) {
    const String pair = clientId + u":" + clientSecret;
    std::string latin1;
    for (int i = 0; i < pair.length(); ++i) {
        if (pair[static_cast<std::size_t>(i)] > 0xFF) return String();
        latin1 += static_cast<char>(pair[static_cast<std::size_t>(i)]);
    }
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(latin1.data()), latin1.size());
    const String header = String(u"Basic ") + String::fromUtf8(encoded);
    g_free(encoded);
    return header;
}

std::optional<platform::HttpRequest> GlooChatProvider::createAuthRequestMessage() const {
    const auto& configured = *getLibraryProvider();
    const String base = baseURL();
    if (base.isNull() || !configured.hasClientId() || !configured.hasClientSecret()) return std::nullopt;
    const String url = base + u"oauth2/token";
    if (!platform::HttpClient::refusalFor(url.toUtf8()).empty()) return std::nullopt;
    platform::HttpRequest request;
    request.method = "POST";
    request.url = url.toUtf8();
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    const String basic = basicCredentials(configured.getClientId(), configured.getClientSecret());
    if (!basic.isNull()) request.headers.emplace_back("Authorization", basic.toUtf8());
    request.body = "grant_type=client_credentials&scope=api/access";
    return request;
}

GlooChatProvider::TokenAnswer GlooChatProvider::readTokenAnswer(const std::string& body) {
    if (body.empty()) return {String(), std::nullopt, AIError{String(u"dataNilError"), -100001, String(u"The sign-in service sent no answer.")}};
    const auto parsed = ProviderJson::read(body);
    if (!parsed.ok) return {String(), std::nullopt, AIError{String(u"invalidJSONError"), -1, String::fromUtf8(parsed.error)}};
    const auto* root = ProviderJson::object(parsed.value);
    const auto token = ProviderJson::textMember(root, u"access_token");
    if (!token) return {String(), std::nullopt, AIError{String(u"GlooAiProvider"), -2, String(u"Invalid JSON type")}};
    TokenAnswer answer{*token, std::nullopt, std::nullopt};
    // A quoted number is no lifetime.
    const auto expires = root->find(String(u"expires_in"));
    if (expires != root->end() && expires->second.integer()) answer.expiresIn = *expires->second.integer();
    return answer;
}

void GlooChatProvider::getAuthToken(AuthCompletion completion) {
    if (getLibraryProvider()->getAuthenticationMethod() != common::AuthenticationMethod::OAUTH_CLIENT_CREDENTIALS) {
        completion(std::nullopt);
        return;
    }
    auto request = createAuthRequestMessage();
    if (!request) {
        completion(AIError{String(u"GlooAiProvider"), -1, String(u"Can not create auth request message")});
        return;
    }
    // The answer is judged by its body, whatever its status.
    platform::HttpClient::current().send(std::move(*request), [state = mToken, completion](const platform::HttpResult& result) {
        if (!result.error.empty()) {
            AIError error = AIError::unreachable(String(u"GlooAiProvider"), "sign-in: " + result.error);
            error.code = -3;
            completion(error);
            return;
        }
        auto answer = readTokenAnswer(result.body);
        if (answer.error) {
            completion(answer.error);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->token = answer.token;
            if (answer.expiresIn) state->expiresIn = answer.expiresIn;
        }
        completion(std::nullopt);
    });
}

} // namespace app
