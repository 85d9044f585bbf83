#pragma once

#include "YVChapterItem.h"
#include "YVItemCollection.h"
#include "common/text/String.h"

#include <optional>

namespace app {

/// One book record of a YouVersion Bible. A null text is an absent field.
struct YVBookItem {
    common::String id;
    common::String title;
    common::String fullTitle;
    common::String abbreviation;
    std::optional<YVChapterItems> chapters;
    /// Present when the book has an introduction.
    std::optional<YVChapterItem> intro;

    /// The chapter records; empty when the record has none.
    YVChapterItems getChapters() const { return chapters.value_or(YVChapterItems()); }
};

using YVBookItems = YVItemCollection<YVBookItem>;

}  // namespace app
