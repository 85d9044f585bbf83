#pragma once

#include "common/config/AnalyticsProvider.h"
#include "common/config/AnalyticsProviderType.h"
#include "common/lang/ObjectList.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {

/// The analytics providers of an app definition, in file order.
///
/// A type argument may be none: it then stands for the providers without a type, whose
/// generated ids start with "a".
class AnalyticsProviders : public ObjectList<AnalyticsProvider> {
public:
    using Type = std::optional<AnalyticsProviderType>;
    using ObjectList<AnalyticsProvider>::add;

    AnalyticsProviders() = default;

    /// Appends a new provider with the id and no type, and returns it.
    std::shared_ptr<AnalyticsProvider> add(const String& id);
    /// Appends a new provider of the type under the id getNextIdForType gives, and returns it.
    std::shared_ptr<AnalyticsProvider> add(Type type);

    /// The type's prefix followed by the number of its providers plus one; a number whose id
    /// is already taken is passed over, so the id is free in the list.
    String getNextIdForType(Type type) const;
    /// The type's prefix followed by the number of its providers ("fb0" when there is none).
    String getIdForType(Type type) const;
    /// How many providers have exactly that type.
    std::int32_t typeUsedCount(Type type) const;
    bool isTypeUsed(Type type) const { return typeUsedCount(type) > 0; }
    /// The first provider of that type; null when there is none.
    std::shared_ptr<AnalyticsProvider> getFirstByType(Type type) const;
    /// The first provider whose id equals the id exactly; null for a blank id or when none does.
    std::shared_ptr<AnalyticsProvider> getFromId(const String& id) const;
};

} // namespace common
