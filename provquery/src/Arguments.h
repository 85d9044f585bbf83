#pragma once

#include "common/text/String.h"

#include <string>
#include <vector>

namespace provquery {

/// The two named arguments, read as "-name value" pairs in any order (a later pair of the same
/// name wins); other arguments are passed over. Null when not given.
struct Arguments {
    common::String file;   // -f
    common::String option; // -o

    static Arguments parse(const std::vector<std::string>& arguments);
};

} // namespace provquery
