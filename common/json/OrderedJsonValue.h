#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>

namespace common {

class OrderedJsonArray;
class OrderedJsonObject;
class OrderedJsonSource;

/// One value of an ordered JSON document: absent, a text, a 32-bit integer, a truth value, an
/// array or an object (arrays and objects shared, not copied), a value already written as JSON
/// text by its maker (for long lists that are only ever written out), or a source that writes
/// its JSON into the document itself (for the longest of those).
class OrderedJsonValue {
public:
    /// JSON text written out as it is; the maker answers for it being one well-formed value.
    struct Written {
        String json;
    };

    OrderedJsonValue() noexcept = default;
    /// A null text gives the absent value.
    OrderedJsonValue(String text);
    OrderedJsonValue(const char16_t* text) : OrderedJsonValue(String(text)) {}
    OrderedJsonValue(std::int32_t number) noexcept : mValue(number) {}
    OrderedJsonValue(bool value) noexcept : mValue(value) {}
    /// A null pointer gives the absent value.
    OrderedJsonValue(std::shared_ptr<OrderedJsonArray> array);
    OrderedJsonValue(std::shared_ptr<OrderedJsonObject> object);
    OrderedJsonValue(Written written) : mValue(std::move(written)) {}
    /// A null source gives the absent value.
    OrderedJsonValue(std::shared_ptr<const OrderedJsonSource> source);

    bool isAbsent() const noexcept { return std::holds_alternative<std::monostate>(mValue); }
    const String* getString() const noexcept { return std::get_if<String>(&mValue); }
    const std::int32_t* getInteger() const noexcept { return std::get_if<std::int32_t>(&mValue); }
    const bool* getBoolean() const noexcept { return std::get_if<bool>(&mValue); }
    std::shared_ptr<OrderedJsonArray> getArray() const;
    std::shared_ptr<OrderedJsonObject> getObject() const;
    /// The written JSON text of a value made from one, else null.
    const String* getWritten() const noexcept {
        const Written* written = std::get_if<Written>(&mValue);
        return written ? &written->json : nullptr;
    }

    /// The value as JSON text; "null" for the absent value.
    void appendTo(String& out) const;
    /// About the length of the written JSON (texts without their escapes), to reserve room.
    std::size_t lengthHint() const;

private:
    std::variant<std::monostate, String, std::int32_t, bool, std::shared_ptr<OrderedJsonArray>,
                 std::shared_ptr<OrderedJsonObject>, Written, std::shared_ptr<const OrderedJsonSource>>
        mValue;
};

} // namespace common
