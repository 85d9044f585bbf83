#pragma once

#include "YVBibleItem.h"
#include "YVItemCollection.h"

namespace app {

/// A list of Bibles of the platform's catalogue.
class YVBibleItems : public YVItemCollection<YVBibleItem> {
public:
    using YVItemCollection::YVItemCollection;

    /// Ascending by full label under the current locale, letter case ignored; stable.
    void sortBiblesByLabel();
    /// The Bibles whose primary or else secondary label contains searchText (current locale,
    /// letter case ignored), in order; this list is unchanged.
    YVBibleItems filtered(const common::String& searchText) const;
};

}  // namespace app
