#pragma once

#include "YVItemCollection.h"
#include "common/text/String.h"

#include <nlohmann/json_fwd.hpp>

namespace app {

/// One verse record of a YouVersion chapter. A null text is an absent field.
struct YVVerseItem {
    common::String id;
    common::String passageId;
    common::String title;

    /// Throws YVDecodeError for a member of the wrong type.
    static YVVerseItem fromJson(const nlohmann::json& object);
};

using YVVerseItems = YVItemCollection<YVVerseItem>;

}  // namespace app
