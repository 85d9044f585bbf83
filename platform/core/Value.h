#pragma once

#include "common/text/String.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

class Value;
using ValueList = std::vector<Value>;
using ValueDictionary = std::map<common::String, Value>;
/// A point in time, in milliseconds since 1970-01-01 UTC.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;
using Bytes = std::vector<std::uint8_t>;

/// One property-list value: what the user-defaults store keeps under a key and what a
/// notification carries. The kind is kept with the value, because callers tell kinds apart
/// ("an object of another kind counts as absent"): a text "5" is not the integer 5.
class Value {
public:
    enum class Kind { Text, Integer, Real, Boolean, DateTime, Data, List, Dictionary };

    Value(common::String text) : mValue(std::move(text)) {}
    Value(const char16_t* text) : mValue(common::String(text)) {}
    Value(std::int64_t number) : mValue(number) {}
    Value(int number) : mValue(static_cast<std::int64_t>(number)) {}
    Value(double number) : mValue(number) {}
    Value(bool flag) : mValue(flag) {}
    Value(Date date) : mValue(date) {}
    Value(Bytes data) : mValue(std::move(data)) {}
    Value(ValueList list) : mValue(std::make_shared<ValueList>(std::move(list))) {}
    Value(ValueDictionary dictionary) : mValue(std::make_shared<ValueDictionary>(std::move(dictionary))) {}

    Kind kind() const noexcept { return static_cast<Kind>(mValue.index()); }

    /// Each accessor answers only for its own kind; any other kind gives none.
    std::optional<common::String> text() const;
    std::optional<std::int64_t> integer() const;
    std::optional<double> real() const;
    std::optional<bool> boolean() const;
    std::optional<Date> date() const;
    const Bytes* data() const;
    const ValueList* list() const;
    const ValueDictionary* dictionary() const;

    bool operator==(const Value& other) const;

private:
    std::variant<common::String, std::int64_t, double, bool, Date, Bytes, std::shared_ptr<const ValueList>,
                 std::shared_ptr<const ValueDictionary>>
        mValue;
};

}  // namespace platform
