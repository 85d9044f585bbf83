#pragma once

#include "common/json/JsonValueType.h"
#include "common/text/String.h"

#include <cstddef>
#include <memory>
#include <variant>

namespace common {

class JsonArray;
class JsonObject;

/// One value of a JSON object or array: null, a text, an object or an array. Objects and
/// arrays are shared, not copied. Truth values and numbers may be stored as such by callers
/// that build a member map themselves; they are of no JSON kind and are written as null.
class JsonValue {
public:
    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept {}
    /// A null text gives the null value.
    JsonValue(String text);
    JsonValue(const char16_t* text) : JsonValue(String(text)) {}
    /// A null pointer gives the null value.
    JsonValue(std::shared_ptr<JsonObject> object);
    JsonValue(std::shared_ptr<JsonArray> array);
    explicit JsonValue(bool value) noexcept : mValue(value) {}
    explicit JsonValue(long long value) noexcept : mValue(value) {}
    explicit JsonValue(double value) noexcept : mValue(value) {}

    JsonValueType getType() const noexcept;
    bool isNull() const noexcept { return getType() == JsonValueType::NULL_; }
    bool isString() const noexcept { return std::holds_alternative<String>(mValue); }
    bool isObject() const noexcept { return std::holds_alternative<std::shared_ptr<JsonObject>>(mValue); }
    bool isArray() const noexcept { return std::holds_alternative<std::shared_ptr<JsonArray>>(mValue); }
    /// True for a truth value stored as such (never for a text such as "true").
    bool isBoolean() const noexcept { return std::holds_alternative<bool>(mValue); }
    /// The truth value; false for a value of any other kind.
    bool getBoolean() const noexcept { return isBoolean() && std::get<bool>(mValue); }

    /// The text; a null text for a value of any other kind.
    const String& getString() const noexcept;
    /// The object itself; null for a value of any other kind.
    std::shared_ptr<JsonObject> getObject() const;
    /// The array itself; null for a value of any other kind.
    std::shared_ptr<JsonArray> getArray() const;

private:
    std::variant<std::monostate, String, std::shared_ptr<JsonObject>, std::shared_ptr<JsonArray>, bool, long long,
                 double>
        mValue;
};

} // namespace common
