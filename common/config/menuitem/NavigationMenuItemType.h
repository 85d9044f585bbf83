/*
 * Pairs each kind of menu item with a constant name and the text that stands for it in an app
 * definition. The table in the class holds names and texts, the constants are declared after it,
 * and the definitions below the class give each constant its number. All three lists run in the
 * same order, so a new kind has to be entered in each of them at the same place.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// What a drawer-menu or bottom-bar item does; the text is the item's "type" attribute in the
/// app definition.
class NavigationMenuItemType : public TextEnum<NavigationMenuItemType> {
    KAV_TEXT_ENUM(NavigationMenuItemType)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},   {"ABOUT", u"about"},       {"APP_RATING", u"app-rating"},
        {"BOOK", u"book"},         {"CHAT", u"chat"},         {"CONTENTS", u"contents"},
        {"DOCUMENT", u"document"}, {"FACEBOOK", u"facebook"}, {"FEED", u"feed"},
        {"IMAGE", u"image"},       {"PHONE", u"phone"},       {"PLANS", u"plans"},
        {"EMAIL", u"email"},       {"SEARCH", u"search"},     {"SETTINGS", u"settings"},
        {"TELEGRAM", u"telegram"}, {"WEBSITE", u"website"},   {"WHATSAPP", u"whatsapp"},
    };
    // These can only be declared here: the class is still incomplete inside its own body, so a
    // constexpr object of it cannot be created yet. The values follow below the class.
    static const NavigationMenuItemType DEFAULT;
    static const NavigationMenuItemType ABOUT;
    static const NavigationMenuItemType APP_RATING;
    static const NavigationMenuItemType BOOK;
    static const NavigationMenuItemType CHAT;
    static const NavigationMenuItemType CONTENTS;
    static const NavigationMenuItemType DOCUMENT;
    static const NavigationMenuItemType FACEBOOK;
    static const NavigationMenuItemType FEED;
    static const NavigationMenuItemType IMAGE;
    static const NavigationMenuItemType PHONE;
    static const NavigationMenuItemType PLANS;
    static const NavigationMenuItemType EMAIL;
    static const NavigationMenuItemType SEARCH;
    static const NavigationMenuItemType SETTINGS;
    static const NavigationMenuItemType TELEGRAM;
    static const NavigationMenuItemType WEBSITE;
    static const NavigationMenuItemType WHATSAPP;
};

// The number is the zero-based row in kEntries: BOOK is 3 because its row is the fourth. A row
// inserted in the middle moves those after it, so their numbers must move too. The inline keyword
// lets many source files include these definitions without clashing at link time.
inline constexpr NavigationMenuItemType NavigationMenuItemType::DEFAULT{0};
inline constexpr NavigationMenuItemType NavigationMenuItemType::ABOUT{1};
inline constexpr NavigationMenuItemType NavigationMenuItemType::APP_RATING{2};
inline constexpr NavigationMenuItemType NavigationMenuItemType::BOOK{3};
inline constexpr NavigationMenuItemType NavigationMenuItemType::CHAT{4};
inline constexpr NavigationMenuItemType NavigationMenuItemType::CONTENTS{5};
inline constexpr NavigationMenuItemType NavigationMenuItemType::DOCUMENT{6};
inline constexpr NavigationMenuItemType NavigationMenuItemType::FACEBOOK{7};
inline constexpr NavigationMenuItemType NavigationMenuItemType::FEED{8};
inline constexpr NavigationMenuItemType NavigationMenuItemType::IMAGE{9};
inline constexpr NavigationMenuItemType NavigationMenuItemType::PHONE{10};
inline constexpr NavigationMenuItemType NavigationMenuItemType::PLANS{11};
// EMAIL follows PLANS in the table, so it is 12 despite the alphabet.
inline constexpr NavigationMenuItemType NavigationMenuItemType::EMAIL{12};
inline constexpr NavigationMenuItemType NavigationMenuItemType::SEARCH{13};
inline constexpr NavigationMenuItemType NavigationMenuItemType::SETTINGS{14};
inline constexpr NavigationMenuItemType NavigationMenuItemType::TELEGRAM{15};
inline constexpr NavigationMenuItemType NavigationMenuItemType::WEBSITE{16};
inline constexpr NavigationMenuItemType NavigationMenuItemType::WHATSAPP{17};

} // namespace common
