#pragma once

#include "common/country/CountryList.h"
#include "common/text/String.h"

namespace common {

/// Reads a country-name file of one language: one country a line, its code, a comma and its
/// name (optionally between double quotes and followed by one comma).
class CountryParser {
public:
    CountryParser() = default;

    /// Gives each country of the lines its name in the language, adding countries that the
    /// list does not have yet; the list is not emptied first. Lines without a comma after at
    /// least one character of code are skipped.
    void readFromLines(CountryList& countries, const StringList& lines, const String& language) const;
};

} // namespace common
