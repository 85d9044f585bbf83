#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// The first entry of the list, from the front, whose text (read by `field`) equals the key
/// ignoring letter case; null when none. A null key finds nothing and an entry whose text is
/// null never matches. The one rule behind the model's lookups by name or id.
template <typename T, typename Field>
std::shared_ptr<T> findFirstIgnoreCase(const ObjectList<T>& list, const String& key, Field field) {
    if (key.isNull()) return nullptr;
    for (const auto& entry : list) {
        const String& text = ((*entry).*field)();
        if (!text.isNull() && text.equalsIgnoreCase(key)) return entry;
    }
    return nullptr;
}

} // namespace common
