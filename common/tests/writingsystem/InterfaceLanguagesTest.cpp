/*
 * Checks that a new InterfaceLanguages is empty and follows the system language, and that an added
 * writing system is found both by its code and as the first enabled one.
 */
#include "common/writingsystem/InterfaceLanguages.h"

#include <gtest/gtest.h>

#include <memory>

using common::InterfaceLanguages;
using common::WritingSystem;
using common::WritingSystemType;

TEST(InterfaceLanguagesTest, FlagAndListBehaviour) {
    InterfaceLanguages languages;
    EXPECT_TRUE(languages.isUseSystemLanguageAsDefault());
    EXPECT_TRUE(languages.isEmpty());
    languages.setUseSystemLanguageAsDefault(false);
    EXPECT_FALSE(languages.isUseSystemLanguageAsDefault());

    auto fr = std::make_shared<WritingSystem>(u"fr");
    fr->setType(WritingSystemType::INTERFACE);
    fr->setFontFamily(WritingSystem::SYSTEM_FONT);
    languages.add(fr);
    // Comparing pointers shows that the list hands back the same object.
    EXPECT_EQ(languages.getWritingSystem(u"fr"), fr);
    EXPECT_EQ(languages.getFirstEnabledWritingSystem(), fr);
    EXPECT_TRUE(languages.getWritingSystem(u"fr")->usesSystemFont());
}
