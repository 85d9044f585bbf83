#include "rizezivor/config/RizezivorStringId.h"

#include "common/config/TranslationMappings.h"
#include "rizezivor/config/AudioRepeatMode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

struct IdRow {
    std::string_view constant;
    const String* value;
};

const std::vector<IdRow>& scriptureIds() {
#define KAV_ID_ROW(constant, value) {#constant, &RizezivorStringId::constant},
    static const std::vector<IdRow> rows = {KAV_RIZEZIVOR_STRING_IDS(KAV_ID_ROW)};
#undef KAV_ID_ROW
    return rows;
}

std::u16string upperAscii(const String& text) {
    std::u16string upper(text.view());
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return upper;
}

std::u16string widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(RizezivorStringIdTest, ConstantNamesAreTheIdsInUpperCaseExceptTen) {
    const std::map<std::string_view, std::u16string_view> exceptions = {
        {"SEARCH_BUTTON", u"Search"},
        {"LAYOUT_VERSE_BY_VERSE", u"Layout_Interlinear"},
        {"PLANS_SETUP_QUESTION_REMINDER_YES_ONCE", u"Plans_Setup_Question_Reminder_Yes_1"},
        {"PLANS_SETUP_QUESTION_REMINDER_YES_TWICE", u"Plans_Setup_Question_Reminder_Yes_2"},
        {"PLANS_SETUP_REMINDER_COMPLETED_TITLE", u"Plans_Setup_Reminders_Completed_Title"},
        {"PLANS_SETUP_REMINDER_COMPLETED_MESSAGE", u"Plans_Setup_Reminders_Completed_Message"},
        {"RESOURCE_CONFIG_TITLE", u"Resources_Config_Title"},
        {"RESOURCE_CONFIG_HEADING", u"Resources_Config_Heading"},
        {"RESOURCE_CONFIG_CAPTION", u"Resources_Config_Caption"},
        {"RESOURCE_CONFIG_CAPTION_WITH_NAME", u"Resources_Config_Caption_With_Name"},
    };
    ASSERT_EQ(scriptureIds().size(), 225u);
    int exceptionsSeen = 0;
    for (const auto& [constant, value] : scriptureIds()) {
        auto exception = exceptions.find(constant);
        if (exception != exceptions.end()) {
            EXPECT_EQ(value->view(), exception->second) << constant;
            ++exceptionsSeen;
        } else {
            EXPECT_EQ(upperAscii(*value), widen(constant)) << constant;
        }
    }
    EXPECT_EQ(exceptionsSeen, 10);
}

TEST(RizezivorStringIdTest, IdsAreDistinctAndNoneIsACommonId) {
    std::unordered_set<std::u16string> common;
#define KAV_COMMON_ROW(constant, value) common.insert(std::u16string(value));
    KAV_COMMON_STRING_IDS(KAV_COMMON_ROW)
#undef KAV_COMMON_ROW
    std::unordered_set<std::u16string> seen;
    for (const auto& [constant, value] : scriptureIds()) {
        EXPECT_TRUE(seen.insert(std::u16string(value->view())).second) << constant;
        EXPECT_EQ(common.count(std::u16string(value->view())), 0u) << constant;
    }
    // The common constants are reachable through this class too.
    EXPECT_EQ(RizezivorStringId::BUTTON_OK, u"Button_OK");
}

TEST(RizezivorStringIdTest, IrregularSpellingsAreKeptLetterForLetter) {
    EXPECT_EQ(RizezivorStringId::PLANS_CONFIG_STOP_PLAN_INFO, u"Plans_Config_Stop_Plan_info");
    EXPECT_EQ(RizezivorStringId::PLANS_SETUP_QUESTION_DAYS_OF_WEEK, u"Plans_Setup_Question_Days_of_Week");
    EXPECT_EQ(RizezivorStringId::AUDIO_FAIL_DBT_LOCATION, u"Audio_Fail_DBT_Location");
    EXPECT_EQ(RizezivorStringId::BOOK_GROUP_OT, u"Book_Group_OT");
    EXPECT_EQ(RizezivorStringId::YOUVERSION_BIBLE_REMOVE, u"YouVersion_Bible_Remove");
    EXPECT_EQ(RizezivorStringId::MENU_BIBLE, u"Menu_Bible");
}

TEST(RizezivorStringIdTest, IdsFormedAtRunTimeFindTheListedOnes) {
    const String prefix(u"Book_Group_");
    EXPECT_EQ(prefix + u"OT", RizezivorStringId::BOOK_GROUP_OT);
    EXPECT_EQ(prefix + u"NT", RizezivorStringId::BOOK_GROUP_NT);
    EXPECT_EQ(prefix + u"DC", RizezivorStringId::BOOK_GROUP_DC);

    // The repeat-mode hint id differs from the listed id in letter case only, and the
    // mappings' case-insensitive fallback finds it.
    common::TranslationMappings mappings;
    const String listed[] = {RizezivorStringId::AUDIO_REPEAT_OFF_CONTINUE, RizezivorStringId::AUDIO_REPEAT_OFF_STOP,
                             RizezivorStringId::AUDIO_REPEAT_PAGE, RizezivorStringId::AUDIO_REPEAT_SELECTION};
    for (const String& id : listed) mappings.add(id);
    ASSERT_EQ(AudioRepeatMode::count(), 4);
    for (const AudioRepeatMode& mode : AudioRepeatMode::values()) {
        const String formed = String(u"Audio_") + mode.getText().replace(u'-', u'_');
        auto mapping = mappings.getMapping(formed);
        ASSERT_NE(mapping, nullptr) << formed;
        EXPECT_EQ(mapping->getId(), listed[mode.ordinal()]);
    }
}

} // namespace
} // namespace rizezivor
