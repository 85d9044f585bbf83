/*
 * Reads and compares the variant inside a Value. Text and scalars come back as copies, while
 * bytes, lists and dictionaries come back as pointers to what the value holds, null for another
 * kind.
 */
#include "platform/core/Value.h"

namespace platform {

namespace {
// Matches the exact type and converts nothing: a value holding the integer 5 gives none from
// real().
template <typename T, typename V>
std::optional<T> alternative(const V& value) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    return std::nullopt;
}
}  // namespace

std::optional<common::String> Value::text() const { return alternative<common::String>(mValue); }
std::optional<std::int64_t> Value::integer() const { return alternative<std::int64_t>(mValue); }
std::optional<double> Value::real() const { return alternative<double>(mValue); }
std::optional<bool> Value::boolean() const { return alternative<bool>(mValue); }
std::optional<Date> Value::date() const { return alternative<Date>(mValue); }

const Bytes* Value::data() const { return std::get_if<Bytes>(&mValue); }

const ValueList* Value::list() const {
    const auto* held = std::get_if<std::shared_ptr<const ValueList>>(&mValue);
    return held ? held->get() : nullptr;
}

const ValueDictionary* Value::dictionary() const {
    const auto* held = std::get_if<std::shared_ptr<const ValueDictionary>>(&mValue);
    return held ? held->get() : nullptr;
}

// The kinds are compared first because other.list() is null for another kind. Lists and
// dictionaries are then compared by content; the variant's own comparison would only compare their
// shared pointers.
bool Value::operator==(const Value& other) const {
    if (kind() != other.kind()) return false;
    if (const ValueList* mine = list()) return *mine == *other.list();
    if (const ValueDictionary* mine = dictionary()) return *mine == *other.dictionary();
    return mValue == other.mValue;
}

}  // namespace platform
