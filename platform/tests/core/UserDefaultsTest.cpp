/*
 * Stores typed values under text keys in a memory-backed defaults store and reads them back
 * through typed shorthands, which yield nothing when the key is absent or holds another kind. The
 * last test swaps the process-wide store for a local one and back, which must be done before the
 * local store goes out of scope.
 */
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"

#include <gtest/gtest.h>

using platform::MemoryUserDefaults;
using platform::Value;

TEST(UserDefaultsTest, ShorthandsAnswerOnlyForTheirOwnKind) {
    MemoryUserDefaults defaults;
    defaults.set(u"text", Value(u"5"));
    defaults.set(u"integer", Value(5));
    defaults.set(u"real", Value(5.0));
    defaults.set(u"boolean", Value(true));

    EXPECT_EQ(defaults.getText(u"text"), common::String(u"5"));
    // The text "5" is not parsed into a number.
    EXPECT_FALSE(defaults.getInteger(u"text").has_value());
    EXPECT_EQ(defaults.getInteger(u"integer"), 5);
    EXPECT_FALSE(defaults.getText(u"integer").has_value());
    // Numbers are not converted either: integer 5 is no real, and 5.0 is no integer.
    EXPECT_FALSE(defaults.getReal(u"integer").has_value());
    EXPECT_EQ(defaults.getReal(u"real"), 5.0);
    EXPECT_FALSE(defaults.getInteger(u"real").has_value());
    EXPECT_EQ(defaults.getBoolean(u"boolean"), true);
    EXPECT_FALSE(defaults.getText(u"boolean").has_value());
    EXPECT_FALSE(defaults.getText(u"absent").has_value());
}

TEST(UserDefaultsTest, MemoryStoreSetsReplacesRemovesAndClears) {
    MemoryUserDefaults defaults;
    defaults.set(u"k", Value(1));
    // Replacing may change the kind of value, and the key is still listed once below.
    defaults.set(u"k", Value(u"replaced"));
    defaults.set(u"other", Value(2));
    EXPECT_EQ(defaults.getText(u"k"), common::String(u"replaced"));
    EXPECT_EQ(defaults.keys(), (std::vector<common::String>{u"k", u"other"}));
    defaults.remove(u"k");
    EXPECT_FALSE(defaults.get(u"k").has_value());
    defaults.removeAll();
    defaults.set(u"new", Value(3));
    EXPECT_EQ(defaults.keys(), std::vector<common::String>{u"new"});
    EXPECT_TRUE(defaults.synchronize());
}

TEST(UserDefaultsTest, StandardStoreIsAStandInUntilOneIsInstalled) {
    // Taken before anything is installed, so the later comparison can show that the very same
    // object comes back.
    platform::UserDefaults& standIn = platform::standardUserDefaults();
    MemoryUserDefaults installed;
    platform::setStandardUserDefaults(&installed);
    platform::standardUserDefaults().set(u"k", Value(1));
    EXPECT_EQ(installed.getInteger(u"k"), 1);
    platform::setStandardUserDefaults(nullptr);
    EXPECT_EQ(&platform::standardUserDefaults(), &standIn);
    EXPECT_FALSE(standIn.get(u"k").has_value());
}
