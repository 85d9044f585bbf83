#pragma once

#include "common/publishing/VersefieldTextMap.h"

namespace common {

/// A language of the portal's catalogue. Field names are the portal data's keys.
class VersefieldLanguage {
public:
    String iso;
    String idx;
    String var_code;
    String var_name;
    OptionalVersefieldTextMap language_name;
    OptionalVersefieldTextMap alternate_language_names;
    OptionalVersefieldTextMap countries_names;
};

} // namespace common
