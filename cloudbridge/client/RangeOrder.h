#pragma once

#include "platform/core/Value.h"

#include <vector>

namespace cloudbridge {

/// The records of a ranged read, made from the database's answer (an object of children by
/// key, in no order): only children whose field lies strictly between the two text bounds, in
/// the order of that field's value and then of the key; each record is "id" = its key plus the
/// child's own members (a member named "id" replaces the key). A child that is not an object
/// has no members to compare and is left out.
class RangeOrder {
public:
    static std::vector<platform::ValueDictionary> records(const platform::Value& answer, const common::String& field,
                                                          const common::String& start, const common::String& end);
};

}  // namespace cloudbridge
