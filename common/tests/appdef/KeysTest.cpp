/*
 * Checks that the listed codes share one format and that no two are equal. A table pairs each
 * constant with its name, and one loop runs the format check and then inserts the code into a set
 * that reveals repeats.
 */
#include "common/appdef/Keys.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// The codes are secrets: failures name the constant, never print its value.

namespace {

// Lower-case a to f is rejected, so a code typed in lower case fails the format check.
bool isUpperHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

/// Four groups of four upper-case hexadecimal digits joined by hyphens.
bool isWellFormedCode(const common::String& code) {
    // Sixteen digits and three hyphens make 19 characters. Null and wrong lengths leave here,
    // before any character is read.
    if (code.isNull() || code.length() != 19) return false;
    for (int i = 0; i < code.length(); ++i) {
        // Counting from 0, the hyphens fall at 4, 9 and 14, the places where i % 5 is 4.
        const bool hyphenPlace = i % 5 == 4;
        if (hyphenPlace ? code.charAt(i) != u'-' : !isUpperHex(code.charAt(i))) return false;
    }
    return true;
}

} // namespace

TEST(KeysTest, EighteenDistinctWellFormedCodes) {
    using common::Keys;
    // A code is checked only if it has a row here, so a new constant needs one too.
    const std::vector<std::pair<const char*, const common::String*>> codes = {
        {"DEVELOPER", &Keys::DEVELOPER},
        {"OUTPUT_DECRYPTED_APPDEF", &Keys::OUTPUT_DECRYPTED_APPDEF},
        {"OUTPUT_LEAVE_PROPERTIES", &Keys::OUTPUT_LEAVE_PROPERTIES},
        {"DEBUG_WEB", &Keys::DEBUG_WEB},
        {"WARN_MISSING_THUMBNAIL", &Keys::WARN_MISSING_THUMBNAIL},
        {"PRESENTATION_MODE", &Keys::PRESENTATION_MODE},
        {"SLIDESHOW_LEAVE_FILES", &Keys::SLIDESHOW_LEAVE_FILES},
        {"SLIDESHOW_VERBOSE", &Keys::SLIDESHOW_VERBOSE},
        {"SLIDESHOW_SAVE_TEMPS", &Keys::SLIDESHOW_SAVE_TEMPS},
        {"EXE_DLG_SHOW_CMD", &Keys::EXE_DLG_SHOW_CMD},
        {"PWA_DEVELOPER", &Keys::PWA_DEVELOPER},
        {"MIWEN_PWA", &Keys::MIWEN_PWA},
        {"ZUDURE_DEVELOPER", &Keys::ZUDURE_DEVELOPER},
        {"ZUZUZO_VODIR_TIMERS", &Keys::ZUZUZO_VODIR_TIMERS},
        {"OUTPUT_DICTIONARY_HTML", &Keys::OUTPUT_DICTIONARY_HTML},
        {"QUILLPRESS_SETTINGS", &Keys::QUILLPRESS_SETTINGS},
        {"AERO_AUDIO_SYNC", &Keys::AERO_AUDIO_SYNC},
        {"MATOMO_ANALYTICS", &Keys::MATOMO_ANALYTICS},
    };
    std::unordered_set<common::String> seen;
    for (const auto& [name, code] : codes) {
        EXPECT_TRUE(isWellFormedCode(*code)) << name << " is not four groups of four upper-case hex digits";
        // insert reports false when an equal code is already in the set. EXPECT_TRUE on a bool
        // keeps the code out of the failure output, whereas EXPECT_EQ on the strings would print
        // it.
        EXPECT_TRUE(seen.insert(*code).second) << name << " repeats another code";
    }
}
