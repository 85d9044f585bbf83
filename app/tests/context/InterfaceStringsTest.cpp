// Interface strings of the application context: each named getter returns the text of its own
// id, in the reader's language, and nothing that resolves to no text ever reaches a screen as
// anything but the empty text.

#include "StringsTestSupport.h"

#include "context/DownloadErrorText.h"

#include "common/appdef/AppConfig.h"
#include "common/services/FirebaseConfig.h"
#include "common/config/TranslationMappings.h"
#include "rizezivor/config/Config.h"

#include <vector>

namespace {

using common::String;
using stringstest::ContextFixture;

using Getter = String (app::Vedodurod::*)() const;

struct NamedString {
    const char* name;
    Getter getter;
    const char16_t* id;
    const char16_t* english;
};

// Written out from the interface table, not from the code's own list, so that a getter bound
// to the wrong id shows up.
const std::vector<NamedString>& namedStrings() {
    using V = app::Vedodurod;
    static const std::vector<NamedString> table = {
        {"getSearchCancelButtonTitle", &V::getSearchCancelButtonTitle, u"Search_Cancel_Button", u"Cancel"},
        {"getAboutTitle", &V::getAboutTitle, u"Menu_About", u"About"},
        {"getCompareVersionsTitle", &V::getCompareVersionsTitle, u"Menu_Compare_Versions", u"Compare Versions"},
        {"getMoreInfoTitle", &V::getMoreInfoTitle, u"YouVersion_Bible_More_Info", u"More Info"},
        {"getTextSizeTitle", &V::getTextSizeTitle, u"Menu_Text_Appearance", u"Text Appearance"},
        {"getSettingsMenuTitle", &V::getSettingsMenuTitle, u"Menu_Settings", u"Settings"},
        {"getCloseButtonTitle", &V::getCloseButtonTitle, u"Button_Close", u"Close"},
        {"getSearchButtonTitle", &V::getSearchButtonTitle, u"Search", u"Search"},
        {"getSearchMenuTitle", &V::getSearchMenuTitle, u"Menu_Search", u"Search"},
        {"getMatchWholeWordsTitle", &V::getMatchWholeWordsTitle, u"Search_Match_Whole_Words", u"Match whole words"},
        {"getSearchHint", &V::getSearchHint, u"Search_Text_Hint", u"Search"},
        {"getMatchAccentsTitle", &V::getMatchAccentsTitle, u"Search_Match_Accents", u"Match accents and tones"},
        {"getNoMatchesFoundString", &V::getNoMatchesFoundString, u"Search_No_Matches_Found", u"No matches found"},
        {"getAudioDownloadTitleString", &V::getAudioDownloadTitleString, u"Audio_Download_Title", u"Audio Download"},
        {"getAudioDownloadConfirmString", &V::getAudioDownloadConfirmString, u"Audio_Download_Confirm",
         u"Download audio file?"},
        {"getAudioAutoDownloadString", &V::getAudioAutoDownloadString, u"Audio_Download_Auto",
         u"Download automatically from now on"},
        {"getVideoDownloadTitle", &V::getVideoDownloadTitle, u"Video_Download_Title", u"Video Download"},
        {"getVideoDownloadConfirmString", &V::getVideoDownloadConfirmString, u"Video_Download_Confirm",
         u"Download video file?"},
        {"getYesString", &V::getYesString, u"Button_Yes", u"Yes"},
        {"getNoString", &V::getNoString, u"Button_No", u"No"},
        {"getOKString", &V::getOKString, u"Button_OK", u"OK"},
        {"getConnectToInternetString", &V::getConnectToInternetString, u"Audio_Download_Connect",
         u"To download audio files, please connect to the internet."},
        {"getSinglePaneString", &V::getSinglePaneString, u"Layout_Single_Pane", u"Single Pane"},
        {"getVerseByVerseString", &V::getVerseByVerseString, u"Layout_Interlinear", u"Verse by Verse"},
        {"getTwoPaneString", &V::getTwoPaneString, u"Layout_Two_Pane", u"Two Panes"},
        {"getYouVersionAddBibleString", &V::getYouVersionAddBibleString, u"YouVersion_Add_Bible_Button",
         u"Add Bible..."},
        {"getVODTitleString", &V::getVODTitleString, u"Notification_Verse_Of_The_Day_Title", u"Verse of the Day"},
        {"getDailyReminderTitleString", &V::getDailyReminderTitleString, u"Notification_Daily_Reminder_Title",
         u"Daily Reminder"},
        {"getDailyReminderTextString", &V::getDailyReminderTextString, u"Notification_Daily_Reminder_Message",
         u"Time to read or listen to God's Word"},
        {"getPlanReminderTextString", &V::getPlanReminderTextString, u"Plans_Reminder_Notification_Message",
         u"It's time to read:"},
        {"getOnboardingSkipButtonString", &V::getOnboardingSkipButtonString, u"Onboarding_Button_Skip", u"SKIP"},
        {"getOnboardingStartButtonString", &V::getOnboardingStartButtonString, u"Onboarding_Button_Start",
         u"START"},
        {"getOnboardingNextButtonString", &V::getOnboardingNextButtonString, u"Onboarding_Button_Next", u"NEXT"},
        {"getNotificationsHeaderString", &V::getNotificationsHeaderString, u"Settings_Category_Notifications",
         u"Notifications"},
    };
    return table;
}

common::TranslationMappings& mappings(app::Vedodurod& context) {
    return context.getConfig().getTranslationMappings();
}

TEST_F(ContextFixture, EachNamedGetterGivesTheEnglishDefaultOfItsId) {
    for (const auto& entry : namedStrings()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ((context.get()->*entry.getter)(), String(entry.english));
        EXPECT_EQ(context->getString(entry.id), String(entry.english));
    }
}

TEST_F(ContextFixture, EachNamedGetterReadsItsOwnIdInTheReadersLanguage) {
    // Every id gets a distinct French text: a getter wired to a neighbour's id gives the
    // neighbour's text.
    for (const auto& entry : namedStrings()) {
        mappings(*context).addOrModifyTranslation(u"fr", entry.id, u"fr:" + String(entry.id));
    }
    rizezivor::FactoryCommon::setMappings(*library);
    common::StringManager::INSTANCE.setLanguage(u"fr");
    for (const auto& entry : namedStrings()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ((context.get()->*entry.getter)(), u"fr:" + String(entry.id));
    }
    // A tag with a region reads its primary language; a language without texts falls back.
    common::StringManager::INSTANCE.setLanguage(u"fr-CA");
    EXPECT_EQ(context->getYesString(), String(u"fr:Button_Yes"));
    common::StringManager::INSTANCE.setLanguage(u"de");
    EXPECT_FALSE(context->getYesString().isEmpty());
}

TEST_F(ContextFixture, NothingInstalledGivesTheEmptyTextNeverNull) {
    common::StringManager::INSTANCE.setMappings(nullptr);
    for (const auto& entry : namedStrings()) {
        SCOPED_TRACE(entry.name);
        const String text = (context.get()->*entry.getter)();
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_FALSE(context->getString(u"Button_Yes").isNull());
    EXPECT_EQ(context->getString(u"Button_Yes"), String(u""));
    EXPECT_EQ(context->getString(String()), String(u""));
    EXPECT_FALSE(context->getString(String()).isNull());
    // The composed getters keep their fixed parts.
    EXPECT_EQ(context->getDownloadErrorString(u"x"), String(u"x"));
    EXPECT_EQ(context->getSearchWholeBibleTitle(), String(u"Whole Bible"));
}

TEST_F(ContextFixture, AnUnknownIdGivesTheManagersFallbackAndABlankIdNothing) {
    EXPECT_EQ(context->getString(u"No_Such_String_Id"), String(u"No_Such_String_Id"));
    EXPECT_EQ(context->getString(u"  "), String(u""));
}

TEST_F(ContextFixture, DownloadErrorJoinsTheMessageWithoutASpace) {
    struct {
        const char16_t* message;
        const char16_t* expected;
    } cases[] = {
        {u" timed out", u"Download Error: timed out"},
        {u"timed out", u"Download Error:timed out"},
        {u"", u"Download Error:"},
        {nullptr, u"Download Error:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(context->getDownloadErrorString(String(c.message)), String(c.expected)) << String(c.expected);
    }
}

// What the audio bar and the video maker show: the heading, one space, the message.
TEST_F(ContextFixture, ADownloadFailureReadsAsTheHeadingASpaceAndTheMessage) {
    struct {
        const char16_t* message;
        const char16_t* expected;
    } cases[] = {
        {u"The server could not be reached.", u"Download Error: The server could not be reached."},
        {u" timed out", u"Download Error: timed out"},
        {u"", u"Download Error:"},
        {nullptr, u"Download Error:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(context->getDownloadErrorString(app::downloadErrorMessageAfterHeading(String(c.message))),
                  String(c.expected))
            << String(c.expected);
    }
}

TEST_F(ContextFixture, TheDatabaseRecoveredNoticeNamesTheKeptFileEvenWithoutItsText) {
    const String kept(u"/home/r\u00e9ader/Data/database-damaged-20240102-030405.db");
    EXPECT_EQ(context->getDatabaseRecoveredString(kept),
              u"The file of your notes, highlights and reading plans was damaged. What could still be read was "
              u"recovered; the damaged file is kept at " + kept);
    // A path with "%" in it is an argument, never a placeholder.
    EXPECT_TRUE(context->getDatabaseRecoveredString(u"/d/100%s.db").endsWith(u"kept at /d/100%s.db"));
    common::StringManager::INSTANCE.setMappings(nullptr);
    EXPECT_EQ(context->getDatabaseRecoveredString(kept), kept);
}

TEST_F(ContextFixture, NotificationWarningKeepsTheSpaceEvenWithoutReasons) {
    EXPECT_EQ(context->getNotificationSettingsWarningString(),
              String(u"Please allow this app to send notifications. "));
    config().getFirebaseConfig().getFeatures().addOrModify(common::FirebaseConfig::FIREBASE_MESSAGING, u"true");
    const String withReasons = context->getNotificationSettingsWarningString();
    EXPECT_TRUE(withReasons.startsWith(u"Please allow this app to send notifications. ")) << withReasons;
    EXPECT_GT(withReasons.length(), String(u"Please allow this app to send notifications. ").length());
}

TEST_F(ContextFixture, WholeBibleIsNeverTranslated) {
    mappings(*context).addOrModifyTranslation(u"fr", u"Whole Bible", u"Toute la Bible");
    rizezivor::FactoryCommon::setMappings(*library);
    for (const char16_t* language : {u"en", u"fr"}) {
        common::StringManager::INSTANCE.setLanguage(language);
        EXPECT_EQ(context->getSearchWholeBibleTitle(), String(u"Whole Bible"));
    }
}

TEST_F(ContextFixture, FormatFillsPlaceholdersAndFallsBackToThePlainText) {
    struct {
        const char16_t* text;
        std::vector<common::StringFormatter::Argument> arguments;
        const char16_t* expected;
    } cases[] = {
        {u"%d of %s found", {3, u"Genesis"}, u"3 of Genesis found"},
        {u"%,d matches", {12345}, u"12,345 matches"},
        {u"100%% sure", {}, u"100% sure"},
        // Refused by the formatter: the translated text is shown as it stands.
        {u"wrote %n here", {1}, u"wrote %n here"},
        {u"%s%s%s", {u"a"}, u"%s%s%s"},
        {u"%d books", {u"many"}, u"%d books"},
        {u"ends in %", {}, u"ends in %"},
        {u"%x", {255}, u"%x"},
    };
    for (const auto& c : cases) {
        mappings(*context).addOrModifyTranslation(u"en", u"Test_Format", c.text);
        rizezivor::FactoryCommon::setMappings(*library);
        EXPECT_EQ(context->getStringFormat(u"Test_Format", c.arguments), String(c.expected)) << String(c.text);
    }
}

}  // namespace
