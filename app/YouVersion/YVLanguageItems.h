#pragma once

#include "YVItemCollection.h"
#include "YVLanguageItem.h"

namespace app {

/// A list of languages of the platform's catalogue.
class YVLanguageItems : public YVItemCollection<YVLanguageItem> {
public:
    using YVItemCollection::YVItemCollection;

    /// Descending by speaking population (absent as -1), then by id in code order, records
    /// without id last; stable.
    void sortLanguagesBySpeakingPopulation();
    /// Ascending by each language's own name under the current locale, letter case ignored.
    void sortLanguagesByLocalizedName();
    /// The languages whose own name or else English name contains searchText (current locale,
    /// letter case ignored), in order; this list is unchanged.
    YVLanguageItems filtered(const common::String& searchText) const;
};

}  // namespace app
