/*
 * Creates analytics providers with generated ids and searches the list by type or id. An id is a
 * prefix plus a number based on how many providers share the type, then checked against the whole
 * list. Searches run in list order, so the first match wins.
 */
#include "common/config/AnalyticsProviders.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

String prefixOf(const AnalyticsProviders::Type& type) { return type ? type->getPrefix() : String(u"a"); }

} // namespace

std::shared_ptr<AnalyticsProvider> AnalyticsProviders::add(const String& id) {
    auto provider = std::make_shared<AnalyticsProvider>(id);
    add(provider);
    return provider;
}

std::shared_ptr<AnalyticsProvider> AnalyticsProviders::add(Type type) {
    // The id is worked out before the provider joins the list, so the count does not yet include
    // it: the first Firebase provider becomes "fb1".
    auto provider = std::make_shared<AnalyticsProvider>(getNextIdForType(type));
    provider->setType(type);
    add(provider);
    return provider;
}

String AnalyticsProviders::getNextIdForType(Type type) const {
    const String prefix = prefixOf(type);
    // Ids given by the file, or the removal of a generated one, can leave the next number
    // taken; generated ids must stay unique for getFromId to find the right provider.
    long long number = static_cast<long long>(typeUsedCount(type)) + 1;
    // With "fb1" removed and "fb2" left, the count is 1, so "fb2" is tried first, found taken, and
    // "fb3" is returned.
    String id = prefix + String::number(number);
    while (getFromId(id)) id = prefix + String::number(++number);
    return id;
}

// Uses the count alone and does not look in the list, so the id need not belong to a provider.
String AnalyticsProviders::getIdForType(Type type) const {
    return prefixOf(type) + String::number(typeUsedCount(type));
}

std::int32_t AnalyticsProviders::typeUsedCount(Type type) const {
    std::int32_t count = 0;
    for (const auto& provider : mItems) {
        // Compares optionals: none equals only none, so untyped providers are counted apart from
        // typed ones.
        if (provider->getType() == type) ++count;
    }
    return count;
}

std::shared_ptr<AnalyticsProvider> AnalyticsProviders::getFirstByType(Type type) const {
    for (const auto& provider : mItems) {
        if (provider->getType() == type) return provider;
    }
    return nullptr;
}

std::shared_ptr<AnalyticsProvider> AnalyticsProviders::getFromId(const String& id) const {
    // A provider may itself have a blank id, but it cannot be found by it.
    if (StringUtils::isBlank(id)) return nullptr;
    for (const auto& provider : mItems) {
        if (provider->getId() == id) return provider;
    }
    return nullptr;
}

} // namespace common
