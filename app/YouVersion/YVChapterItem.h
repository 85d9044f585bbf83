#pragma once

#include "YVItemCollection.h"
#include "YVVerseItem.h"
#include "common/text/String.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace app {

/// One chapter record of a YouVersion book, or a book's introduction. A null text is an
/// absent field.
struct YVChapterItem {
    common::String id;
    common::String passageId;
    common::String title;
    std::optional<YVVerseItems> verses;

    /// The verse records; empty when the record has none.
    YVVerseItems getVerses() const { return verses.value_or(YVVerseItems()); }
    /// Throws YVDecodeError for a member of the wrong type, in it or in a verse.
    static YVChapterItem fromJson(const nlohmann::json& object);
};

using YVChapterItems = YVItemCollection<YVChapterItem>;

}  // namespace app
