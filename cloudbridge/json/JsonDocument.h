#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace cloudbridge {

/// JSON text as the cloud service's answers and requests carry it, read into and written from
/// platform::Value with its kinds kept: a quoted "5" is a text, 5 an integer, 5.5 a real.
/// Strict: any fault (bad escape, trailing text, nesting deeper than MaxDepth, a number out of
/// range) makes the whole text unreadable, with the reason in `error`; reading never throws.
/// A null member or element is left out, as the database stores no nulls, unless the nulls are
/// kept: a null is then read as an empty Data value (the one kind JSON has no form of, which
/// write writes as null), so that a write can tell "remove this" from "nothing here".
class JsonDocument {
public:
    static constexpr int MaxDepth = 64;
    enum class Nulls { Dropped, Kept };

    /// A null document is none when nulls are dropped.
    static std::optional<platform::Value> read(std::string_view utf8, std::string* error = nullptr,
                                               Nulls nulls = Nulls::Dropped);
    /// One line, no blanks between tokens; members in key order; texts escaped for JSON.
    static std::string write(const platform::Value& value);
    /// The text between quotation marks, escaped.
    static void appendQuoted(std::string& out, std::string_view utf8);
};

}  // namespace cloudbridge
