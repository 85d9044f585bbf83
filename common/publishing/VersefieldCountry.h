#pragma once

#include "common/publishing/VersefieldCountryRelationships.h"

namespace common {

/// One country entry of the scripture portal. Field names are the portal data's keys.
class VersefieldCountry {
public:
    String country;
    String country_code;
    VersefieldCountryRelationships relationships;
};

} // namespace common
