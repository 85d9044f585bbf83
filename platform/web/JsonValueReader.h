#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace platform {

/// Reads JSON text strictly (the whole text must be one JSON value; trailing commas, comments
/// and single quotes are errors) into property-list values: whole numbers that fit 64 bits
/// become integers, other numbers reals, true and false Booleans. Values has no null kind:
/// a null member of an object or array is left out, and a null top-level value reads as
/// "no value". Nesting deeper than MAX_DEPTH is an error, so no text can exhaust the stack.
class JsonValueReader {
public:
    static constexpr int MAX_DEPTH = 256;

    struct Result {
        /// False when the text is not JSON; error then says where and why.
        bool ok = false;
        /// The value; none for a JSON null or on error.
        std::optional<Value> value;
        std::string error;
    };

    static Result read(const common::String& json);
};

}  // namespace platform
