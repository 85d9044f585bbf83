#pragma once

#include "YVItemCollection.h"
#include "common/text/String.h"

namespace app {

/// One chapter record of a YouVersion book. A null text is an absent field.
struct YVChapterItem {
    common::String id;
    common::String passageId;
};

using YVChapterItems = YVItemCollection<YVChapterItem>;

}  // namespace app
