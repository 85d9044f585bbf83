/*
 * Checks that one named setting is read from and written to a key-value store as text. The key
 * type is tested first: which texts yield a key, and that it hashes as its text does. The wrapper
 * tests then go through a storable to an in-memory store and look at the result from both ends,
 * through the wrapper and in the store itself. The last case replaces the process-wide standard
 * store and has to put it back.
 */
#include "app/defaults/DefaultsKey.h"
#include "app/defaults/UserDefaultsStorable.h"
#include "app/defaults/UserDefaultsWrapper.h"

#include "platform/core/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <unordered_set>

using app::DefaultsKey;
using app::UserDefaultsStorable;
using app::UserDefaultsWrapper;
using platform::Value;

namespace {

const common::String kKeyText = u"DarkModeColorThemeOverrideKey";

// The storable is built over the caller's store, so the store must outlive the wrapper; each test
// declares the store first.
UserDefaultsWrapper wrapperOver(platform::UserDefaults& store) {
    return UserDefaultsWrapper(std::make_shared<UserDefaultsStorable>(store));
}

}  // namespace

TEST(DefaultsKeyTest, KeyIsMadeOnlyFromItsExactText) {
    EXPECT_EQ(DefaultsKey::fromString(kKeyText), DefaultsKey::DarkModeColorThemeOverrideKey);
    EXPECT_EQ(DefaultsKey::DarkModeColorThemeOverrideKey.getText(), kKeyText);
    // Near misses: a different first letter case, a space at either end, then the empty and the
    // null text. Nothing is trimmed or case-folded.
    for (const common::String& text : {common::String(u"darkModeColorThemeOverrideKey"),
                                      common::String(u" DarkModeColorThemeOverrideKey"),
                                      common::String(u"DarkModeColorThemeOverrideKey "), common::String(u""),
                                      common::String()}) {
        EXPECT_FALSE(DefaultsKey::fromString(text).has_value()) << text;
    }
}

TEST(DefaultsKeyTest, KeyHashesAsItsText) {
    EXPECT_EQ(std::hash<DefaultsKey>()(DefaultsKey::DarkModeColorThemeOverrideKey), std::hash<common::String>()(kKeyText));
    // The constant and the key parsed from text must be equal as well as hash alike, or the set
    // would hold two entries.
    std::unordered_set<DefaultsKey> keys{DefaultsKey::DarkModeColorThemeOverrideKey,
                                         *DefaultsKey::fromString(kKeyText)};
    EXPECT_EQ(keys.size(), 1u);
}

TEST(UserDefaultsWrapperTest, ReadsAndWritesTheStoreUnderTheKeyText) {
    platform::MemoryUserDefaults store;
    auto wrapper = wrapperOver(store);
    EXPECT_FALSE(wrapper.value(DefaultsKey::DarkModeColorThemeOverrideKey).has_value());

    wrapper.set(common::String(u"Sepia"), DefaultsKey::DarkModeColorThemeOverrideKey);
    EXPECT_EQ(store.getText(kKeyText), common::String(u"Sepia"));  // written at once, as a text
    EXPECT_EQ(wrapper.value(DefaultsKey::DarkModeColorThemeOverrideKey), common::String(u"Sepia"));

    store.set(kKeyText, Value(u"Dark"));  // no copy kept: the next read sees the store
    EXPECT_EQ(wrapper.value(DefaultsKey::DarkModeColorThemeOverrideKey), common::String(u"Dark"));
}

TEST(UserDefaultsWrapperTest, NoValueRemovesTheKeyButTheEmptyTextIsKept) {
    platform::MemoryUserDefaults store;
    auto wrapper = wrapperOver(store);
    wrapper.set(common::String(u"Sepia"), DefaultsKey::DarkModeColorThemeOverrideKey);
    wrapper.set(std::nullopt, DefaultsKey::DarkModeColorThemeOverrideKey);
    EXPECT_FALSE(wrapper.value(DefaultsKey::DarkModeColorThemeOverrideKey).has_value());
    EXPECT_TRUE(store.keys().empty());

    wrapper.set(common::String(u""), DefaultsKey::DarkModeColorThemeOverrideKey);
    // Three outcomes stay distinct: no value, a null text and an empty text. Writing the empty
    // text must read back as present, empty and not null.
    auto empty = wrapper.value(DefaultsKey::DarkModeColorThemeOverrideKey);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_FALSE(empty->isNull());
}

TEST(UserDefaultsWrapperTest, ValueOfAnotherKindCountsAsAbsent) {
    platform::MemoryUserDefaults store;
    // A boolean under the key is not turned into text such as "true"; the read gives no value.
    store.set(kKeyText, Value(true));
    EXPECT_FALSE(wrapperOver(store).value(DefaultsKey::DarkModeColorThemeOverrideKey).has_value());
}

TEST(UserDefaultsWrapperTest, CopiesShareTheStoreAndTheDefaultIsTheStandardStore) {
    platform::MemoryUserDefaults standard;
    // Set before the wrappers are made, since both the default constructor and a null storable are
    // expected to lead to this store.
    platform::setStandardUserDefaults(&standard);
    UserDefaultsWrapper wrapper;
    UserDefaultsWrapper copy = wrapper;
    UserDefaultsWrapper nullStore(nullptr);
    copy.set(common::String(u"Night"), DefaultsKey::DarkModeColorThemeOverrideKey);
    EXPECT_EQ(wrapper.value(DefaultsKey::DarkModeColorThemeOverrideKey), common::String(u"Night"));
    EXPECT_EQ(nullStore.value(DefaultsKey::DarkModeColorThemeOverrideKey), common::String(u"Night"));
    EXPECT_EQ(standard.getText(kKeyText), common::String(u"Night"));
    // The standard store is a local of this test, so the global pointer must be cleared before it
    // goes out of scope.
    platform::setStandardUserDefaults(nullptr);
}
