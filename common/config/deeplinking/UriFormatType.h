#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of a deep-link URI format; the text is the "type" attribute of the app definition.
class UriFormatType : public TextEnum<UriFormatType> {
    KAV_TEXT_ENUM(UriFormatType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"CUSTOM_URI", u"custom"},
        {"URL", u"url"},
        {"BRANCH_LINK_DOMAIN", u"branch-link"},
    };
    /// Kind not given, or a URI without a recognisable scheme.
    static const UriFormatType NONE;
    /// A URI with a custom scheme of the app.
    static const UriFormatType CUSTOM_URI;
    /// A web address (scheme http or https).
    static const UriFormatType URL;
    /// The link domain of the Branch deep-linking service.
    static const UriFormatType BRANCH_LINK_DOMAIN;
};

inline constexpr UriFormatType UriFormatType::NONE{0};
inline constexpr UriFormatType UriFormatType::CUSTOM_URI{1};
inline constexpr UriFormatType UriFormatType::URL{2};
inline constexpr UriFormatType UriFormatType::BRANCH_LINK_DOMAIN{3};

} // namespace common
