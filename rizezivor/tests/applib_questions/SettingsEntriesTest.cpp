/*
 * Checks the settings entries that AppLibrary builds for a publication: which ones appear, in what
 * order, and with what columns, choices and defaults. makeFullLibrary prepares a library in which
 * no entry's condition fails, and a test then changes the part it is about and builds the list
 * again. build, keysOf and defaultOf turn the result into values to compare, with kAllKeys as the
 * full expected list. These helpers work on a list made at the moment of the call, so a change to
 * the library has to come before the call that should show it.
 */
#include "QuestionsTestSupport.h"

#include "common/appdef/Values.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "common/media/BorderPosition.h"
#include "common/media/MediaAccessMethod.h"
#include "common/settings/UserPreferenceSettings.h"
#include "common/writingsystem/WritingSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::String;
using common::StringList;
using common::UserPreferenceSettings;
using common::UserPreferenceSettingType;
using rizezivor::AppLibrary;
using rizezivor::BookType;
using rizezivor::questionstest::addBook;
using rizezivor::questionstest::makeLibrary;

namespace {

// Every feature that a settings entry's condition names.
const char16_t* const kSettingsFeatures[] = {
    u"settings-verse-numbers",         u"settings-verse-layout",
    u"settings-show-border",           u"settings-red-letters",
    u"wj-enabled",                     u"settings-glossary-links",
    u"settings-display-images-in-bible-text", u"settings-audio-highlight-phrase",
    u"settings-audio-speed",           u"settings-audio-access-method",
    u"settings-audio-download-mode",   u"settings-display-videos-in-bible-text",
    u"settings-video-access-method",   u"settings-verse-of-the-day",
    u"settings-verse-of-the-day-time", u"settings-verse-of-the-day-book-collection",
    u"settings-daily-reminder",        u"settings-daily-reminder-time",
    u"settings-book-selection",        u"settings-verse-selection",
    u"settings-keep-screen-on",        u"settings-share-usage-data",
    u"settings-interface-language",    u"settings-app-layout-direction",
    u"settings-resize-keyboard",
};

// Listed in screen order and compared as a whole vector, so a moved or doubled key fails as surely
// as a lost one. There are 24 keys for the 25 features above, because wj-enabled has no entry of
// its own, though red-letters goes when it is off. A key is not always its feature without the
// prefix: no feature is called settings-glossary-words or settings-audio-auto-download.
const std::vector<std::string> kAllKeys = {
    "verse-numbers",       "verse-layout",          "show-border",
    "red-letters",         "glossary-words",        "display-images-in-bible-text",
    "audio-highlight-phrase", "audio-speed",        "audio-access-method",
    "audio-auto-download", "display-videos-in-bible-text", "video-access-method",
    "verse-of-the-day",    "verse-of-the-day-time", "verse-of-the-day-book-collection",
    "daily-reminder",      "daily-reminder-time",   "book-selection",
    "verse-selection",     "keep-screen-on",        "share-usage-data",
    "interface-language",  "app-layout-direction",  "resize-keyboard",
};

/// A library whose publication meets every condition of the entries, with every feature of
/// the conditions on.
std::shared_ptr<AppLibrary> makeFullLibrary(common::TomewrightProgram edition = common::TomewrightProgram::QELMO) {
    // The edition counts as a condition too: with QELMO all 24 keys appear, with TOLVE only 13 of
    // them, whatever content is added below.
    auto library = makeLibrary(edition);
    auto& config = library->getConfig();
    // These switches are just half of what many entries need. The traits, images, videos and books
    // added below satisfy the other half, so a test can take away either half by itself.
    for (const char16_t* name : kSettingsFeatures) config.getFeatures().setValue(String(name), String(u"true"));
    for (const char16_t* trait : {u"has-verse-numbers", u"has-sync-audio", u"has-audio", u"has-multiple-books"}) {
        // The traits are set by hand and not worked out from the content, so has-multiple-books
        // holds although this function adds a single book. Tests rely on this when they turn one
        // trait off and leave the content alone.
        config.setTrait(String(trait), true);
    }
    config.getBorderImages().add(String(u"top.png"), common::BorderPosition::TOP, std::nullopt, 10, 10);
    // The illustrations collection may not exist yet, so it is made when the getter gives null;
    // without that the next add would go through a null pointer.
    auto illustrations = config.getIllustrations();
    if (!illustrations) illustrations = config.getImageCollections().add(common::AppConfig::IMAGE_ILLUSTRATION);
    illustrations->add();
    library->getVideos().add();
    auto source = config.getAudioSources().add(common::AudioSourceType::DOWNLOAD);
    source->getAccessMethods().insert(common::MediaAccessMethod::STREAM);
    source->getAccessMethods().insert(common::MediaAccessMethod::DOWNLOAD);
    config.getAnalytics().getProviders().add(String(u"firebase"));
    for (const char16_t* code : {u"en", u"fr"}) {
        auto language = std::make_shared<common::WritingSystem>(String(code));
        language->setEnabled(true);
        config.getInterfaceLanguages().add(language);
    }
    config.getKeyboards().add(String(u"keyboard.zip"));

    // Two collections are needed here, because the entry that chooses the collection for the verse
    // of the day disappears when one collection is left to choose from. Their English names come
    // back as the labels of that entry.
    auto first = library->addBookCollection(String(u"C01"));
    first->getName().add(String(u"en"), String(u"First Version"));
    // This book is what keeps glossary-words in the list. It sits in C01, so emptying that
    // collection's books is enough to lose the entry.
    addBook(*first, u"GLO", BookType::GLOSSARY);
    auto second = library->addBookCollection(String(u"C02"));
    second->getName().add(String(u"en"), String(u"Second Version"));
    return library;
}

// Repeats are kept and nothing is sorted, so the result shows the list exactly as the screen would
// walk through it.
std::vector<std::string> keysOf(const UserPreferenceSettings& settings) {
    std::vector<std::string> keys;
    for (const auto& setting : settings) keys.push_back(setting->getKey().toUtf8());
    return keys;
}

// Fills an empty local list on each call and does not go through getUserPreferenceSettings, so a
// list the library may already hold cannot hide a later change.
UserPreferenceSettings build(AppLibrary& library) {
    UserPreferenceSettings settings;
    library.initUserPreferenceSettings(settings);
    return settings;
}

// Writes to the publication's features. A book collection has features of its own, which the tests
// set through getBookCollection instead.
void setFeature(AppLibrary& library, const char16_t* name, const char16_t* value) {
    library.getConfig().getFeatures().setValue(String(name), String(value));
}

// Rebuilds the list for each question, so a loop can change a feature and ask again. A missing
// entry gives a marker text that matches no expected default, and the test then fails with a
// readable value instead of following a null pointer.
String defaultOf(AppLibrary& library, const char16_t* key) {
    auto setting = build(library).getFromKey(String(key));
    return setting ? setting->getDefaultValue() : String(u"<missing>");
}

} // namespace

TEST(SettingsEntriesTest, EveryEntryInScreenOrderWhenEveryConditionHolds) {
    auto library = makeFullLibrary();
    EXPECT_EQ(keysOf(build(*library)), kAllKeys);
}

TEST(SettingsEntriesTest, ColumnsOfTheLibrarysOwnEntries) {
    auto library = makeFullLibrary();
    const UserPreferenceSettings settings = build(*library);
    struct Row {
        const char16_t* key;
        UserPreferenceSettingType type;
        const char16_t* category;
        const char16_t* title;
        const char16_t* summary; // null: none
    };
    // Sixteen of the 24 entries have their columns checked here. The others, such as
    // audio-access-method and keep-screen-on, are checked in this file for presence and order
    // only, so a changed title or type there goes unnoticed by this test.
    const Row rows[] = {
        {u"verse-numbers", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Text_Display", u"Settings_Verse_Numbers", nullptr},
        {u"verse-layout", UserPreferenceSettingType::LIST, u"Settings_Category_Text_Display", u"Settings_Verse_Layout", nullptr},
        {u"show-border", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Text_Display", u"Settings_Show_Border",
         u"Settings_Show_Border_Summary"},
        {u"red-letters", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Text_Display", u"Settings_Red_Letters",
         u"Settings_Red_Letters_Summary"},
        {u"glossary-words", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Text_Display", u"Settings_Glossary_Words", nullptr},
        {u"display-images-in-bible-text", UserPreferenceSettingType::LIST, u"Settings_Category_Text_Display",
         u"Settings_Display_Images_In_Bible_Text", nullptr},
        {u"audio-highlight-phrase", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Audio",
         u"Settings_Audio_Highlight_Phrase", u"Settings_Audio_Highlight_Phrase_Summary"},
        {u"audio-speed", UserPreferenceSettingType::LIST, u"Settings_Category_Audio", u"Settings_Audio_Speed", nullptr},
        {u"display-videos-in-bible-text", UserPreferenceSettingType::LIST, u"Settings_Category_Video",
         u"Settings_Display_Videos_In_Bible_Text", nullptr},
        {u"verse-of-the-day", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Notifications", u"Settings_Verse_Of_The_Day", nullptr},
        {u"verse-of-the-day-time", UserPreferenceSettingType::TIME, u"Settings_Category_Notifications",
         u"Settings_Verse_Of_The_Day_Time", nullptr},
        {u"verse-of-the-day-book-collection", UserPreferenceSettingType::LIST, u"Settings_Category_Notifications",
         u"Settings_Verse_Of_The_Day_Book_Collection", nullptr},
        {u"daily-reminder", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Notifications", u"Settings_Daily_Reminder", nullptr},
        {u"daily-reminder-time", UserPreferenceSettingType::TIME, u"Settings_Category_Notifications",
         u"Settings_Daily_Reminder_Time", nullptr},
        {u"book-selection", UserPreferenceSettingType::LIST, u"Settings_Category_Navigation", u"Settings_Book_Selection", nullptr},
        {u"verse-selection", UserPreferenceSettingType::CHECKBOX, u"Settings_Category_Navigation", u"Settings_Verse_Selection", nullptr},
    };
    for (const auto& row : rows) {
        auto setting = settings.getFromKey(String(row.key));
        // ASSERT rather than EXPECT, because the lines below go through the pointer; a missing
        // entry ends the test at that row, with its key in the message.
        ASSERT_NE(setting, nullptr) << String(row.key).toUtf8();
        EXPECT_EQ(setting->getType(), row.type) << String(row.key).toUtf8();
        EXPECT_EQ(setting->getCategory(), row.category) << String(row.key).toUtf8();
        EXPECT_EQ(setting->getTitle(), row.title) << String(row.key).toUtf8();
        // A row without a summary is checked through hasSummary, since a null pointer is no text
        // to compare with.
        if (row.summary) {
            EXPECT_EQ(setting->getSummary(), row.summary) << String(row.key).toUtf8();
        } else {
            EXPECT_FALSE(setting->hasSummary()) << String(row.key).toUtf8();
        }
        // Works in both directions: a LIST without choices fails, and so does a CHECKBOX or TIME
        // entry that has some.
        EXPECT_EQ(setting->getType() == UserPreferenceSettingType::LIST, setting->hasEntries()) << String(row.key).toUtf8();
    }
}

// Entries are the labels shown and values are what is stored, paired by position. For audio-speed
// the label at index 5 is Settings_Audio_Speed_Normal and the value at index 5 is 1.0, so adding
// or removing a choice must change both lists at the same place.
TEST(SettingsEntriesTest, ChoicesOfTheLists) {
    auto library = makeFullLibrary();
    const UserPreferenceSettings settings = build(*library);
    struct Row {
        const char16_t* key;
        StringList entries;
        StringList values;
    };
    // Labels are of two kinds: names such as Settings_Book_Selection_List, and literal text such
    // as 0.4x or a collection's own name. The speed steps are uneven, with no 0.5 and no 1.5, so
    // the list cannot be made by counting up in tenths.
    const Row rows[] = {
        {u"verse-layout", {u"Settings_Verse_Layout_Paragraphs", u"Settings_Verse_Layout_One_Per_Line"},
         {u"paragraphs", u"one-per-line"}},
        {u"display-images-in-bible-text", {u"Settings_Display_Images_Normal", u"Settings_Display_Images_Hidden"},
         {u"normal", u"hidden"}},
        {u"display-videos-in-bible-text", {u"Settings_Display_Videos_Normal", u"Settings_Display_Videos_Hidden"},
         {u"normal", u"hidden"}},
        {u"audio-speed",
         {u"0.4x", u"0.6x", u"0.7x", u"0.8x", u"0.9x", u"Settings_Audio_Speed_Normal", u"1.1x", u"1.2x", u"1.3x", u"1.4x",
          u"1.6x"},
         {u"0.4", u"0.6", u"0.7", u"0.8", u"0.9", u"1.0", u"1.1", u"1.2", u"1.3", u"1.4", u"1.6"}},
        {u"verse-of-the-day-book-collection", {u"First Version", u"Second Version"}, {u"C01", u"C02"}},
        {u"book-selection", {u"Settings_Book_Selection_List", u"Settings_Book_Selection_Grid"}, {u"list", u"grid"}},
    };
    for (const auto& row : rows) {
        auto setting = settings.getFromKey(String(row.key));
        ASSERT_NE(setting, nullptr) << String(row.key).toUtf8();
        EXPECT_EQ(setting->getEntries(), row.entries) << String(row.key).toUtf8();
        EXPECT_EQ(setting->getValues(), row.values) << String(row.key).toUtf8();
    }
    // The default has to be written exactly like one of the values, here the one at index 5; 1 or
    // 1.00 would be the same speed but a different string.
    EXPECT_EQ(settings.getFromKey(String(u"audio-speed"))->getDefaultValue(), u"1.0");
}

TEST(SettingsEntriesTest, CheckboxDefaultsFollowTheFeatureTruthRule) {
    // The feature that gives the default is not the one that makes the entry appear:
    // settings-verse-numbers shows the checkbox, show-verse-numbers sets its default. The
    // show-border checkbox is left out because its default comes from a runtime value.
    const struct {
        const char16_t* key;
        const char16_t* feature;
    } rows[] = {
        {u"verse-numbers", u"show-verse-numbers"},         {u"red-letters", u"show-red-letters"},
        {u"glossary-words", u"show-glossary-words"},       {u"audio-highlight-phrase", u"audio-highlight-phrase"},
        {u"verse-of-the-day", u"verse-of-the-day-default"}, {u"daily-reminder", u"daily-reminder-default"},
        {u"verse-selection", u"show-verse-selector"},
    };
    // The default is always normalised to true or false, never passed on as written. yes, 1 and
    // TRUE count as true, while On does not, so a configuration that says On gives an unticked
    // box.
    const struct {
        const char16_t* value;
        const char16_t* expected;
    } values[] = {{u"yes", u"true"}, {u"1", u"true"}, {u"On", u"false"}, {u"TRUE", u"true"}, {u"no", u"false"}};
    // One library serves all 35 combinations, which works because each value replaces the one
    // before and defaultOf builds anew.
    auto library = makeFullLibrary();
    for (const auto& row : rows) {
        for (const auto& value : values) {
            setFeature(*library, row.feature, value.value);
            EXPECT_EQ(defaultOf(*library, row.key), value.expected)
                << String(row.key).toUtf8() << " " << String(value.value).toUtf8();
        }
    }
}

TEST(SettingsEntriesTest, TextDefaultsTakeTheFeatureValue) {
    auto library = makeFullLibrary();
    // Unlike the checkbox defaults, these values pass through unchanged, so 06:15 keeps its
    // leading zero.
    setFeature(*library, u"verse-layout", u"one-per-line");
    setFeature(*library, u"verse-of-the-day-time", u"06:15");
    setFeature(*library, u"daily-reminder-time", u"21:00");
    // The feature is book-select but the entry is book-selection; setting a feature named like the
    // entry would not be what this default is read from.
    setFeature(*library, u"book-select", u"grid");
    EXPECT_EQ(defaultOf(*library, u"verse-layout"), u"one-per-line");
    EXPECT_EQ(defaultOf(*library, u"verse-of-the-day-time"), u"06:15");
    EXPECT_EQ(defaultOf(*library, u"daily-reminder-time"), u"21:00");
    EXPECT_EQ(defaultOf(*library, u"book-selection"), u"grid");
}

TEST(SettingsEntriesTest, ImageAndVideoDefaultsFallBackToNormalOnlyWhenUnset) {
    auto library = makeFullLibrary();
    for (const char16_t* key : {u"display-images-in-bible-text", u"display-videos-in-bible-text"}) {
        // For these two entries the key is also the name of the feature that holds the default,
        // separate from the settings- feature that shows the entry. Removing it makes it truly
        // unset, whatever makeLibrary may have put there.
        library->getConfig().getFeatures().removeFeature(String(key));
        EXPECT_EQ(defaultOf(*library, key), u"normal");
        // small is not among the offered values, which are normal and hidden, yet it is kept as
        // the default. The fallback replaces an absent value and does not check a present one.
        setFeature(*library, key, u"small");
        EXPECT_EQ(defaultOf(*library, key), u"small");
    }
}

TEST(SettingsEntriesTest, BorderDefaultFollowsTheRuntimeValue) {
    auto library = makeFullLibrary();
    auto& values = library->getConfig().getRuntimeValues();
    // An absent runtime value means the border is on, so the default is true both when nothing is
    // recorded and when true is; only a recorded false turns it off.
    values.remove(String(u"border-enabled"));
    EXPECT_EQ(defaultOf(*library, u"show-border"), u"true");
    values.putBoolean(String(u"border-enabled"), false);
    EXPECT_EQ(defaultOf(*library, u"show-border"), u"false");
}

TEST(SettingsEntriesTest, VerseOfTheDayCollectionChoice) {
    auto library = makeFullLibrary();
    setFeature(*library, u"verse-of-the-day-book-collection", u"C02");
    EXPECT_EQ(defaultOf(*library, u"verse-of-the-day-book-collection"), u"C02");

    // Blank: the library's first collection, even when it takes no part in the verse of the day.
    setFeature(*library, u"verse-of-the-day-book-collection", u" ");
    // C01 drops out of the choices, and the C03 added next keeps two in the list. Without C03 only
    // C02 would remain and the entry itself would vanish, leaving no default to look at.
    library->getBookCollection(String(u"C01"))->getFeatures().setValue(String(u"bc-allow-verse-of-the-day"), String(u"false"));
    library->addBookCollection(String(u"C03"));
    // Default and choices follow different rules here: the default is C01 while the values offered
    // are C02 and C03, so the default need not be one of the values.
    EXPECT_EQ(defaultOf(*library, u"verse-of-the-day-book-collection"), u"C01");
    // C03 is offered though nothing set bc-allow-verse-of-the-day on it in this test, and it comes
    // after C02, in library order.
    EXPECT_EQ(build(*library).getFromKey(String(u"verse-of-the-day-book-collection"))->getValues(),
              (StringList{u"C02", u"C03"}));

    // One collection left: nothing to choose.
    library->getBookCollection(String(u"C03"))->getFeatures().setValue(String(u"bc-allow-verse-of-the-day"), String(u"no"));
    // With C01 and C03 both out, C02 is the single candidate. The word no shuts a collection out
    // just as false did above.
    EXPECT_EQ(build(*library).getFromKey(String(u"verse-of-the-day-book-collection")), nullptr);
}

TEST(SettingsEntriesTest, ConditionsOfThePublication) {
    struct Case {
        const char* what;
        void (*change)(AppLibrary&);
        // The keys that must vanish, with all the others staying. This catches a condition that
        // reaches too far: without audio only audio-speed goes, while audio-highlight-phrase stays
        // because it depends on has-sync-audio.
        std::vector<std::string> gone;
    };
    // Each case breaks one condition and leaves the settings- features on. Some conditions are
    // shared: has-verse-numbers carries six entries, among them those for the verse of the day,
    // and the videos carry two.
    const Case cases[] = {
        {"no verse numbers",
         [](AppLibrary& l) { l.getConfig().setTrait(String(u"has-verse-numbers"), false); },
         {"verse-numbers", "verse-layout", "verse-of-the-day", "verse-of-the-day-time", "verse-of-the-day-book-collection",
          "verse-selection"}},
        {"no border images", [](AppLibrary& l) { l.getConfig().getBorderImages().clear(); }, {"show-border"}},
        {"words of Jesus off", [](AppLibrary& l) { setFeature(l, u"wj-enabled", u"false"); }, {"red-letters"}},
        {"no glossary book",
         [](AppLibrary& l) { l.getBookCollection(String(u"C01"))->getBooks().clear(); },
         {"glossary-words"}},
        {"no illustrations",
         [](AppLibrary& l) { l.getConfig().getImageCollections().clear(); },
         {"display-images-in-bible-text"}},
        {"no synchronised audio",
         [](AppLibrary& l) { l.getConfig().setTrait(String(u"has-sync-audio"), false); },
         {"audio-highlight-phrase"}},
        {"no audio", [](AppLibrary& l) { l.getConfig().setTrait(String(u"has-audio"), false); }, {"audio-speed"}},
        {"no video",
         [](AppLibrary& l) { l.getVideos().clear(); },
         {"display-videos-in-bible-text", "video-access-method"}},
        {"one book", [](AppLibrary& l) { l.getConfig().setTrait(String(u"has-multiple-books"), false); }, {"book-selection"}},
        {"no analytics", [](AppLibrary& l) { l.getConfig().getAnalytics().getProviders().clear(); }, {"share-usage-data"}},
    };
    for (const auto& c : cases) {
        // A new library for each case, because the changes destroy content and would otherwise add
        // up from one case to the next.
        auto library = makeFullLibrary();
        c.change(*library);
        std::vector<std::string> expected;
        // Filtering kAllKeys keeps the screen order in the expected list, so a case also fails if
        // the remaining entries change places.
        for (const auto& key : kAllKeys) {
            if (std::find(c.gone.begin(), c.gone.end(), key) == c.gone.end()) expected.push_back(key);
        }
        EXPECT_EQ(keysOf(build(*library)), expected) << c.what;
    }
}

TEST(SettingsEntriesTest, ReadingEditionShowsOnlyTheRowsWithoutTheScriptureCondition) {
    // The content is the same as for the full list, so the edition alone removes the 11 missing
    // entries. The two display entries for images and videos go, but video-access-method stays.
    auto library = makeFullLibrary(common::TomewrightProgram::TOLVE);
    EXPECT_EQ(keysOf(build(*library)),
              (std::vector<std::string>{"show-border", "audio-highlight-phrase", "audio-speed", "audio-access-method",
                                        "audio-auto-download", "video-access-method", "daily-reminder",
                                        "daily-reminder-time", "keep-screen-on", "share-usage-data",
                                        "interface-language", "app-layout-direction", "resize-keyboard"}));
}

TEST(SettingsEntriesTest, NoEntryWithoutFeaturesAndRebuiltFromScratch) {
    auto library = makeFullLibrary();
    UserPreferenceSettings settings;
    library->initUserPreferenceSettings(settings);
    // The second call gets a list that is already full. It has to empty the list before filling
    // it, or 48 keys would come out instead of 24.
    library->initUserPreferenceSettings(settings);
    EXPECT_EQ(keysOf(settings), kAllKeys);

    // The traits, images and books stay in place, so this shows that content without its feature
    // gives no entry. Using the same list again also shows that old entries are dropped when
    // nothing replaces them.
    for (const char16_t* name : kSettingsFeatures) setFeature(*library, name, u"false");
    library->initUserPreferenceSettings(settings);
    EXPECT_TRUE(settings.isEmpty());
}

TEST(SettingsEntriesTest, TheAppDefinitionBuildsTheListOnFirstRequest) {
    auto library = makeFullLibrary();
    // Nothing has called initUserPreferenceSettings on this library in the test, so the getter
    // itself has to fill the list.
    EXPECT_EQ(keysOf(library->getUserPreferenceSettings()), kAllKeys);
}
