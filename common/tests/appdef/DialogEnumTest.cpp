/*
 * Pins the names and texts of two dialog enums, so a renamed constant or an altered text fails
 * here. The first test hands whole tables to the shared enum checks, and the second feeds near
 * misses to the lookups by text and by name.
 */
#include "common/appdef/ButtonType.h"
#include "common/config/SkipAction.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

using common::String;

TEST(DialogEnumTest, ConstantTables) {
    enumtest::expectConstants<common::ButtonType>({{"OK", u"ok"},
                                                   {"CANCEL", u"cancel"},
                                                   {"YES", u"yes"},
                                                   {"NO", u"no"},
                                                   {"NO_THANKS", u"no-thanks"},
                                                   {"CLOSE", u"close"},
                                                   {"DELETE", u"delete"},
                                                   {"SIGN_OUT", u"sign-out"}});
    enumtest::expectConstants<common::SkipAction>(
        {{"EVERY_TIME", u"every-time"}, {"NEVER_AGAIN", u"never-again"}, {"AFTER_DAYS", u"after-days"}});
}

TEST(DialogEnumTest, UnknownTextsGiveNone) {
    // Each text misses by one thing: an underscore for the hyphen, upper case, no characters, a
    // trailing space. The lookup therefore neither trims nor folds case.
    for (const char16_t* text : {u"no_thanks", u"OK", u"", u"yes "}) {
        EXPECT_FALSE(common::ButtonType::fromString(String(text)).has_value()) << String(text);
    }
    EXPECT_FALSE(common::SkipAction::fromString(String(u"")).has_value());
    EXPECT_FALSE(common::SkipAction::fromString(String()).has_value());
    EXPECT_FALSE(common::SkipAction::fromString(String(u"After-Days")).has_value());
    // This is the text of NO_THANKS; lookup by name must not accept it.
    enumtest::expectValueOfFails<common::ButtonType>("no-thanks");
}
