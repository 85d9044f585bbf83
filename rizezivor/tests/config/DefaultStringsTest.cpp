#include "rizezivor/config/DefaultStrings.h"

#include "common/config/TranslationMappings.h"
#include "common/lang/Create.h"
#include "common/utils/StringManager.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

namespace rizezivor {
namespace {

using common::String;
using common::TomewrightProgram;
using common::TranslationMappings;

const String kEnglish(u"en");

/// A configuration of the edition whose mappings hold exactly the default strings.
std::shared_ptr<Config> configWithDefaults(const std::optional<TomewrightProgram>& edition) {
    auto config = common::create<Config>(edition);
    config->getTranslationMappings().clear();
    DefaultStrings::addDefaultTranslations(*config);
    return config;
}

/// Id -> English text of every mapping; fails the test when an id appears twice.
std::map<std::u16string, std::u16string> englishTexts(const TranslationMappings& mappings) {
    std::map<std::u16string, std::u16string> texts;
    for (const auto& mapping : mappings) {
        const bool added = texts.emplace(std::u16string(mapping->getId().view()),
                                         std::u16string(mapping->getTranslations().getString(kEnglish).view()))
                               .second;
        EXPECT_TRUE(added) << mapping->getId() << " has two rows for one edition";
    }
    return texts;
}

struct KnownIds {
    std::unordered_set<std::u16string> scripture;
    std::unordered_set<std::u16string> common;
};

KnownIds knownIds() {
    KnownIds ids;
#define KAV_SCRIPTURE_ID(constant, value) ids.scripture.insert(std::u16string(value));
#define KAV_COMMON_ID(constant, value) ids.common.insert(std::u16string(value));
    KAV_RIZEZIVOR_STRING_IDS(KAV_SCRIPTURE_ID)
    KAV_COMMON_STRING_IDS(KAV_COMMON_ID)
#undef KAV_SCRIPTURE_ID
#undef KAV_COMMON_ID
    return ids;
}

/// Installs mappings in the shared string manager for one test and restores the previous ones.
class InstalledMappings {
public:
    explicit InstalledMappings(const TranslationMappings& mappings)
        : mPrevious(common::StringManager::INSTANCE.getMappings()), mMappings(std::make_shared<TranslationMappings>()) {
        mMappings->copyFrom(&mappings);
        common::StringManager::INSTANCE.setMappings(mMappings);
    }
    ~InstalledMappings() { common::StringManager::INSTANCE.setMappings(mPrevious); }
    InstalledMappings(const InstalledMappings&) = delete;
    InstalledMappings& operator=(const InstalledMappings&) = delete;

private:
    std::shared_ptr<TranslationMappings> mPrevious;
    std::shared_ptr<TranslationMappings> mMappings;
};

TEST(DefaultStringsTest, EachEditionTakesItsRowsInTableOrder) {
    struct Case {
        std::optional<TomewrightProgram> edition;
        int mappings;
        const char16_t* firstId;
        const char16_t* firstText;
    };
    const Case cases[] = {
        {TomewrightProgram::QELMO, 481, u"Menu_Bible", u"Bible"},
        {TomewrightProgram::TOLVE, 215, u"Menu_Contents", u"Contents"},
        // Every edition other than the reading one, and none, takes the scripture rows.
        {TomewrightProgram::MIWEN, 481, u"Menu_Bible", u"Bible"},
        {std::nullopt, 481, u"Menu_Bible", u"Bible"},
    };
    for (const Case& c : cases) {
        auto config = configWithDefaults(c.edition);
        const TranslationMappings& mappings = config->getTranslationMappings();
        ASSERT_EQ(mappings.size(), c.mappings);
        EXPECT_EQ(mappings.get(0)->getId(), c.firstId);
        EXPECT_EQ(mappings.get(0)->getTranslations().getString(kEnglish), c.firstText);
        for (const auto& mapping : mappings) {
            // One translation each, stored under "en" rather than the default entry.
            ASSERT_EQ(mapping->getTranslations().size(), 1) << mapping->getId();
            EXPECT_EQ(mapping->getTranslations().get(0)->getLanguage(), kEnglish);
        }
        EXPECT_EQ(englishTexts(mappings).size(), static_cast<std::size_t>(c.mappings));
    }
}

TEST(DefaultStringsTest, ANewOrClearedConfigurationCarriesItsEditionsStrings) {
    auto scripture = common::create<Config>(TomewrightProgram::QELMO);
    auto reading = common::create<Config>(TomewrightProgram::TOLVE);
    EXPECT_EQ(scripture->getTranslationMappings().size(), 481);
    EXPECT_EQ(reading->getTranslationMappings().size(), 215);
    // Clearing sets the defaults again on fresh mappings: no second copy of each id.
    scripture->clear();
    EXPECT_EQ(scripture->getTranslationMappings().size(), 481);

    // An app definition that names the reading edition switches the edition afterwards; the
    // installed texts stay those of the scripture edition until the defaults are set again.
    scripture->setProgram(TomewrightProgram::TOLVE);
    EXPECT_EQ(scripture->getTranslationMappings().getTranslatedString(u"History_None_Info", u"en"),
              u"Items will be added here as you select different books and chapters.");
    EXPECT_EQ(scripture->getTranslationMappings().getTranslatedString(u"Menu_Bible", u"en"), u"Bible");
}

TEST(DefaultStringsTest, RowsSplitIntoBothEditionsScriptureOnlyAndReadingOnly) {
    const auto scripture = englishTexts(configWithDefaults(TomewrightProgram::QELMO)->getTranslationMappings());
    const auto reading = englishTexts(configWithDefaults(TomewrightProgram::TOLVE)->getTranslationMappings());
    int both = 0;
    std::set<std::u16string> differing;
    for (const auto& [id, text] : reading) {
        auto found = scripture.find(id);
        ASSERT_NE(found, scripture.end()) << "reading-only id " << String(id);
        if (found->second == text) {
            ++both;
        } else {
            differing.insert(id);
        }
    }
    EXPECT_EQ(both, 213);
    EXPECT_EQ(differing, (std::set<std::u16string>{u"History_None_Info", u"Notification_Daily_Reminder_Message"}));
    EXPECT_EQ(scripture.size() - reading.size(), 266u); // the 268 scripture-only rows less the 2 with a reading twin

    EXPECT_EQ(scripture.at(u"History_None_Info"), u"Items will be added here as you select different books and chapters.");
    EXPECT_EQ(reading.at(u"History_None_Info"), u"Items will be added here as you select different books and pages.");
    EXPECT_EQ(scripture.at(u"Notification_Daily_Reminder_Message"), u"Time to read or listen to God's Word");
    EXPECT_EQ(reading.at(u"Notification_Daily_Reminder_Message"), u"It's time to read!");
    EXPECT_EQ(reading.count(u"Menu_Plans"), 0u);
    EXPECT_EQ(reading.count(u"Button_Read"), 0u);
}

TEST(DefaultStringsTest, EveryIdIsAKnownIdAndEveryKnownIdHasARowExceptNine) {
    const auto scripture = englishTexts(configWithDefaults(TomewrightProgram::QELMO)->getTranslationMappings());
    const KnownIds known = knownIds();
    const auto& scriptureIds = known.scripture;
    const auto& commonIds = known.common;
    int scriptureRows = 0;
    int commonRows = 0;
    for (const auto& [id, text] : scripture) {
        if (scriptureIds.count(id)) {
            ++scriptureRows;
        } else if (commonIds.count(id)) {
            ++commonRows;
        } else {
            ADD_FAILURE() << "unknown id " << String(id);
        }
    }
    EXPECT_EQ(scriptureRows, 222);
    EXPECT_EQ(commonRows, 259);

    const std::set<std::u16string> withoutRow = {
        u"Chapter_Introduction_Title", u"Chapter_Introduction_Symbol", u"Settings_Glossary_Words",
        u"Settings_Category_General", u"Settings_Resize_Keyboard_Not_Selected", u"Share_Apk_Link",
        // The access-PIN ids of the shared set are not used by these apps.
        u"Security_Device_Id", u"Security_Enter_PIN", u"Security_Incorrect_PIN"};
    for (const auto* ids : {&scriptureIds, &commonIds}) {
        for (const auto& id : *ids) {
            EXPECT_EQ(scripture.count(id) == 0, withoutRow.count(id) == 1) << String(id);
        }
    }
}

/// Every "%" of a text starts one of the placeholders that the string lookup and the
/// callers fill; a stray one would break formatting at run time.
bool placeholdersWellFormed(std::u16string_view text) {
    static const std::u16string_view tokens[] = {u"%s", u"%d", u"%,d", u"%%", u"%book", u"%chapter", u"%n%"};
    for (std::size_t i = text.find(u'%'); i != std::u16string_view::npos; i = text.find(u'%', i)) {
        std::size_t length = 0;
        for (std::u16string_view token : tokens) {
            if (text.substr(i, token.size()) == token) length = std::max(length, token.size());
        }
        if (length == 0) return false;
        i += length;
    }
    return true;
}

TEST(DefaultStringsTest, TextsKeepLineBreaksPlaceholdersAndTildes) {
    const auto texts = englishTexts(configWithDefaults(TomewrightProgram::QELMO)->getTranslationMappings());
    for (const auto& [id, text] : texts) {
        EXPECT_FALSE(text.empty()) << String(id);
        EXPECT_EQ(text.find_first_of(u"\\\t\r"), std::u16string::npos) << String(id);
        EXPECT_TRUE(placeholdersWellFormed(text)) << String(id);
    }
    const std::map<std::u16string_view, std::u16string_view> samples = {
        {u"Download_Downloading_Percent", u"Downloading %d%%..."},
        {u"Search_Number_Found", u"Found: %,d"},
        {u"Audio_Downloading", u"Downloading %book %chapter..."},
        {u"Quiz_Score_Page_Message_After", u"out of %n% questions"},
        {u"Plans_Setup_Question_Reminder_Time_1", u"Specify a time for the first reminder (in~the~morning)"},
        {u"Download_Failed_To_Delete_File",
         u"Unable to delete this file.\n\nIt may have been downloaded by a different app, and other apps do not "
         u"have permission to delete it."},
        {u"Plans_Config_Stop_Plan_info", u"To stop this plan and delete your progress information:"},
        {u"Layout_Interlinear", u"Verse by Verse"},
        {u"Menu_Layout", u"Language & Layout"},
        {u"Day_Sunday_Short", u"Sun"},
        {u"Month_May_Short", u"May"},
    };
    for (const auto& [id, text] : samples) {
        EXPECT_EQ(texts.at(std::u16string(id)), text) << String(std::u16string(id));
    }
    EXPECT_TRUE(placeholdersWellFormed(u"100%% of %s"));
    EXPECT_FALSE(placeholdersWellFormed(u"100% sure"));
}

TEST(DefaultStringsTest, ASecondCallAppendsNewMappingsThatLookupsFind) {
    auto config = configWithDefaults(TomewrightProgram::QELMO);
    DefaultStrings::addDefaultTranslations(*config);
    const TranslationMappings& mappings = config->getTranslationMappings();
    ASSERT_EQ(mappings.size(), 962);
    EXPECT_EQ(mappings.get(481)->getId(), u"Menu_Bible");
    EXPECT_EQ(mappings.getMapping(u"Menu_Bible"), mappings.get(481));
}

TEST(DefaultStringsTest, AppDefinitionTextsReplaceOrJoinTheEnglishOnes) {
    auto config = configWithDefaults(TomewrightProgram::QELMO);
    TranslationMappings& mappings = config->getTranslationMappings();
    mappings.addOrModifyTranslation(u"en", u"Menu_Contents", u"Index");
    mappings.addOrModifyTranslation(u"fr", u"Menu_Search", u"Rechercher");
    // A text stored under an id spelled in another case still serves the constant.
    mappings.removeMapping(RizezivorStringId::PLANS_CONFIG_STOP_PLAN_INFO);
    mappings.add(u"Plans_Config_Stop_Plan_Info")->addTranslation(u"en", u"Stop:");
    EXPECT_EQ(mappings.size(), 481);
    EXPECT_EQ(mappings.getTranslations(u"Menu_Contents")->size(), 1);

    InstalledMappings installed(mappings);
    auto& strings = common::StringManager::INSTANCE;
    EXPECT_EQ(strings.getString(u"Menu_Contents", u"en"), u"Index");
    EXPECT_EQ(strings.getString(u"Menu_Search", u"fr"), u"Rechercher");
    EXPECT_EQ(strings.getString(u"Menu_Search", u"de"), u"Search");
    EXPECT_EQ(strings.getString(RizezivorStringId::PLANS_CONFIG_STOP_PLAN_INFO, u"en"), u"Stop:");
    // Ids without a row show the id itself until the app definition supplies a text.
    EXPECT_EQ(strings.getString(RizezivorStringId::CHAPTER_INTRODUCTION_TITLE, u"en"), u"Chapter_Introduction_Title");
    EXPECT_EQ(strings.getString(RizezivorStringId::SETTINGS_GLOSSARY_WORDS, u"en"), u"Settings_Glossary_Words");
}

TEST(DefaultStringsTest, ReadingEditionShowsTheIdForScriptureOnlyStrings) {
    auto config = configWithDefaults(TomewrightProgram::TOLVE);
    InstalledMappings installed(config->getTranslationMappings());
    EXPECT_EQ(common::StringManager::INSTANCE.getString(RizezivorStringId::MENU_PLANS, u"en"), u"Menu_Plans");
    EXPECT_EQ(common::StringManager::INSTANCE.getString(RizezivorStringId::MENU_CONTENTS, u"en"), u"Contents");
}

} // namespace
} // namespace rizezivor
