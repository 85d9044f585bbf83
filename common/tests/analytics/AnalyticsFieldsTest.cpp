// The packed attribute and metric lists of analytics events, against a plain ordered list of
// pairs: the same entries in the same order after any run of stores, for known and other keys,
// null and empty texts, long texts and texts holding the units the packing uses as marks.
#include "common/analytics/AnalyticsAttributes.h"
#include "common/analytics/AnalyticsEventAddUser.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsEventShareContent.h"
#include "common/analytics/AnalyticsMetrics.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace common {
namespace {

using Code = AnalyticsFieldCode;

/// Keys of every form: known ones, a known one in another case, others, empty, null, long.
std::vector<String> keyPool() {
    return {u"damId", u"bookId", u"chapter", u"sessionStart", u"DAMID", u"a", u"custom key", String(u""), String(),
            String(std::u16string(0x7FFF, u'k')), String(std::u16string(1, char16_t(0x7FFF)))};
}

/// Values of every form, with the units that mark null and long lengths inside them.
std::vector<String> valuePool() {
    return {u"JHN", String(u""), String(), u"12", String(std::u16string(0x7FFE, u'v')),
            String(std::u16string(0x7FFF, u'w')), String(std::u16string(70000, u'x')),
            String(std::u16string{char16_t(0x7FFF), char16_t(0x8000), char16_t(0xFFFF), char16_t(0xD800)})};
}

template <typename Value>
void storeInModel(std::vector<std::pair<String, Value>>& model, const String& key, const Value& value) {
    for (auto& entry : model) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    model.emplace_back(key, value);
}

TEST(AnalyticsFieldsTest, AttributesMatchAnOrderedListAfterAnyStores) {
    const auto keys = keyPool();
    const auto values = valuePool();
    std::mt19937 random(20261220);
    for (int round = 0; round < 24; ++round) {
        AnalyticsAttributes attributes;
        std::vector<std::pair<String, String>> model;
        for (int step = 0; step < 25; ++step) {
            const String& key = keys[random() % keys.size()];
            const String& value = values[random() % values.size()];
            attributes.set(key, value);
            storeInModel(model, key, value);
        }
        ASSERT_EQ(attributes.size(), model.size());
        std::size_t i = 0;
        for (const auto& entry : attributes) {
            ASSERT_LT(i, model.size());
            EXPECT_EQ(entry.key(), model[i].first) << "round " << round << " entry " << i;
            EXPECT_EQ(entry.value(), model[i].second) << "round " << round << " entry " << i;
            ++i;
        }
        EXPECT_EQ(i, model.size());
        for (const String& key : keys) {
            const auto* held = [&]() -> const String* {
                for (const auto& entry : model) {
                    if (entry.first == key) return &entry.second;
                }
                return nullptr;
            }();
            EXPECT_EQ(attributes.contains(key), held != nullptr);
            EXPECT_EQ(attributes.get(key), held ? *held : String());
            const auto text = attributes.text(key);
            EXPECT_EQ(text.has_value(), held && !held->isNull());
            if (text) { EXPECT_EQ(*text, held->view()); }
            if (held) { EXPECT_EQ(attributes.find(key)->value(), *held); }
            const Code::Key number = Code::keyOf(key);
            if (number != Code::TEXT_KEY) { EXPECT_EQ(attributes.text(number), text); }
        }
    }
}

TEST(AnalyticsFieldsTest, MetricsMatchAnOrderedListAfterAnyStores) {
    const auto keys = keyPool();
    const std::int32_t numbers[] = {0, -1, 1, 0x7FFF, 0x8000, 0xFFFF, 0x10000, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()};
    std::mt19937 random(20261221);
    for (int round = 0; round < 40; ++round) {
        AnalyticsMetrics metrics;
        std::vector<std::pair<String, std::int32_t>> model;
        for (int step = 0; step < 20; ++step) {
            const String& key = keys[random() % keys.size()];
            const std::int32_t number = numbers[random() % std::size(numbers)];
            metrics.set(key, number);
            storeInModel(model, key, number);
        }
        ASSERT_EQ(metrics.size(), model.size());
        std::size_t i = 0;
        for (const auto& entry : metrics) {
            ASSERT_LT(i, model.size());
            EXPECT_EQ(entry.key(), model[i].first);
            EXPECT_EQ(entry.value, model[i].second);
            ++i;
        }
        EXPECT_EQ(i, model.size());
        for (const auto& [key, number] : model) {
            EXPECT_EQ(metrics.get(key), number);
            EXPECT_EQ(metrics.find(key)->value, number);
            const Code::Key known = Code::keyOf(key);
            if (known != Code::TEXT_KEY) { EXPECT_EQ(metrics.get(known), number); }
        }
    }
    const AnalyticsMetrics play{{u"playDuration", 3}};
    EXPECT_FALSE(play.get(u"sessionDuration"));
    const AnalyticsMetrics lower{{u"playduration", 3}};
    EXPECT_FALSE(lower.get(Code::PLAY_DURATION)) << "keys keep their case";
}

TEST(AnalyticsFieldsTest, EveryKeyOfTheKindsHasItsNumber) {
    const String* keys[] = {
        &AnalyticsEventBase::KEY_BOOK_COLLECTION, &AnalyticsEventBase::KEY_BOOK_ABBREV, &AnalyticsEventBase::KEY_BOOK_ID,
        &AnalyticsEventBase::KEY_CHAPTER, &AnalyticsEventBase::KEY_VERSE, &AnalyticsEventBase::KEY_PROJECT,
        &AnalyticsEventBase::KEY_DAMID, &AnalyticsEventAudioPlay::KEY_ACCESS,
        &AnalyticsEventAudioDuration::KEY_PLAY_DURATION, &AnalyticsEventAudioDuration::KEY_PLAY_START,
        &AnalyticsEventAudioDuration::KEY_PLAY_END, &AnalyticsEventSession::KEY_SESSION_DURATION,
        &AnalyticsEventSession::KEY_SESSION_START, &AnalyticsEventSession::KEY_SESSION_END,
        &AnalyticsEventScreenView::KEY_SCREEN_NAME, &AnalyticsEventShareApp::KEY_SHARE_APP_NAME,
        &AnalyticsEventShareApp::KEY_SHARE_APP_VERSION, &AnalyticsEventShareApp::KEY_SHARE_TYPE,
        &AnalyticsEventShareContent::KEY_CONTENT_TYPE, &AnalyticsEventRegisterUser::KEY_REG_USER_APP_NAME,
        &AnalyticsEventRegisterUser::KEY_REG_USER_APP_VERSION, &AnalyticsEventRegisterUser::KEY_REG_USER_ID,
        &AnalyticsEventAddUser::KEY_ADD_USER_APP_NAME, &AnalyticsEventAddUser::KEY_ADD_USER_APP_VERSION,
        &AnalyticsEventAddUser::KEY_ADD_USER_ADMIN_ID,
    };
    std::vector<bool> seen(Code::KEY_COUNT, false);
    for (const String* key : keys) {
        const Code::Key number = Code::keyOf(*key);
        ASSERT_NE(number, Code::TEXT_KEY) << key->toUtf8();
        EXPECT_EQ(Code::nameOf(number), key->view());
        EXPECT_FALSE(seen[number]) << "one number per key: " << key->toUtf8();
        seen[number] = true;
    }
    EXPECT_EQ(std::size(keys), Code::KEY_COUNT - 1u) << "the table holds only the kinds' keys";
    EXPECT_EQ(Code::keyOf(String()), Code::TEXT_KEY);
    EXPECT_EQ(Code::keyOf(u"bookid"), Code::TEXT_KEY);
}

} // namespace
} // namespace common
