/*
 * Compares the string id constants with the values that a naming rule derives from their C++
 * names, apart from a fixed set of exceptions, and checks that no value occurs twice. The rows are
 * generated from the macro list KAV_COMMON_STRING_IDS, so an id added there is tested without
 * further work, but the expected total must be raised with it.
 */
#include "common/config/CommonStringId.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Pairs a constant's C++ name with a pointer to the constant itself; the row does not own the
// String.
struct IdRow {
    std::string_view constant;
    const common::String* value;
};

const std::vector<IdRow>& allIds() {
// The list's own value text is ignored on purpose: the tests read the real constant through its
// address, and #constant supplies the name to derive from.
#define KAV_ID_ROW(constant, value) {#constant, &common::CommonStringId::constant},
    static const std::vector<IdRow> rows = {KAV_COMMON_STRING_IDS(KAV_ID_ROW)};
#undef KAV_ID_ROW
    return rows;
}

/// The naming rule: each underscore-separated word of the constant's name capitalised.
std::u16string valueByRule(std::string_view constant) {
    // DAY_SUNDAY_SHORT becomes Day_Sunday_Short: the first letter after each underscore is kept
    // and the rest lowered. A digit passes unchanged, as in Notification_Reason_1.
    std::u16string value;
    bool wordStart = true;
    for (char c : constant) {
        if (c == '_') {
            value.push_back(u'_');
            wordStart = true;
            continue;
        }
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        const char letter = wordStart ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        value.push_back(static_cast<char16_t>(letter));
        wordStart = false;
    }
    return value;
}

} // namespace

TEST(CommonStringIdTest, ValuesFollowTheNamingRuleExceptNineOlderSpellings) {
    const std::map<std::string_view, std::u16string_view> exceptions = {
        {"BUTTON_OK", u"Button_OK"},
        {"APP_FILE_ERR", u"App_File_Error"},
        {"SETTINGS_LAYOUT_DIRECTION_LTR", u"Settings_Layout_Direction_LTR"},
        {"SETTINGS_LAYOUT_DIRECTION_RTL", u"Settings_Layout_Direction_RTL"},
        {"SETTINGS_RESIZE_ROTATE_THE_DEVICE", u"Settings_Resize_Rotate_the_Device"},
        {"SETTINGS_AUDIO_DOWNLOAD_AUTOMATIC_IF_WIFI", u"Settings_Audio_Download_Automatic_Wifi"},
        {"ACCOUNT_SIGN_OUT_CONFIRMATION", u"Account_Sign_Out_Button_Confirmation"},
        {"SECURITY_ENTER_PIN", u"Security_Enter_PIN"},
        {"SECURITY_INCORRECT_PIN", u"Security_Incorrect_PIN"},
    };
    ASSERT_EQ(allIds().size(), 265u);
    // Counting the hits catches an exception whose constant has been renamed or dropped, since its
    // key would otherwise simply never be looked up.
    int exceptionsSeen = 0;
    for (const auto& [constant, value] : allIds()) {
        auto exception = exceptions.find(constant);
        if (exception != exceptions.end()) {
            ++exceptionsSeen;
            EXPECT_EQ(*value, exception->second) << constant;
        } else {
            EXPECT_EQ(*value, common::String(valueByRule(constant))) << constant;
        }
    }
    EXPECT_EQ(exceptionsSeen, 9);
}

TEST(CommonStringIdTest, NoTwoConstantsShareAValue) {
    std::unordered_set<common::String> seen;
    for (const auto& [constant, value] : allIds()) {
        // insert reports false in second when an equal value is already in the set.
        EXPECT_TRUE(seen.insert(*value).second) << constant << " repeats " << *value;
    }
}

TEST(CommonStringIdTest, DeclarationOrderAndSampleValues) {
    using common::CommonStringId;
    // The first and last rows pin the ends of the declaration order.
    EXPECT_EQ(allIds().front().constant, "BUTTON_OK");
    EXPECT_EQ(allIds().back().constant, "USER_DATABASE_ADD_USER_ERROR");
    EXPECT_EQ(CommonStringId::BUTTON_NO_THANKS, u"Button_No_Thanks");
    EXPECT_EQ(CommonStringId::NOTIFICATION_REASON_1, u"Notification_Reason_1");
    EXPECT_EQ(CommonStringId::DAY_SUNDAY_SHORT, u"Day_Sunday_Short");
    EXPECT_EQ(CommonStringId::SETTINGS_AUDIO_DOWNLOAD_AUTOMATIC_IF_WIFI, u"Settings_Audio_Download_Automatic_Wifi");
}
