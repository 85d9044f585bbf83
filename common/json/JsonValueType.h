#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of a JSON value. NULL_ stands for null and for every value of no JSON kind.
class JsonValueType : public TextEnum<JsonValueType> {
    KAV_TEXT_ENUM(JsonValueType)
    static constexpr EnumEntry kEntries[] = {
        {"NULL", u"NULL"}, {"ARRAY", u"ARRAY"}, {"OBJECT", u"OBJECT"}, {"STRING", u"STRING"}};
    static const JsonValueType NULL_;
    static const JsonValueType ARRAY;
    static const JsonValueType OBJECT;
    static const JsonValueType STRING;
};
inline constexpr JsonValueType JsonValueType::NULL_{0};
inline constexpr JsonValueType JsonValueType::ARRAY{1};
inline constexpr JsonValueType JsonValueType::OBJECT{2};
inline constexpr JsonValueType JsonValueType::STRING{3};

} // namespace common
