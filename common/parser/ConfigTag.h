/*
 * Gives the element names of the app definition typed constants, so that reading and writing share
 * one vocabulary. Each constant is built from an ordinal, the position of its row in kEntries, and
 * its short form is fetched from the ConfigTagTable by that number. Reading goes the other way:
 * fromString finds the ordinal for a name, full or short, and wraps it in a constant. The rows,
 * the declarations in the class and the numbered definitions after it therefore have to change
 * together.
 */
#pragma once

#include "common/lang/TextEnum.h"
#include "common/parser/ConfigTagTable.h"

#include <string_view>

namespace common {

/// One element of the app definition vocabulary: constant name, element name as written in
/// the full form of the file, and the short form of the compact form ("" when it has none).
struct ConfigTagEntry {
    // Spelled like the C++ constant, for example COLOR_MAPPING. It is narrow text, while both
    // element spellings are UTF-16 like the names that the reader passes in.
    std::string_view name;
    // Has to be unique in the table, since fromString can answer a name with just one constant.
    // The match is exact, so case and hyphens count: `Color-Mapping` gives UNKNOWN.
    std::u16string_view text;
    // Shares the lookup with the full names, so a new short form must differ from those as well as
    // from the other short forms. Six are taken: `cm`, `e`, `f`, `sd`, `t` and `tm`.
    std::u16string_view shortText;
};

/// The elements that every app definition can hold. The reader maps each element name, full
/// or short, to a constant with fromString and dispatches on it; the writer asks a constant
/// for its name. The table below is the whole vocabulary; the lookup map is built from it once
/// and only read afterwards, so lookups from any thread need no lock.
class ConfigTag : public TextEnum<ConfigTag> {
    // A row's position in kEntries, counted from 0, is the ordinal of its constant: COLOR_MAPPING
    // is the twentieth row and has 19. Inserting, removing or moving a row shifts others, and each
    // shifted constant then needs its new number in the definitions after the class, or it would
    // answer with a neighbour's names. The rows aren't in strict alphabetical order (APP_NAME
    // precedes APK_FILENAME), so sorting them means renumbering too.
    KAV_TEXT_ENUM(ConfigTag)
    static constexpr ConfigTagEntry kEntries[] = {
        {"UNKNOWN", u"unknown", u""},
        {"ABOUT", u"about", u""},
        {"ACCESS_METHODS", u"access-methods", u""},
        {"ANALYTICS", u"analytics", u""},
        {"ANALYTICS_PROVIDER", u"analytics-provider", u""},
        {"ANALYTICS_PARAMETER", u"analytics-parameter", u""},
        {"ANDROID_SDK", u"android-sdk", u""},
        {"ANDROID_DEVELOPER_IDENTIFIER", u"android-developer-identifier", u""},
        {"APP_DEFINITION", u"app-definition", u""},
        {"APP_NAME", u"app-name", u""},
        {"APK_FILENAME", u"apk-filename", u""},
        {"AUDIO_SOURCE", u"audio-source", u""},
        {"BORDER_IMAGE", u"border-image", u""},
        {"BORDER_IMAGES", u"border-images", u""},
        {"BRANCH", u"branch", u""},
        {"CHANGE", u"change", u""},
        {"CHANGES", u"changes", u""},
        {"COLOR", u"color", u""},
        {"COLORS", u"colors", u""},
        {"COLOR_MAPPING", u"color-mapping", u"cm"},
        {"COLOR_THEME", u"color-theme", u""},
        {"COLOR_SCHEME", u"color-scheme", u""},
        {"COMPRESSION", u"compression", u""},
        {"DEEP_LINKING", u"deep-linking", u""},
        {"DESCRIPTION", u"description", u""},
        {"DISPLAY_NAME", u"display-name", u""},
        {"DOCUMENT", u"document", u""},
        {"FEED", u"feed", u""},
        {"FEATURE", u"feature", u"e"},
        {"FEATURES", u"features", u""},
        {"FILENAME", u"filename", u"f"},
        {"FONT", u"font", u""},
        {"FONT_NAME", u"font-name", u""},
        {"FONTS", u"fonts", u""},
        {"FOREGROUND", u"foreground", u""},
        {"FORM", u"form", u""},
        {"GOOGLE_PLAY", u"google-play", u""},
        {"IMAGE", u"image", u""},
        {"IMAGES", u"images", u""},
        {"IPA_APP_TYPE", u"ipa-app-type", u""},
        {"IPA_ASSET_FILENAME", u"ipa-asset-filename", u""},
        {"IPA_BUNDLE_ID", u"ipa-bundle-id", u""},
        {"IPA_CONTAINER_AUDIO", u"ipa-container-audio", u""},
        {"IPA_CONTAINER_URL", u"ipa-container-url", u""},
        {"IPA_FILENAME", u"ipa-filename", u""},
        {"IPA_VERSION", u"ipa-version", u""},
        {"INSTALL_LOCATION", u"install-location", u""},
        {"INTERFACE_LANGUAGES", u"interface-languages", u""},
        {"KEY", u"key", u""},
        {"KEYBOARD", u"keyboard", u""},
        {"LAST_MODIFIED", u"last-modified", u""},
        {"LEXICAL_MODEL", u"lexical-model", u""},
        {"LINK", u"link", u""},
        {"LINK_ID", u"link-id", u""},
        {"LIST_ITEM", u"list-item", u""},
        {"MENU_ITEM", u"menu-item", u""},
        {"MENU_ITEMS", u"menu-items", u""},
        {"META", u"meta", u""},
        {"MULTIPLE_APKS", u"multiple-apks", u""},
        {"NAME", u"name", u""},
        {"ONBOARDING", u"onboarding", u""},
        {"ONBOARDING_SCREEN", u"onboarding-screen", u""},
        {"ONBOARDING_SCREEN_IMAGE", u"onboarding-screen-image", u""},
        {"PLACEMENT", u"placement", u""},
        {"PUBLISHING", u"publishing", u""},
        {"PWA_APP_STORE_LINK", u"pwa-app-store-link", u""},
        {"PWA_DESCRIPTION", u"pwa-description", u""},
        {"PWA_MANIFEST", u"pwa-manifest", u""},
        {"PWA_PLAY_LINK", u"pwa-play-link", u""},
        {"PWA_REPOSITORY", u"pwa-repository", u""},
        {"PWA_SUB_DIRECTORY", u"pwa-sub-directory", u""},
        {"PWA_TEXT", u"pwa-text", u""},
        {"VERSE_FIELD", u"verse-field", u""},
        {"SECURITY", u"security", u""},
        {"SIGNING_IDENTITY", u"signing-identity", u""},
        {"SPACE_BAR", u"space-bar", u""},
        {"STYLE", u"style", u""},
        {"STYLES", u"styles", u""},
        {"STYLE_DECL", u"style-decl", u"sd"},
        {"SYNC_OPTIONS", u"sync-options", u""},
        {"THUMBNAIL", u"thumbnail", u""},
        {"TITLE", u"title", u""},
        {"TRAIT", u"trait", u""},
        {"TRANSLATION", u"translation", u"t"},
        {"TRANSLATION_MAPPING", u"translation-mapping", u"tm"},
        {"TRANSLATION_MAPPINGS", u"translation-mappings", u""},
        {"URI", u"uri", u""},
        {"URL", u"url", u""},
        {"USER_DETAIL", u"user-detail", u""},
        {"VERSION", u"version", u""},
        {"VIDEO", u"video", u""},
        {"VIEWER", u"viewer", u""},
        {"WRITING_SYSTEM", u"writing-system", u""},
    };
    // Declared here and defined after the class, because ConfigTag is still incomplete at this
    // point and a constexpr member of its own type can't be initialised inside it. The order of
    // these declarations has no effect; the numbers in the definitions tie the constants to their
    // rows.
    static const ConfigTag UNKNOWN;
    static const ConfigTag ABOUT;
    static const ConfigTag ACCESS_METHODS;
    static const ConfigTag ANALYTICS;
    static const ConfigTag ANALYTICS_PROVIDER;
    static const ConfigTag ANALYTICS_PARAMETER;
    static const ConfigTag ANDROID_SDK;
    static const ConfigTag ANDROID_DEVELOPER_IDENTIFIER;
    static const ConfigTag APP_DEFINITION;
    static const ConfigTag APP_NAME;
    static const ConfigTag APK_FILENAME;
    static const ConfigTag AUDIO_SOURCE;
    static const ConfigTag BORDER_IMAGE;
    static const ConfigTag BORDER_IMAGES;
    static const ConfigTag BRANCH;
    static const ConfigTag CHANGE;
    static const ConfigTag CHANGES;
    static const ConfigTag COLOR;
    static const ConfigTag COLORS;
    // `color-mapping` and `cm` both give this constant, so code that dispatches on it handles the
    // full and the compact form alike.
    static const ConfigTag COLOR_MAPPING;
    static const ConfigTag COLOR_THEME;
    static const ConfigTag COLOR_SCHEME;
    static const ConfigTag COMPRESSION;
    static const ConfigTag DEEP_LINKING;
    static const ConfigTag DESCRIPTION;
    static const ConfigTag DISPLAY_NAME;
    static const ConfigTag DOCUMENT;
    static const ConfigTag FEED;
    // The short form is `e`, because `f` already stands for FILENAME in the same lookup.
    static const ConfigTag FEATURE;
    static const ConfigTag FEATURES;
    static const ConfigTag FILENAME;
    static const ConfigTag FONT;
    static const ConfigTag FONT_NAME;
    static const ConfigTag FONTS;
    static const ConfigTag FOREGROUND;
    static const ConfigTag FORM;
    static const ConfigTag GOOGLE_PLAY;
    // The tag alone doesn't tell which image is meant: ConfigHandler::getCurrentContextImage
    // decides that from the current list, the parent element and the current onboarding picture.
    static const ConfigTag IMAGE;
    static const ConfigTag IMAGES;
    static const ConfigTag IPA_APP_TYPE;
    static const ConfigTag IPA_ASSET_FILENAME;
    static const ConfigTag IPA_BUNDLE_ID;
    static const ConfigTag IPA_CONTAINER_AUDIO;
    static const ConfigTag IPA_CONTAINER_URL;
    static const ConfigTag IPA_FILENAME;
    static const ConfigTag IPA_VERSION;
    static const ConfigTag INSTALL_LOCATION;
    static const ConfigTag INTERFACE_LANGUAGES;
    static const ConfigTag KEY;
    static const ConfigTag KEYBOARD;
    static const ConfigTag LAST_MODIFIED;
    static const ConfigTag LEXICAL_MODEL;
    static const ConfigTag LINK;
    static const ConfigTag LINK_ID;
    static const ConfigTag LIST_ITEM;
    static const ConfigTag MENU_ITEM;
    static const ConfigTag MENU_ITEMS;
    static const ConfigTag META;
    static const ConfigTag MULTIPLE_APKS;
    // A general name whose meaning depends on where it stands. ConfigHandler::endChangeName, for
    // instance, takes its text just while a change rule is current and otherwise returns false.
    static const ConfigTag NAME;
    static const ConfigTag ONBOARDING;
    static const ConfigTag ONBOARDING_SCREEN;
    static const ConfigTag ONBOARDING_SCREEN_IMAGE;
    static const ConfigTag PLACEMENT;
    static const ConfigTag PUBLISHING;
    static const ConfigTag PWA_APP_STORE_LINK;
    static const ConfigTag PWA_DESCRIPTION;
    static const ConfigTag PWA_MANIFEST;
    static const ConfigTag PWA_PLAY_LINK;
    static const ConfigTag PWA_REPOSITORY;
    static const ConfigTag PWA_SUB_DIRECTORY;
    static const ConfigTag PWA_TEXT;
    static const ConfigTag VERSE_FIELD;
    // Being inside this element changes how others are read: a `translation-mappings` element here
    // fills the access messages instead of the app's mappings.
    static const ConfigTag SECURITY;
    static const ConfigTag SIGNING_IDENTITY;
    static const ConfigTag SPACE_BAR;
    static const ConfigTag STYLE;
    static const ConfigTag STYLES;
    static const ConfigTag STYLE_DECL;
    static const ConfigTag SYNC_OPTIONS;
    static const ConfigTag THUMBNAIL;
    static const ConfigTag TITLE;
    static const ConfigTag TRAIT;
    static const ConfigTag TRANSLATION;
    static const ConfigTag TRANSLATION_MAPPING;
    static const ConfigTag TRANSLATION_MAPPINGS;
    static const ConfigTag URI;
    static const ConfigTag URL;
    static const ConfigTag USER_DETAIL;
    static const ConfigTag VERSION;
    static const ConfigTag VIDEO;
    static const ConfigTag VIEWER;
    static const ConfigTag WRITING_SYSTEM;

    /// The element name of the full form.
    const String& getTag() const { return getText(); }
    /// The short form, or "" when the element has none.
    const String& getShortTag() const;
    // Tests for a non-blank short form, so the "" of most rows gives false. Code that writes the
    // compact form needs this answer before it uses getShortTag, since an empty element name isn't
    // valid XML.
    bool hasShortTag() const;

    /// The constant whose element name or short form equals the name exactly; UNKNOWN for
    /// null, "" and every other name. One hash lookup.
    static ConfigTag fromString(const String& name);

    /// Extra spellings that the lookup map accepts besides names and short forms.
    static void addAliases(ConfigTagTable<ConfigTag>& table);
};

// The number 0 holds as long as the UNKNOWN row stays first. `unknown` is itself a row, so an
// element really called that and a name outside the vocabulary give the same constant. For all
// these definitions, inline lets many source files include the header and share one object, and
// constexpr fixes the value at compile time, so static initialisers elsewhere can use a tag
// whatever order they run in.
inline constexpr ConfigTag ConfigTag::UNKNOWN{0};
inline constexpr ConfigTag ConfigTag::ABOUT{1};
inline constexpr ConfigTag ConfigTag::ACCESS_METHODS{2};
inline constexpr ConfigTag ConfigTag::ANALYTICS{3};
inline constexpr ConfigTag ConfigTag::ANALYTICS_PROVIDER{4};
inline constexpr ConfigTag ConfigTag::ANALYTICS_PARAMETER{5};
inline constexpr ConfigTag ConfigTag::ANDROID_SDK{6};
inline constexpr ConfigTag ConfigTag::ANDROID_DEVELOPER_IDENTIFIER{7};
inline constexpr ConfigTag ConfigTag::APP_DEFINITION{8};
// APP_NAME is 9 and APK_FILENAME 10, following their rows and not the alphabet.
inline constexpr ConfigTag ConfigTag::APP_NAME{9};
inline constexpr ConfigTag ConfigTag::APK_FILENAME{10};
inline constexpr ConfigTag ConfigTag::AUDIO_SOURCE{11};
inline constexpr ConfigTag ConfigTag::BORDER_IMAGE{12};
inline constexpr ConfigTag ConfigTag::BORDER_IMAGES{13};
inline constexpr ConfigTag ConfigTag::BRANCH{14};
inline constexpr ConfigTag ConfigTag::CHANGE{15};
inline constexpr ConfigTag ConfigTag::CHANGES{16};
inline constexpr ConfigTag ConfigTag::COLOR{17};
inline constexpr ConfigTag ConfigTag::COLORS{18};
// Nineteen rows precede this one. getShortTag hands 19 to the table and gets `cm`; with 20 the
// constant would answer as COLOR_THEME, which has no short form, and hasShortTag would turn false.
inline constexpr ConfigTag ConfigTag::COLOR_MAPPING{19};
inline constexpr ConfigTag ConfigTag::COLOR_THEME{20};
inline constexpr ConfigTag ConfigTag::COLOR_SCHEME{21};
inline constexpr ConfigTag ConfigTag::COMPRESSION{22};
inline constexpr ConfigTag ConfigTag::DEEP_LINKING{23};
inline constexpr ConfigTag ConfigTag::DESCRIPTION{24};
inline constexpr ConfigTag ConfigTag::DISPLAY_NAME{25};
inline constexpr ConfigTag ConfigTag::DOCUMENT{26};
inline constexpr ConfigTag ConfigTag::FEED{27};
inline constexpr ConfigTag ConfigTag::FEATURE{28};
inline constexpr ConfigTag ConfigTag::FEATURES{29};
inline constexpr ConfigTag ConfigTag::FILENAME{30};
inline constexpr ConfigTag ConfigTag::FONT{31};
inline constexpr ConfigTag ConfigTag::FONT_NAME{32};
inline constexpr ConfigTag ConfigTag::FONTS{33};
inline constexpr ConfigTag ConfigTag::FOREGROUND{34};
inline constexpr ConfigTag ConfigTag::FORM{35};
inline constexpr ConfigTag ConfigTag::GOOGLE_PLAY{36};
inline constexpr ConfigTag ConfigTag::IMAGE{37};
inline constexpr ConfigTag ConfigTag::IMAGES{38};
inline constexpr ConfigTag ConfigTag::IPA_APP_TYPE{39};
inline constexpr ConfigTag ConfigTag::IPA_ASSET_FILENAME{40};
inline constexpr ConfigTag ConfigTag::IPA_BUNDLE_ID{41};
inline constexpr ConfigTag ConfigTag::IPA_CONTAINER_AUDIO{42};
inline constexpr ConfigTag ConfigTag::IPA_CONTAINER_URL{43};
inline constexpr ConfigTag ConfigTag::IPA_FILENAME{44};
inline constexpr ConfigTag ConfigTag::IPA_VERSION{45};
// Follows the IPA_ rows, although the alphabet would put it before them; the table has the same
// order.
inline constexpr ConfigTag ConfigTag::INSTALL_LOCATION{46};
inline constexpr ConfigTag ConfigTag::INTERFACE_LANGUAGES{47};
inline constexpr ConfigTag ConfigTag::KEY{48};
inline constexpr ConfigTag ConfigTag::KEYBOARD{49};
inline constexpr ConfigTag ConfigTag::LAST_MODIFIED{50};
inline constexpr ConfigTag ConfigTag::LEXICAL_MODEL{51};
inline constexpr ConfigTag ConfigTag::LINK{52};
inline constexpr ConfigTag ConfigTag::LINK_ID{53};
inline constexpr ConfigTag ConfigTag::LIST_ITEM{54};
inline constexpr ConfigTag ConfigTag::MENU_ITEM{55};
inline constexpr ConfigTag ConfigTag::MENU_ITEMS{56};
inline constexpr ConfigTag ConfigTag::META{57};
inline constexpr ConfigTag ConfigTag::MULTIPLE_APKS{58};
inline constexpr ConfigTag ConfigTag::NAME{59};
inline constexpr ConfigTag ConfigTag::ONBOARDING{60};
inline constexpr ConfigTag ConfigTag::ONBOARDING_SCREEN{61};
inline constexpr ConfigTag ConfigTag::ONBOARDING_SCREEN_IMAGE{62};
inline constexpr ConfigTag ConfigTag::PLACEMENT{63};
inline constexpr ConfigTag ConfigTag::PUBLISHING{64};
inline constexpr ConfigTag ConfigTag::PWA_APP_STORE_LINK{65};
inline constexpr ConfigTag ConfigTag::PWA_DESCRIPTION{66};
inline constexpr ConfigTag ConfigTag::PWA_MANIFEST{67};
inline constexpr ConfigTag ConfigTag::PWA_PLAY_LINK{68};
inline constexpr ConfigTag ConfigTag::PWA_REPOSITORY{69};
inline constexpr ConfigTag ConfigTag::PWA_SUB_DIRECTORY{70};
inline constexpr ConfigTag ConfigTag::PWA_TEXT{71};
// Stands between PWA_TEXT and SECURITY, as its row does. Moving it next to VERSION would renumber
// each constant from SECURITY to VERSION.
inline constexpr ConfigTag ConfigTag::VERSE_FIELD{72};
inline constexpr ConfigTag ConfigTag::SECURITY{73};
inline constexpr ConfigTag ConfigTag::SIGNING_IDENTITY{74};
inline constexpr ConfigTag ConfigTag::SPACE_BAR{75};
inline constexpr ConfigTag ConfigTag::STYLE{76};
inline constexpr ConfigTag ConfigTag::STYLES{77};
inline constexpr ConfigTag ConfigTag::STYLE_DECL{78};
// addAliases takes the number from this constant through ordinal(), so the older spelling
// `sync_options` follows along when the rows are renumbered.
inline constexpr ConfigTag ConfigTag::SYNC_OPTIONS{79};
inline constexpr ConfigTag ConfigTag::THUMBNAIL{80};
inline constexpr ConfigTag ConfigTag::TITLE{81};
inline constexpr ConfigTag ConfigTag::TRAIT{82};
// This constant and the next two have similar names but different numbers and short forms: 83 with
// `t`, 84 with `tm`, and 85 with none. A number that is off by one still compiles and shows up
// just as a wrong element name or a wrong dispatch.
inline constexpr ConfigTag ConfigTag::TRANSLATION{83};
inline constexpr ConfigTag ConfigTag::TRANSLATION_MAPPING{84};
inline constexpr ConfigTag ConfigTag::TRANSLATION_MAPPINGS{85};
inline constexpr ConfigTag ConfigTag::URI{86};
inline constexpr ConfigTag ConfigTag::URL{87};
inline constexpr ConfigTag ConfigTag::USER_DETAIL{88};
inline constexpr ConfigTag ConfigTag::VERSION{89};
inline constexpr ConfigTag ConfigTag::VIDEO{90};
inline constexpr ConfigTag ConfigTag::VIEWER{91};
// The last row: 92, so kEntries holds 93 entries. An element appended after it takes 93 and leaves
// the other numbers as they are. It needs a row, a declaration in the class and a definition here.
inline constexpr ConfigTag ConfigTag::WRITING_SYSTEM{92};

} // namespace common
