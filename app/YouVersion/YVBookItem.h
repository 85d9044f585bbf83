#pragma once

#include "YVChapterItem.h"
#include "YVItemCollection.h"
#include "common/text/String.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace app {

/// One book record of a YouVersion Bible. A null text is an absent field.
struct YVBookItem {
    common::String id;
    common::String title;
    common::String fullTitle;
    common::String abbreviation;
    std::optional<YVChapterItems> chapters;
    /// Present when the book has an introduction; never one of chapters.
    std::optional<YVChapterItem> intro;
    common::String canon;
    common::String message;

    /// The chapter records; empty when the record has none.
    YVChapterItems getChapters() const { return chapters.value_or(YVChapterItems()); }
    /// Throws YVDecodeError for a member of the wrong type, in it or in a chapter.
    static YVBookItem fromJson(const nlohmann::json& object);
};

using YVBookItems = YVItemCollection<YVBookItem>;

}  // namespace app
