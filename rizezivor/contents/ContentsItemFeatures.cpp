// The settings of a contents item that live in its features.
#include "rizezivor/contents/ContentsItem.h"

#include "common/config/color/ColorDef.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Finds the enum value for the stored text. An unknown text ends in the fallback: "layout" set to
// "sideways" gives IMAGE_LEFT_TEXT_RIGHT.
template <typename E>
E enumFeature(common::Features& features, const String& name, const E& fallback) {
    const auto value = E::fromString(features.getValue(name));
    return value ? *value : fallback;
}

// Reader and writer of the custom colours both build the key here, so theme "Dark" is found under
// "background-dark" whatever its case. The plain "background" key is separate and holds the
// formatting type.
String backgroundFeatureName(const String& theme) { return u"background-" + theme.toLowerCase(); }

/// Trims the characters U+0000 to U+0020 at both ends.
String trimControls(const String& text) {
    // For " en " start stops at 1 and end at 3, giving "en". If nothing but such characters is
    // present, the two meet and the result is empty.
    int start = 0;
    int end = text.length();
    while (start < end && text.charAt(start) <= u' ') ++start;
    while (end > start && text.charAt(end - 1) <= u' ') --end;
    return text.substring(start, end);
}

} // namespace

// Not const, because getFeatures may have to make the empty set first.
ContentsItemLayoutType ContentsItem::getLayoutType() {
    return enumFeature(getFeatures(), FEATURE_LAYOUT_TYPE, ContentsItemLayoutType::IMAGE_LEFT_TEXT_RIGHT);
}

void ContentsItem::setLayoutType(const ContentsItemLayoutType& type) {
    getFeatures().setValue(FEATURE_LAYOUT_TYPE, type.getText());
}

ContentsItemFormattingType ContentsItem::getBackgroundType() {
    return enumFeature(getFeatures(), FEATURE_BACKGROUND, ContentsItemFormattingType::DEFAULT);
}

void ContentsItem::setBackgroundType(const ContentsItemFormattingType& type) {
    getFeatures().setValue(FEATURE_BACKGROUND, type.getText());
}

ContentsItemFormattingType ContentsItem::getPaddingType() {
    return enumFeature(getFeatures(), FEATURE_PADDING, ContentsItemFormattingType::DEFAULT);
}

void ContentsItem::setPaddingType(const ContentsItemFormattingType& type) {
    getFeatures().setValue(FEATURE_PADDING, type.getText());
}

int ContentsItem::integerFeature(const String& name, int defaultValue) {
    common::Features& features = getFeatures();
    // Absence is tested first, since parsing alone could not tell it from a bad number. With a
    // default of 10, a missing "max-items" gives 10 but "abc" gives 0.
    if (!features.featureExists(name)) return defaultValue;
    return StringUtils::parseToInt(features.getValue(name), 0);
}

common::ColorDef ContentsItem::getCustomBackgroundColor(const common::ColorDef& defaultColor) {
    common::ColorDef result{String(u"")};
    common::Features& features = getFeatures();
    // The default decides which themes appear, so an item colour for a theme it lacks is ignored.
    for (const auto& mapping : defaultColor.getColorMappings()) {
        const String value = features.getValue(backgroundFeatureName(mapping->getColorTheme()));
        result.addColorMapping(mapping->getColorTheme(),
                               StringUtils::isNotBlank(value) ? value : mapping->getColorString());
    }
    return result;
}

// Writes only the themes present in the given colour; other themes' entries and the "background"
// type stay as they were.
void ContentsItem::setCustomBackgroundColor(const common::ColorDef& color) {
    for (const auto& mapping : color.getColorMappings()) {
        getFeatures().setValue(backgroundFeatureName(mapping->getColorTheme()), mapping->getColorString());
    }
}

std::vector<String> ContentsItem::getInterfaceLanguageCodes() {
    std::vector<String> codes;
    const String value = getFeatures().getValue(FEATURE_INTERFACE_LANGUAGES);
    int start = 0;
    // For "en, fr" the first pass takes 0 to 2 and the second, finding no comma, takes 3 to 6;
    // start then becomes 7 and the loop ends. The test is <= so that a trailing comma leads to one
    // last empty piece, which is dropped.
    while (start <= value.length()) {
        int end = value.indexOf(u',', start);
        if (end < 0) end = value.length();
        const String code = trimControls(value.substring(start, end));
        if (StringUtils::isNotBlank(code)) codes.push_back(code);
        start = end + 1;
    }
    return codes;
}

// A code must not contain a comma, as it would read back as two. The feature is written even when
// no code remains, because its presence is what ends "shown for all".
void ContentsItem::setInterfaceLanguageCodes(const std::vector<String>& codes) {
    String joined(u"");
    for (const String& code : codes) {
        if (StringUtils::isBlank(code)) continue;
        // Testing the joined text rather than the position keeps skipped blanks from leaving stray
        // commas: "en", " ", "fr" gives "en,fr".
        if (!joined.isEmpty()) joined += u",";
        joined += trimControls(code);
    }
    getFeatures().setValue(FEATURE_INTERFACE_LANGUAGES, joined);
}

bool ContentsItem::isShownForAllInterfaceLanguages() {
    return !getFeatures().featureExists(FEATURE_INTERFACE_LANGUAGES);
}

// The feature has to be removed, not blanked: a blank list hides the item everywhere.
void ContentsItem::setShownForAllInterfaceLanguages() { getFeatures().removeFeature(FEATURE_INTERFACE_LANGUAGES); }

bool ContentsItem::isShownForInterfaceLanguage(const String& language) {
    if (isShownForAllInterfaceLanguages()) return true;
    // Reached only for a restricted item, so a blank language still sees unrestricted ones.
    if (StringUtils::isBlank(language)) return false;
    for (const String& code : getInterfaceLanguageCodes()) {
        // Whole codes are compared: "EN" matches "en", but "en-GB" does not.
        if (code.equalsIgnoreCase(language)) return true;
    }
    return false;
}

} // namespace rizezivor
