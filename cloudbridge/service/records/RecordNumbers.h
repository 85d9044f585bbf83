#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>

namespace cloudbridge::service {

/// One rule for the records' numbers, in a write and in a query's bound: a number is the double
/// it denotes, so that a number read back, taken as that double, finds its record again. An
/// integer up to 2^53 is that double exactly and stays as written; one past it is kept as the
/// double nearest to it (9007199254740993 as 9007199254740992.0, as one past 64 bits already
/// is). Zero has no sign, as the database's numbers keep none: -0.0 is 0.0.
class RecordNumbers {
public:
    static constexpr std::int64_t ExactIntegers = std::int64_t(1) << 53;

    /// The value with each of its numbers as that double (the value itself when none changes).
    static platform::Value doubles(const platform::Value& value);

private:
    /// The value changed by the rule, or none when the rule leaves it as it is.
    static std::optional<platform::Value> changed(const platform::Value& value);
};

}  // namespace cloudbridge::service
