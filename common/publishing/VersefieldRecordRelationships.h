#pragma once

#include "common/publishing/VersefieldTextMap.h"

#include <cstdint>

namespace common {

/// The codes, names and countries that the portal links to one language record. Field
/// names are the portal data's keys. Numbered maps hold their entries under the keys
/// "0", "1", ... up to their count minus one.
class VersefieldRecordRelationships {
public:
    String rod;
    String var_code;
    String var_name;
    String iso_query_string;
    String idx;
    String idx_query_string;
    OptionalVersefieldTextMap language_name;
    std::int32_t alternate_language_count = 0;
    OptionalVersefieldTextMap alternate_language_names;
    std::int32_t country_count = 0;
    OptionalVersefieldTextMap countries_names;
    OptionalVersefieldTextMap countries_codes;

    /// Every name that is not blank as "name (key)", joined with ", ".
    String getLanguageNames() const;
    String getAlternateLanguageNames() const { return mapToString(alternate_language_count, alternate_language_names); }
    String getCountriesNames() const { return mapToString(country_count, countries_names); }
    String getCountriesCodes() const { return mapToString(country_count, countries_codes); }

protected:
    /// The entries under "0" to count - 1, in that order, joined with ", ". An index that
    /// the map lacks gives an empty piece, which keeps names and codes position for position.
    static String mapToString(std::int32_t count, const OptionalVersefieldTextMap& map);
};

} // namespace common
