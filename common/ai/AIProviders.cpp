#include "common/ai/AIProviders.h"

#include <string>

namespace common {

std::shared_ptr<AIProvider> AIProviders::add(const std::optional<AIProviderService>& service) {
    auto provider = std::make_shared<AIProvider>(service);
    provider->setId(generateId(service));
    ObjectList<AIProvider>::add(provider);
    return provider;
}

std::shared_ptr<AIProvider> AIProviders::getFromId(const String& id) const {
    if (id.isNull()) return nullptr;
    for (const auto& provider : *this) {
        if (provider->getId() == id) return provider;
    }
    return nullptr;
}

std::shared_ptr<AIProvider> AIProviders::getProvider(const std::optional<AIProviderService>& service) const {
    for (const auto& provider : *this) {
        if (provider->getProviderService() == service) return provider;
    }
    return nullptr;
}

std::shared_ptr<AIProvider> AIProviders::addIfNotAlready(const std::optional<AIProviderService>& service) {
    auto found = getProvider(service);
    return found ? found : add(service);
}

void AIProviders::remove(const std::optional<AIProviderService>& service) {
    if (auto found = getProvider(service)) ObjectList<AIProvider>::remove(found.get());
}

String AIProviders::generateId(const std::optional<AIProviderService>& service) const {
    String prefix = service ? service->getText() : String(u"provider");
    for (int number = 1;; ++number) {
        String id = prefix + u"-" + String::fromUtf8(std::to_string(number));
        if (!getFromId(id)) return id;
    }
}

} // namespace common
