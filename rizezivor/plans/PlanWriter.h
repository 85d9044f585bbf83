#pragma once

#include "common/text/String.h"

#include <vector>

namespace common {
class Translations;
}

namespace rizezivor {

class Plan;

/// Writes a plan back as the lines of a plan file (without terminators), in the format the plan
/// reader reads: id, titles, descriptions, images, then each day with its items.
class PlanWriter {
public:
    PlanWriter() = default;

    std::vector<common::String> getPlanAsStringList(Plan& plan) const;
    /// Appends one line per entry under the marker ("\marker [code] text", no code for a default
    /// entry), or nothing when no entry has a text that is not blank.
    static void writeTranslations(std::vector<common::String>& lines, const common::String& marker,
                                  const common::Translations& translations);
};

} // namespace rizezivor
