/*
 * Wraps a variant whose first alternative, std::monostate, is the null value. Constructors given a
 * null text or pointer leave that alternative in place, so isObject and isArray do not answer true
 * for them.
 */
#include "common/json/JsonValue.h"

namespace common {

JsonValue::JsonValue(String text) {
    if (!text.isNull()) mValue = std::move(text);
}

JsonValue::JsonValue(std::shared_ptr<JsonObject> object) {
    if (object) mValue = std::move(object);
}

JsonValue::JsonValue(std::shared_ptr<JsonArray> array) {
    if (array) mValue = std::move(array);
}

JsonValueType JsonValue::getType() const noexcept {
    if (isString()) return JsonValueType::STRING;
    if (isObject()) return JsonValueType::OBJECT;
    if (isArray()) return JsonValueType::ARRAY;
    // Stored truth values and numbers end here too, so isNull is true for them.
    return JsonValueType::NULL_;
}

const String& JsonValue::getString() const noexcept {
    // Static because the returned reference must outlive the call.
    static const String kNoText;
    const String* text = std::get_if<String>(&mValue);
    return text ? *text : kNoText;
}

std::shared_ptr<JsonObject> JsonValue::getObject() const {
    const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&mValue);
    return object ? *object : nullptr;
}

std::shared_ptr<JsonArray> JsonValue::getArray() const {
    const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&mValue);
    return array ? *array : nullptr;
}

} // namespace common
