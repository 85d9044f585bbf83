#include "common/access/Security.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::Security;
using common::SecurityDatabasePath;
using common::SecurityMode;
using common::SkipAction;
using common::String;

TEST(SecurityEnumTest, ConstantTables) {
    enumtest::expectConstants<SecurityMode>({{"ANY_DEVICE", u"any"},
                                             {"CALCULATOR", u"calc"},
                                             {"FALLING_BLOCKS", u"falling-blocks"},
                                             {"SNAKE", u"snake"},
                                             {"REGISTER", u"register"}});
    enumtest::expectConstants<SecurityDatabasePath>({{"APP_SPECIFIC", u"app-specific"}, {"TOP_LEVEL", u"top-level"}});
    EXPECT_FALSE(SecurityMode::fromString(String(u"Register")).has_value());
    EXPECT_FALSE(SecurityDatabasePath::fromString(String()).has_value());
    enumtest::expectValueOfFails<SecurityMode>("register");
}

TEST(SecurityTest, NewSettings) {
    Security security;
    EXPECT_EQ(security.getMode(), SecurityMode::ANY_DEVICE);
    const auto& features = security.getFeatures();
    EXPECT_EQ(features.size(), 4);
    EXPECT_EQ(features.getValueOrDefault(Security::FEATURE_REQUIRE_INTERNET, String()), u"false");
    EXPECT_EQ(features.getValueOrDefault(Security::FEATURE_CALCULATOR_CODE, String()), u"");
    EXPECT_EQ(features.getValueOrDefault(Security::FEATURE_GAME_ACCESS_SEQUENCE, String()), u"");
    EXPECT_EQ(features.getValueOrDefault(Security::FEATURE_RELOCK_ON_BACKGROUND, String()), u"true");
    EXPECT_FALSE(security.hasCalculatorCode());
    EXPECT_FALSE(security.hasGameAccessSequence());
    EXPECT_TRUE(security.isRelockOnBackgroundEnabled());
    EXPECT_EQ(security.getRegistrationSkipAction(), SkipAction::EVERY_TIME);
    EXPECT_EQ(security.getUsersDatabasePath(), SecurityDatabasePath::APP_SPECIFIC);
}

TEST(SecurityTest, UsersDatabasePathFallsBackToAppSpecific) {
    const std::pair<const char16_t*, SecurityDatabasePath> cases[] = {
        {u"top-level", SecurityDatabasePath::TOP_LEVEL},
        {u"app-specific", SecurityDatabasePath::APP_SPECIFIC},
        {u"Top-Level", SecurityDatabasePath::APP_SPECIFIC},
        {u"", SecurityDatabasePath::APP_SPECIFIC},
    };
    for (const auto& [text, path] : cases) {
        Security security;
        security.getFeatures().setValue(Security::FEATURE_USERS_DATABASE_PATH, String(text));
        EXPECT_EQ(security.getUsersDatabasePath(), path) << String(text);
    }
}

TEST(SecurityTest, SkipActionFallsBackToEveryTime) {
    const std::pair<const char16_t*, SkipAction> cases[] = {
        {u"after-days", SkipAction::AFTER_DAYS},
        {u"never-again", SkipAction::NEVER_AGAIN},
        {u"After-days", SkipAction::EVERY_TIME},
        {u"", SkipAction::EVERY_TIME},
    };
    for (const auto& [text, action] : cases) {
        Security security;
        security.getFeatures().setValue(Security::FEATURE_REGISTER_SKIP_ACTION, String(text));
        EXPECT_EQ(security.getRegistrationSkipAction(), action) << String(text);
    }
}

TEST(SecurityTest, GameAccessSequences) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"UDLR", true},
        {u"uDlR", true},
        {u"UDLRUDLRUDLRUDLRUDLR", true}, // twenty
        {u"UDL", false},
        {u"UDLRUDLRUDLRUDLRUDLRU", false}, // twenty-one
        {u"UDLR ", false},
        {u"UDLX", false},
        {u"", false},
    };
    for (const auto& [sequence, valid] : cases) {
        Security security;
        security.setGameAccessSequence(String(sequence));
        EXPECT_EQ(security.hasValidGameAccessSequence(), valid) << String(sequence);
    }
    Security security;
    security.setGameAccessSequence(String(u"UDLR "));
    EXPECT_TRUE(security.hasGameAccessSequence()); // set, though not valid
    security.getFeatures().removeFeature(Security::FEATURE_GAME_ACCESS_SEQUENCE);
    EXPECT_EQ(security.getGameAccessSequence(), u"");
}

TEST(SecurityTest, CalculatorCodeAndRelock) {
    Security security;
    security.setCalculatorCode(String(u"1234"));
    EXPECT_TRUE(security.hasCalculatorCode());
    EXPECT_EQ(security.getCalculatorCode(), u"1234");
    security.setRelockOnBackgroundEnabled(false);
    EXPECT_FALSE(security.isRelockOnBackgroundEnabled());
    const std::pair<const char16_t*, bool> values[] = {
        {u"TRUE", true}, {u"1", true}, {u"on", true}, {u"yes", true}, {u"YES", false}, {u"0", false}, {u"", false},
    };
    for (const auto& [value, on] : values) {
        security.getFeatures().setValue(Security::FEATURE_RELOCK_ON_BACKGROUND, String(value));
        EXPECT_EQ(security.isRelockOnBackgroundEnabled(), on) << String(value);
    }
    security.getFeatures().removeFeature(Security::FEATURE_RELOCK_ON_BACKGROUND);
    EXPECT_FALSE(security.isRelockOnBackgroundEnabled());
}

TEST(SecurityTest, DefaultStylesBelongToRegisterOnly) {
    const auto& rows = Security::SECURITY_STYLES;
    const auto registerRows =
        std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.marks == u"R"; });
    EXPECT_EQ(registerRows, 25);
    EXPECT_EQ(rows.front().selector, u"body.user-add");
    EXPECT_EQ(rows.back().selector, u"div.app-version");
    // Declarations are kept exactly as published, the missing last semicolon included.
    const auto userBlock = std::find_if(rows.begin(), rows.end(),
                                        [](const auto& row) { return row.selector == u"div.user-block"; });
    ASSERT_NE(userBlock, rows.end());
    EXPECT_TRUE(userBlock->declarations.ends_with(u"padding-right: 8px"));

    Security security;
    EXPECT_FALSE(security.isStyleIncluded(String(u"R")));
    security.setMode(SecurityMode::REGISTER);
    EXPECT_TRUE(security.isStyleIncluded(String(u"R")));
    EXPECT_FALSE(security.isStyleIncluded(String(u"-")));
    security.setMode(SecurityMode::fromString(String(u"Register"))); // unknown: no mode
    EXPECT_FALSE(security.getMode().has_value());
    EXPECT_FALSE(security.isStyleIncluded(String(u"R")));
}

TEST(SecurityTest, RegisterAddsItsStylesAndRemovesTheOthers) {
    Security security;
    EXPECT_EQ(security.getStyles().size(), 0);
    security.getStyles().addStyle(String(u"div.title"), String(u"Title"), String(u"color: red;"), String(u""));
    security.getStyles().addStyle(String(u"div.user-block"), String(u"List"), String(u"margin: 0;"), String(u""));
    security.setMode(SecurityMode::REGISTER);
    EXPECT_EQ(security.getStyles().size(), 25);
    EXPECT_TRUE(security.getStyles()
                    .getStyle(String(u"div.title"))
                    ->getCssRule(common::CssRuleStyle::SINGLE_LINE)
                    .contains(u"color: red"));
    EXPECT_FALSE(security.getStyles().hasStyle(String(u"div.user-block")));
    EXPECT_EQ(security.getStyles().get(0)->getName(), u"div.title"); // present before, kept in place
    EXPECT_EQ(security.getStyles().get(1)->getName(), u"body.user-add");
    security.setMode(SecurityMode::ANY_DEVICE);
    EXPECT_EQ(security.getStyles().size(), 0);
}

TEST(SecurityTest, RequiredMessagesOfRegister) {
    Security security;
    EXPECT_TRUE(security.hasRequiredMessages());
    security.setMode(SecurityMode::REGISTER);
    EXPECT_FALSE(security.hasRequiredMessages());
    const String ids[] = {Security::MESSAGE_ACCESS_ADD_USER_TITLE, Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP,
                          Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_BOTTOM,
                          Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE};
    for (const String& id : ids) security.getMessages().addOrModifyTranslation(String(u"en"), id, String(u"  "));
    EXPECT_FALSE(security.hasRequiredMessages()); // the completed title is missing
    security.getMessages().add(String(u"access_registration_completed_title")); // found ignoring case, no text
    EXPECT_TRUE(security.hasRequiredMessages());
    security.setMode(std::nullopt);
    EXPECT_TRUE(security.hasRequiredMessages());
}

// A copy owns its lists, messages included: a copy of a "register" settings object is as
// complete as the original, and changing one leaves the other.
TEST(SecurityTest, CopyKeepsEverythingAndSharesNothing) {
    Security original;
    original.setMode(SecurityMode::REGISTER);
    for (const String& id :
         {Security::MESSAGE_ACCESS_ADD_USER_TITLE, Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP,
          Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_BOTTOM, Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE,
          Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_TITLE}) {
        original.getMessages().addOrModifyTranslation(String(u"en"), id, String(u"text"));
    }
    auto field = original.getUserDetails().add(String(u"Region"), String(u"region"));
    field->setRequired(true);
    field->setMaxLength(20);
    field->addListItem(String(u"n"))->getDisplayName().addOrModifyDefault(String(u"North"));
    original.getFeatures().removeFeature(Security::FEATURE_CALCULATOR_CODE);

    Security copy(original);
    EXPECT_EQ(copy.getMode(), SecurityMode::REGISTER);
    EXPECT_TRUE(copy.hasRequiredMessages());
    EXPECT_EQ(copy.getStyles().size(), 25);
    EXPECT_EQ(copy.getFeatures().size(), 3); // the removed default stays removed
    ASSERT_EQ(copy.getUserDetails().size(), 1);
    const auto& copied = *copy.getUserDetails().get(0);
    EXPECT_TRUE(copied.isRequired());
    EXPECT_EQ(copied.getMaxLength(), 20);
    ASSERT_EQ(copied.getListItems().size(), 1);
    EXPECT_NE(copied.getListItems().get(0).get(), field->getListItems().get(0).get());
    EXPECT_EQ(copied.getListItems().get(0)->getDisplayName().getFirstText(), u"North");

    original.getMessages().clear();
    original.getStyles().clear();
    field->getTitle().addOrModifyDefault(String(u"Changed"));
    EXPECT_TRUE(copy.hasRequiredMessages());
    EXPECT_EQ(copy.getStyles().size(), 25);
    EXPECT_EQ(copied.getTitle().getFirstText(), u"Region");

    Security assigned;
    assigned = copy;
    EXPECT_TRUE(assigned.hasRequiredMessages());
    assigned.copyFrom(nullptr);
    EXPECT_EQ(assigned.getUserDetails().size(), 1);
}
