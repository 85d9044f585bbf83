#pragma once

#include "common/text/String.h"

#include <any>
#include <memory>
#include <unordered_map>

namespace common {

/// One record of the online database: its key and its fields by name. The item keeps the map
/// it was given, not a copy.
class DatabaseItem {
public:
    using Values = std::unordered_map<String, std::any>;

    DatabaseItem(const String& key, std::shared_ptr<Values> values) : mKey(key), mValues(std::move(values)) {}

    const String& getKey() const noexcept { return mKey; }
    const std::shared_ptr<Values>& getValues() const noexcept { return mValues; }

private:
    String mKey;
    std::shared_ptr<Values> mValues;
};

} // namespace common
