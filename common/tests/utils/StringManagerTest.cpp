#include "common/utils/StringManager.h"

#include "common/config/CommonStringId.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using common::CommonStringId;
using common::String;
using common::StringList;
using common::StringManager;
using common::TranslationMappings;

namespace {

/// Every test starts and ends with no table installed in the one shared manager.
class StringManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager().setMappings(nullptr); }
    void TearDown() override { manager().setMappings(nullptr); }

    static StringManager& manager() { return StringManager::INSTANCE; }

    /// Installs a new table with the language and returns it for filling.
    static std::shared_ptr<TranslationMappings> install(const char16_t* language) {
        auto table = std::make_shared<TranslationMappings>();
        table->setLanguage(language);
        manager().setMappings(table);
        return table;
    }
};

} // namespace

TEST_F(StringManagerTest, NothingInstalledGivesEmptyTexts) {
    EXPECT_EQ(manager().getString(CommonStringId::BUTTON_OK), u"");
    EXPECT_FALSE(manager().getString(CommonStringId::BUTTON_OK).isNull());
    EXPECT_EQ(manager().getLanguage(), u"");
    EXPECT_EQ(manager().getMappings(), nullptr);
    EXPECT_TRUE(manager().getStrings(u"A").empty());
    EXPECT_FALSE(manager().hasString(u"A"));
    EXPECT_FALSE(manager().hasStringForCurrentLanguage(u"A"));
    manager().setLanguage(u"fr"); // nothing to set
    EXPECT_EQ(manager().getLanguage(), u"");
}

TEST_F(StringManagerTest, InstalledTableIsSharedNotCopied) {
    auto table = install(u"en");
    EXPECT_EQ(manager().getMappings(), table);
    table->addOrModifyTranslation(u"en", u"Button_OK", u"OK");
    EXPECT_EQ(manager().getString(u"Button_OK"), u"OK"); // added after installation
    table->setLanguage(u"fr");
    EXPECT_EQ(manager().getLanguage(), u"fr");
    manager().setLanguage(u"de");
    EXPECT_EQ(table->getLanguage(), u"de");
}

TEST_F(StringManagerTest, RegionalLanguageFallsBackToItsPrimaryLanguage) {
    auto table = install(u"pt-BR");
    table->addOrModifyTranslation(u"en", u"Button_OK", u"OK");
    table->addOrModifyTranslation(u"pt", u"Button_OK", u"Certo");
    EXPECT_EQ(manager().getString(u"Button_OK"), u"Certo");
    EXPECT_FALSE(manager().hasStringForLanguage(u"Button_OK", u"pt-BR"));
    EXPECT_TRUE(manager().hasStringForLanguage(u"Button_OK", u"pt"));

    // Only a tag with a region falls back; the others get the first text.
    EXPECT_EQ(manager().getString(u"Button_OK", u"pt-Latn"), u"OK");
    EXPECT_EQ(manager().getString(u"Button_OK", u"pt_BR"), u"OK");
    EXPECT_EQ(manager().getString(u"Button_OK", u"pt-x-BR"), u"OK"); // private use is no region
}

TEST_F(StringManagerTest, FallbacksForMissingTexts) {
    auto table = install(u"fr");
    auto mapping = table->add(u"A");
    mapping->addTranslation(u"en", u"");
    mapping->addTranslation(u"default", u"x");
    EXPECT_EQ(manager().getString(u"A"), u"x"); // first non-blank text

    table->addOrModifyTranslation(u"fr", u"B", u"");
    table->addOrModifyTranslation(u"en", u"B", u"English");
    EXPECT_EQ(manager().getString(u"B"), u""); // an empty French text counts as found

    table->addOrModifyTranslation(u"fr", u"C", String());
    table->addOrModifyTranslation(u"en", u"C", u"English");
    EXPECT_EQ(manager().getString(u"C"), u"English"); // an absent text does not

    table->addOrModifyTranslation(u"en", u"D", u" ");
    EXPECT_EQ(manager().getString(u"D"), u""); // a mapping without any non-blank text

    EXPECT_EQ(manager().getString(u"Unknown_Id"), u"Unknown_Id");
    EXPECT_EQ(manager().getString(u"b"), u""); // the mapping "B" is found ignoring case
    EXPECT_EQ(manager().getString(u"  "), u"");
    EXPECT_EQ(manager().getString(String()), u"");
    EXPECT_EQ(manager().getString(u"Unknown_Id", String()), u"");
    EXPECT_EQ(manager().getString(u"Unknown_Id", u""), u"Unknown_Id");
}

TEST_F(StringManagerTest, BackslashNBecomesALineBreak) {
    auto table = install(u"en");
    table->addOrModifyTranslation(u"en", u"A", u"one\\ntwo");
    table->addOrModifyTranslation(u"fr", u"A", u" ");
    EXPECT_EQ(manager().getString(u"A"), u"one\ntwo");
    EXPECT_EQ(manager().getStrings(u"A"), (StringList{u"one\\ntwo"})); // as stored, blanks left out
    EXPECT_TRUE(manager().getStrings(u"Missing").empty());
}

TEST_F(StringManagerTest, HasStringTests) {
    auto table = install(u"en");
    table->addOrModifyTranslation(u"fr", u"A", u"a");
    table->addOrModifyTranslation(u"en", u"B", u" ");
    EXPECT_TRUE(manager().hasString(u"A"));
    EXPECT_FALSE(manager().hasString(u"Z"));
    EXPECT_FALSE(manager().hasString(u" "));
    EXPECT_FALSE(manager().hasStringForCurrentLanguage(u"A"));
    EXPECT_TRUE(manager().hasStringForLanguage(u"A", u"fr"));
    EXPECT_FALSE(manager().hasStringForCurrentLanguage(u"B"));
}

TEST_F(StringManagerTest, FormattedStrings) {
    auto table = install(u"en");
    table->addOrModifyTranslation(u"en", u"Version_Number", u"Version %s");
    table->addOrModifyTranslation(u"en", u"Count", u"%,d verses\\nin %s");
    table->addOrModifyTranslation(u"en", u"Bad", u"50% done\\n%s");
    EXPECT_EQ(manager().getStringFormat(u"Version_Number", {u"2.1"}), u"Version 2.1");
    EXPECT_EQ(manager().getStringFormat(u"Count", {31102, u"Genesis"}), u"31,102 verses\nin Genesis");
    // Not a placeholder this formatter knows: the text comes back unformatted.
    EXPECT_EQ(manager().getStringFormat(u"Bad", {u"x"}), u"50% done\n%s");
    EXPECT_EQ(manager().getStringFormat(u"Version_Number", {}), u"Version %s");
}

TEST_F(StringManagerTest, OneConstantEnumeration) {
    EXPECT_EQ(StringManager::values().size(), 1u);
    EXPECT_EQ(StringManager::values()[0], &StringManager::INSTANCE);
    EXPECT_EQ(&StringManager::valueOf("INSTANCE"), &StringManager::INSTANCE);
    EXPECT_THROW(StringManager::valueOf("instance"), common::InvalidArgumentException);
    EXPECT_EQ(StringManager::fromOrdinal(0), &StringManager::INSTANCE);
    EXPECT_EQ(StringManager::fromOrdinal(1), nullptr);
    EXPECT_EQ(StringManager::INSTANCE.ordinal(), 0);
    EXPECT_EQ(StringManager::INSTANCE.name(), "INSTANCE");
}

// A background lookup (as the search does) while the main thread switches the language and
// installs new tables: every answer must be one of the texts of a table, and no table may be
// freed while a lookup still reads it.
TEST_F(StringManagerTest, LookupsWhileLanguageAndTablesChange) {
    auto makeTable = [](const char16_t* suffix) {
        auto table = std::make_shared<TranslationMappings>();
        for (const char16_t* language : {u"en", u"fr", u"pt"}) {
            table->addOrModifyTranslation(language, u"Greeting", String(language) + u"-" + suffix);
        }
        return table;
    };
    const std::vector<String> valid = {u"en-1", u"fr-1", u"pt-1", u"en-2", u"fr-2", u"pt-2"};
    manager().setMappings(makeTable(u"1"));

    std::atomic<bool> stop{false};
    std::atomic<int> lookups{0};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!stop.load() || lookups.load() < 1000) {
            String text = manager().getString(u"Greeting");
            String language = manager().getLanguage();
            if (std::find(valid.begin(), valid.end(), text) == valid.end()) ++wrong;
            if (language.isEmpty()) ++wrong;
            ++lookups;
        }
    });
    const char16_t* languages[] = {u"en", u"fr", u"pt-BR"};
    for (int round = 0; round < 2000; ++round) {
        if (round % 50 == 0) manager().setMappings(makeTable(round % 100 == 0 ? u"1" : u"2"));
        manager().setLanguage(languages[round % 3]);
    }
    stop = true;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GE(lookups.load(), 1000);
}
