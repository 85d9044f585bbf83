#pragma once

#include "common/ai/AIProvider.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The AI providers of an app, in the order of the app definition. Several providers may
/// stand for the same service.
class AIProviders : public ObjectList<AIProvider> {
public:
    using ObjectList<AIProvider>::add;
    using ObjectList<AIProvider>::remove;

    /// Appends a new provider for the service, with an id that no provider of the list has.
    std::shared_ptr<AIProvider> add(const std::optional<AIProviderService>& service);
    /// The provider with exactly that id; null when none.
    std::shared_ptr<AIProvider> getFromId(const String& id) const;
    /// A new id for a provider of the service: the service's text (or "provider") followed by
    /// "-" and the lowest number from 1 that gives an id not yet used in the list.
    String generateId(const std::optional<AIProviderService>& service) const;
    /// The first provider of the service (a null service finds one without); null when none.
    std::shared_ptr<AIProvider> getProvider(const std::optional<AIProviderService>& service) const;
    bool hasProvider(const std::optional<AIProviderService>& service) const { return getProvider(service) != nullptr; }
    /// The provider of the service, added when there is none.
    std::shared_ptr<AIProvider> addIfNotAlready(const std::optional<AIProviderService>& service);
    /// Removes the first provider of the service; further ones stay.
    void remove(const std::optional<AIProviderService>& service);
    std::shared_ptr<AIProvider> getFirstProvider() const { return isEmpty() ? nullptr : get(0); }
    bool hasEnabledProvider() const { return getFirstEnabledProvider() != nullptr; }
    /// The first provider whose enabled flag is set; null when none is.
    std::shared_ptr<AIProvider> getFirstEnabledProvider() const {
        for (const auto& provider : *this) {
            if (provider->isEnabled()) return provider;
        }
        return nullptr;
    }
};

} // namespace common
