#include "common/country/CountryList.h"

#include "common/text/StringUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace common {

std::shared_ptr<Country> CountryList::add(const String& code) {
    auto country = std::make_shared<Country>();
    country->setIsoCode(code);
    add(country);
    return country;
}

std::shared_ptr<Country> CountryList::getCountry(const String& code) const {
    for (const auto& country : mItems) {
        if (country->getIsoCode() == code) return country;
    }
    return nullptr;
}

std::shared_ptr<Country> CountryList::getOrAdd(const String& code) {
    auto country = getCountry(code);
    return country ? country : add(code);
}

void CountryList::sort() {
    // Each name's key is worked out once rather than at every comparison.
    std::vector<std::pair<String, Ptr>> keyed;
    keyed.reserve(mItems.size());
    for (const auto& country : mItems) keyed.emplace_back(StringUtils::stripAccents(country->getName()), country);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compareTo(b.first) < 0; });
    for (std::size_t i = 0; i < keyed.size(); ++i) mItems[i] = std::move(keyed[i].second);
}

} // namespace common
