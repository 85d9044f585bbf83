#include "rizezivor/youversion/YouVersionPlatform.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using Names = YouVersionPlatform::LanguageNames;

TEST(YouVersionPlatformTest, LicencesGiveTitleAndDownloadFlagOfTheirFirstRow) {
    struct Case {
        std::int32_t id;
        bool downloadable;
        const char16_t* title;
    };
    const Case cases[] = {{0, true, u""}, {2, false, u"CCB, APD, BDS, HD, EIV, SCB and more"}, {3, false, nullptr},
                          {4, true, u"TPT"}, {39, true, u"HPB"}, {1, false, u""}, {-4, false, u""}};
    for (const Case& c : cases) {
        EXPECT_EQ(YouVersionPlatform::canDownloadBibleInBuilder(c.id), c.downloadable) << c.id;
        if (c.title) { EXPECT_EQ(YouVersionPlatform::getLicenseBiblesTitle(c.id), c.title) << c.id; }
    }
    EXPECT_TRUE(YouVersionPlatform::isOmittedBibleId(1849));
    EXPECT_FALSE(YouVersionPlatform::isOmittedBibleId(1848));
}

TEST(YouVersionPlatformTest, NameOverridesIgnoreCaseAndKeepTheirTablesApart) {
    EXPECT_EQ(YouVersionPlatform::getEnglishLanguageNameOverride(u"dyula"), u"Jula (Dyula)");
    EXPECT_EQ(YouVersionPlatform::getEnglishLanguageNameOverride(u"French"), u"French");
    EXPECT_EQ(YouVersionPlatform::getEnglishLanguageNameOverride(u"Español (América Latina)"),
              u"Español (América Latina)");
    EXPECT_EQ(YouVersionPlatform::getLocalizedLanguageNameOverride(u"ESPAÑOL (AMÉRICA LATINA)"), u"Español");
    EXPECT_EQ(YouVersionPlatform::getLocalizedLanguageNameOverride(u"Dyula"), u"Dioula");
    EXPECT_TRUE(YouVersionPlatform::getLocalizedLanguageNameOverride(common::String()).isNull());
}

TEST(YouVersionPlatformTest, LanguageNamesFallBackThroughCodesThenEnglishThenTheCode) {
    const Names names{{u"fr", u"Français"}, {u"en", u"Dyula"}, {u"xx", common::String()}};
    const Names english{{u"en", u"Mamara Senoufo"}};
    struct Case {
        const Names* names;
        const char16_t* code;
        const char16_t* second;
        const char16_t* expected;
    };
    const Case cases[] = {
        {&names, u"fr", nullptr, u"Français"},
        {&names, u"de", u"fr", u"Français"},
        {&names, u"de", nullptr, u"Dioula"},    // "en", through the localized table
        {&names, u"xx", nullptr, u"Dioula"},    // a null entry counts as empty
        {&english, u" ", nullptr, u"Mamara (Minianka)"},
        {nullptr, u"abc", nullptr, u"abc"},
        {nullptr, u"", nullptr, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YouVersionPlatform::getLocalizedLanguageName(c.names, c.code, common::String(c.second)), c.expected)
            << common::String(c.code).toUtf8();
    }
    const Names empty;
    EXPECT_EQ(YouVersionPlatform::getLocalizedLanguageName(&empty, u"abc"), u"abc");
    EXPECT_EQ(YouVersionPlatform::getEnglishLanguageName(&english, u"ignored"), u"Minyanka");
    EXPECT_EQ(YouVersionPlatform::getEnglishLanguageName(&empty, u"en"), u"");
    EXPECT_EQ(YouVersionPlatform::getDisplayNameForCode(&names, u"  "), u"");
}

TEST(YouVersionPlatformTest, AddressesAreHttpsWithTheirPaths) {
    EXPECT_TRUE(YouVersionPlatform::YOUVERSION_PLATFORM_API.startsWith(u"https://"));
    EXPECT_TRUE(YouVersionPlatform::YOUVERSION_PLATFORM_API.endsWith(u"/v1/"));
    EXPECT_TRUE(YouVersionPlatform::YOUVERSION_PLATFORM_APPS_WEBSITE.endsWith(u"/platform/apps"));
    EXPECT_TRUE(YouVersionPlatform::YOUVERSION_PLATFORM_LICENSING_WEBSITE.endsWith(u"/platform/licenses"));
    EXPECT_TRUE(YouVersionPlatform::YOUVERSION_PLATFORM_CATALOGUE_WEBSITE.endsWith(u"/bibles"));
}

} // namespace
} // namespace rizezivor
