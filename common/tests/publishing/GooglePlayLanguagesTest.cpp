#include "common/publishing/GooglePlayLanguages.h"

#include <gtest/gtest.h>

#include <set>

using common::GooglePlayLanguages;
using common::String;

namespace {

String column(const GooglePlayLanguages::Row& row, int index) { return String(row[index]); }

} // namespace

TEST(GooglePlayLanguagesTest, TableFollowsItsRules) {
    const auto& rows = GooglePlayLanguages::LANGUAGES;
    ASSERT_EQ(rows.size(), 86u);
    EXPECT_EQ(column(rows.front(), GooglePlayLanguages::CODE_INDEX), u"af");
    EXPECT_EQ(column(rows.back(), GooglePlayLanguages::CODE_INDEX), u"zu");

    const std::set<std::u16string> rightToLeft = {u"ar", u"iw-IL", u"fa", u"fa-AE", u"fa-AF", u"fa-IR", u"ur"};
    std::set<std::u16string> codes, displayNames;
    int rtlRows = 0;
    for (const auto& row : rows) {
        const String code = column(row, GooglePlayLanguages::CODE_INDEX);
        const String displayName = column(row, GooglePlayLanguages::DISPLAY_NAME_INDEX);
        EXPECT_TRUE(codes.insert(code.toLowerCase().str()).second) << code;
        EXPECT_TRUE(displayNames.insert(displayName.str()).second) << displayName;
        EXPECT_TRUE(displayName.endsWith(u" - " + code.str())) << displayName;
        const bool rtl = rightToLeft.count(code.str()) > 0;
        rtlRows += rtl;
        EXPECT_EQ(column(row, GooglePlayLanguages::DIRECTION_INDEX), rtl ? u"RTL" : u"LTR") << code;
        // No English name holds a hyphen or its code, so the short name is the name alone.
        EXPECT_EQ(GooglePlayLanguages::getShortDisplayNameFromCode(code),
                  displayName.substring(0, displayName.length() - code.length() - 3))
            << code;
    }
    EXPECT_EQ(rtlRows, 7);
}

TEST(GooglePlayLanguagesTest, LookupsIgnoreLetterCase) {
    EXPECT_EQ(GooglePlayLanguages::getDisplayNameFromCode(u"EN-US"), u"English (United States) - en-US");
    EXPECT_EQ(GooglePlayLanguages::getDisplayNameFromCode(u"es-419"), u"Spanish (Latin America) - es-419");
    EXPECT_TRUE(GooglePlayLanguages::getDisplayNameFromCode(u"en").isNull());
    EXPECT_TRUE(GooglePlayLanguages::getDisplayNameFromCode(String()).isNull());

    EXPECT_EQ(GooglePlayLanguages::getCodeFromDisplayName(u"persian - fa-ir"), u"fa-IR");
    EXPECT_EQ(GooglePlayLanguages::getCodeFromDisplayName(u"English - en-SG"), u"en-SG");
    EXPECT_TRUE(GooglePlayLanguages::getCodeFromDisplayName(u"Persian").isNull());
    EXPECT_TRUE(GooglePlayLanguages::getCodeFromDisplayName(u"Persian - fa-IR ").isNull());

    EXPECT_EQ(GooglePlayLanguages::getShortDisplayNameFromCode(u"en-US"), u"English (United States)");
    EXPECT_EQ(GooglePlayLanguages::getShortDisplayNameFromCode(u"fa-AE"), u"Persian");
    EXPECT_TRUE(GooglePlayLanguages::getShortDisplayNameFromCode(u"xx").isNull());
}

TEST(GooglePlayLanguagesTest, DirectionDefaultsToLeftToRight) {
    struct Case {
        String code;
        const char16_t* direction;
    };
    const Case cases[] = {
        {u"iw-IL", u"RTL"}, {u"UR", u"RTL"}, {u"Fa-af", u"RTL"}, {u"en-US", u"LTR"},
        {u"he", u"LTR"},    {u"", u"LTR"},   {String(), u"LTR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GooglePlayLanguages::getDirectionFromCode(c.code), c.direction) << c.code;
        EXPECT_EQ(GooglePlayLanguages::isRightToLeft(c.code), String(c.direction) == u"RTL") << c.code;
    }
}
