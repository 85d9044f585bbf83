/*
 * Defines the fixed set of link locations as objects that pair a constant with its text in the
 * contents file. The constants carry a number and the table carries the names and texts, so the
 * two must be kept in step.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The place of the app that a contents item's "other" link opens. The text is the form used
/// in the contents file.
class LinkLocation : public common::TextEnum<LinkLocation> {
    // The position in this table is the number used by the constants below: "layout" is the
    // seventh entry, and LAYOUT is 6.
    KAV_TEXT_ENUM(LinkLocation)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},         {"ABOUT", u"about"},       {"CHAT", u"chat"},
        {"DOCUMENT", u"document"}, {"FEED", u"feed"},         {"IMAGE", u"image"},
        {"LAYOUT", u"layout"},     {"SETTINGS", u"settings"}, {"PLANS", u"plans"},
        {"RADIO", u"radio"},       {"WEBSITE", u"website"},
    };
    // Declared here and defined after the class, because a class is still incomplete inside its
    // own body and cannot hold constexpr objects of itself there.
    static const LinkLocation NONE;
    static const LinkLocation ABOUT;
    static const LinkLocation CHAT;
    static const LinkLocation DOCUMENT;
    static const LinkLocation FEED;
    static const LinkLocation IMAGE;
    static const LinkLocation LAYOUT;
    static const LinkLocation SETTINGS;
    static const LinkLocation PLANS;
    static const LinkLocation RADIO;
    static const LinkLocation WEBSITE;
};

// An entry inserted in the middle of the table shifts the ones after it, so their numbers here
// must change too.
inline constexpr LinkLocation LinkLocation::NONE{0};
inline constexpr LinkLocation LinkLocation::ABOUT{1};
inline constexpr LinkLocation LinkLocation::CHAT{2};
inline constexpr LinkLocation LinkLocation::DOCUMENT{3};
inline constexpr LinkLocation LinkLocation::FEED{4};
inline constexpr LinkLocation LinkLocation::IMAGE{5};
inline constexpr LinkLocation LinkLocation::LAYOUT{6};
inline constexpr LinkLocation LinkLocation::SETTINGS{7};
inline constexpr LinkLocation LinkLocation::PLANS{8};
inline constexpr LinkLocation LinkLocation::RADIO{9};
inline constexpr LinkLocation LinkLocation::WEBSITE{10};

} // namespace rizezivor
