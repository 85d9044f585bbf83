#include "cloudbridge/service/accounts/AccountInfo.h"

#include "cloudbridge/json/JsonDocument.h"

namespace cloudbridge::service {

namespace {

platform::Value infoText(const std::string& value) { return platform::Value(common::String::fromUtf8(value)); }

}  // namespace

std::string AccountInfo::json(const Store::Account& account) {
    const std::string created = std::to_string(account.createdMs);
    platform::ValueDictionary user{{u"localId", infoText(account.uid)},
                                   {u"emailVerified", platform::Value(account.emailVerified)},
                                   {u"disabled", platform::Value(account.disabled)},
                                   {u"createdAt", infoText(created)},
                                   {u"lastLoginAt", infoText(created)},
                                   {u"validSince", infoText(std::to_string(account.createdMs / 1000))}};
    if (!account.displayName.empty()) user.insert_or_assign(u"displayName", infoText(account.displayName));
    if (!account.email.empty()) {
        user.insert_or_assign(u"email", infoText(account.email));
        // "REDACTED" in base64, as the service's own lookups answer: a password is set.
        if (!account.passwordHash.empty()) user.insert_or_assign(u"passwordHash", infoText("UkVEQUNURUQ="));
        platform::ValueDictionary provider{{u"providerId", infoText("password")}, {u"federatedId", infoText(account.email)},
                                           {u"email", infoText(account.email)}, {u"rawId", infoText(account.email)}};
        if (!account.displayName.empty()) provider.insert_or_assign(u"displayName", infoText(account.displayName));
        user.insert_or_assign(u"providerUserInfo", platform::Value(platform::ValueList{platform::Value(provider)}));
    }
    return JsonDocument::write(platform::Value(user));
}

}  // namespace cloudbridge::service
