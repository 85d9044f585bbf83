#pragma once

#include "common/text/String.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace app {

/// A record of the platform did not decode: a member of the wrong JSON type, or a list element
/// that is not what the list holds. Says which key, never the value.
class YVDecodeError : public std::runtime_error {
public:
    explicit YVDecodeError(const std::string& key) : std::runtime_error("wrong JSON type for \"" + key + "\"") {}
};

/// Strict reading of the platform's JSON answers. A missing or null member is absent; any other
/// type than the field's throws YVDecodeError. Keys match exactly.
class YVJson {
public:
    /// Deepest nesting of arrays and objects an answer may have.
    static constexpr int MAX_DEPTH = 64;
    /// Longest answer body read.
    static constexpr std::size_t MAX_BODY = 16u << 20;

    /// The body as a JSON object; none when it is not JSON, not an object, too deep or too long.
    static std::optional<nlohmann::json> parseObject(std::string_view body);

    static common::String text(const nlohmann::json& object, const char* key);
    /// A whole number within 64 bits (2.0 counts; 2.5 and 2^63 do not).
    static std::optional<std::int64_t> integer(const nlohmann::json& object, const char* key);
    static std::optional<std::vector<common::String>> textList(const nlohmann::json& object, const char* key);
    static std::optional<std::map<common::String, common::String>> textMap(const nlohmann::json& object,
                                                                           const char* key);
    /// The member as an object, or none when missing or null; throws for any other type.
    static const nlohmann::json* object(const nlohmann::json& object, const char* key);
    /// The member as an array of objects, or none when missing or null; throws for any other
    /// type and for any element that is not an object.
    static const nlohmann::json* objectList(const nlohmann::json& object, const char* key);

    /// A text as the platform wrote it: UTF-8 to UTF-16.
    static common::String toText(const std::string& utf8);
};

}  // namespace app
