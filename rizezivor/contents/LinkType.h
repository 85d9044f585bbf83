#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// What a click on a contents item does. The text is the form used in the contents file.
class LinkType : public common::TextEnum<LinkType> {
    KAV_TEXT_ENUM(LinkType)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"LINK_TO_SCREEN", u"screen"},
        {"LINK_TO_REFERENCE", u"reference"},
        {"LINK_TO_OTHER", u"other"},
    };
    static const LinkType NONE;
    static const LinkType LINK_TO_SCREEN;
    static const LinkType LINK_TO_REFERENCE;
    static const LinkType LINK_TO_OTHER;
};

inline constexpr LinkType LinkType::NONE{0};
inline constexpr LinkType LinkType::LINK_TO_SCREEN{1};
inline constexpr LinkType LinkType::LINK_TO_REFERENCE{2};
inline constexpr LinkType LinkType::LINK_TO_OTHER{3};

} // namespace rizezivor
