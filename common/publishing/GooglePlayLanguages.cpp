/*
 * Answers language lookups by scanning the fixed table from the top through findRow. An unknown
 * code gives a null name but a left-to-right direction.
 */
#include "common/publishing/GooglePlayLanguages.h"

namespace common {

const GooglePlayLanguages::Row* GooglePlayLanguages::findRow(int column, const String& text) {
    if (text.isNull()) return nullptr;
    for (const Row& row : LANGUAGES) {
        if (String(row[column]).equalsIgnoreCase(text)) return &row;
    }
    return nullptr;
}

String GooglePlayLanguages::getDisplayNameFromCode(const String& code) {
    const Row* row = findRow(CODE_INDEX, code);
    return row ? String((*row)[DISPLAY_NAME_INDEX]) : String();
}

// For "en-US", "English (United States) - en-US" loses its code, then the hyphen, then the outer
// spaces. The code must go first: with hyphens removed earlier, "en-US" would no longer be found
// in the text.
String GooglePlayLanguages::getShortDisplayNameFromCode(const String& code) {
    String displayName = getDisplayNameFromCode(code);
    if (displayName.isNull()) return displayName;
    // The code is removed as passed (a literal text, not a pattern).
    return displayName.replace(code.view(), u"").replace(u"-", u"").trim();
}

String GooglePlayLanguages::getCodeFromDisplayName(const String& displayName) {
    const Row* row = findRow(DISPLAY_NAME_INDEX, displayName);
    return row ? String((*row)[CODE_INDEX]) : String();
}

String GooglePlayLanguages::getDirectionFromCode(const String& code) {
    const Row* row = findRow(CODE_INDEX, code);
    return String(row ? (*row)[DIRECTION_INDEX] : DIRECTION_LTR);
}

bool GooglePlayLanguages::isRightToLeft(const String& code) {
    return getDirectionFromCode(code).equalsIgnoreCase(String(DIRECTION_RTL));
}

} // namespace common
