#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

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
    common::String info;
    common::String publisherUrl;
    common::String languageTag;
    std::optional<std::vector<common::String>> books;
    common::String youversionDeepLink;
    common::String organizationId;
    common::String message;

    bool hasAbbreviation() const { return common::StringUtils::isNotBlank(abbreviation); }
    bool hasPromotionalContent() const { return common::StringUtils::isNotBlank(promotionalContent); }

    /// The abbreviation when not blank; else the localized abbreviation when present (even
    /// blank); else the secondary label.
    common::String getBiblePrimaryLabel() const;
    /// The localized title when not empty; else the title; else empty.
    common::String getBibleSecondaryLabel() const;
    /// Primary, one space and secondary; the primary alone when the secondary is empty.
    common::String getBibleLabel() const;

    /// Throws YVDecodeError for a member of the wrong type.
    static YVBibleItem fromJson(const nlohmann::json& object);
};

}  // namespace app
