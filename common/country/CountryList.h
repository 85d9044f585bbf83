#pragma once

#include "common/country/Country.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// Countries by code, in the order added. getOrAdd keeps codes unique.
class CountryList : public ObjectList<Country> {
public:
    using ObjectList<Country>::add;

    CountryList() = default;

    /// Appends a new country with the code and returns it.
    std::shared_ptr<Country> add(const String& code);
    /// The first country whose code equals the code exactly (letter case counts); null when none.
    std::shared_ptr<Country> getCountry(const String& code) const;
    /// The country of the code, added when there is none yet.
    std::shared_ptr<Country> getOrAdd(const String& code);
    bool hasCountryCode(const String& code) const { return getCountry(code) != nullptr; }

    /// Sorts by name with accents removed, code unit by code unit (upper case before lower
    /// case). Stable.
    void sort();
};

} // namespace common
