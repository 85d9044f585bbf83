#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstdint>
#include <optional>

namespace app {

/// One Bible record of the YouVersion platform. A null text is an absent field.
struct YVBibleItem {
    std::optional<std::int64_t> id;
    common::String abbreviation;
    common::String localizedAbbreviation;
    common::String title;
    common::String localizedTitle;
    common::String promotionalContent;
    common::String copyright;

    bool hasPromotionalContent() const { return common::StringUtils::isNotBlank(promotionalContent); }
};

}  // namespace app
