#pragma once

#include "common/text/String.h"

namespace common {

/// The language that the portal links to a country entry. Field names are the portal
/// data's keys; here alternate_language_names is one text, not a map.
class VersefieldCountryRelationships {
public:
    String iso;
    String rod;
    String var;
    String idx;
    String English_language_name;
    String alternate_language_names;
};

} // namespace common
