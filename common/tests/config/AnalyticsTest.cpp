/*
 * Checks the analytics settings from the bottom up: provider types with their texts and id
 * prefixes, a single provider with its parameters, the provider list, and the settings object that
 * owns the list. The type's prefix ties them together, since the list builds a new provider's id
 * from it and a number. The list's types in turn decide the minimum Android level that the
 * settings report.
 */
#include "common/config/Analytics.h"
#include "common/config/AnalyticsProvider.h"
#include "common/config/AnalyticsProviderType.h"
#include "common/config/AnalyticsProviders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using common::Analytics;
using common::AnalyticsProvider;
using common::AnalyticsProviders;
using common::AnalyticsProviderType;
using common::String;

TEST(AnalyticsProviderTypeTest, OrdinalsTextsAndPrefixes) {
    struct Row {
        AnalyticsProviderType type;
        int ordinal;
        const char16_t* text;
        const char16_t* prefix;
    };
    // Row order must follow the ordinals, and each prefix must be unique, because fromString finds
    // a type by its long text or by its prefix.
    const Row rows[] = {
        {AnalyticsProviderType::S3_DIGEST, 0, u"s3-digest-analytics", u"s3"},
        {AnalyticsProviderType::VOZO_DIGEST, 1, u"faith-comes-by-hearing", u"vozo"},
        {AnalyticsProviderType::FIREBASE, 2, u"firebase-analytics", u"fb"},
        {AnalyticsProviderType::AMPLITUDE, 3, u"amplitude-analytics", u"amp"},
        {AnalyticsProviderType::MATOMO, 4, u"matomo-analytics", u"matomo"},
        {AnalyticsProviderType::FACEBOOK, 5, u"facebook-analytics", u"face"},
    };
    ASSERT_EQ(AnalyticsProviderType::values().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type.name()));
        EXPECT_EQ(row.type.ordinal(), row.ordinal); // the listener is chosen by ordinal
        EXPECT_EQ(AnalyticsProviderType::values()[static_cast<std::size_t>(row.ordinal)], row.type);
        EXPECT_EQ(row.type.getText(), row.text);
        EXPECT_EQ(row.type.getPrefix(), row.prefix);
        EXPECT_EQ(AnalyticsProviderType::fromString(String(row.text)), row.type);
        EXPECT_EQ(AnalyticsProviderType::fromString(String(row.prefix)), row.type);
        EXPECT_EQ(AnalyticsProviderType::valueOf(row.type.name()), row.type);
        EXPECT_EQ(AnalyticsProviderType::fromOrdinal(row.ordinal), row.type);
    }
}

TEST(AnalyticsProviderTypeTest, FromStringIsExact) {
    // Neither case nor spaces are forgiven, and the constant's name "FIREBASE" is no valid text
    // either; that form belongs to valueOf.
    for (const char16_t* text : {u"FB", u"Firebase-analytics", u" fb", u"", u"a", u"FIREBASE"}) {
        EXPECT_EQ(AnalyticsProviderType::fromString(String(text)), std::nullopt) << String(text);
    }
    EXPECT_EQ(AnalyticsProviderType::fromString(String()), std::nullopt);
    // The last ordinal is 5, so 6 is the first one past the end.
    EXPECT_EQ(AnalyticsProviderType::fromOrdinal(6), std::nullopt);
    EXPECT_EQ(AnalyticsProviderType::fromOrdinal(-1), std::nullopt);
    // valueOf throws for an unknown name, whereas fromString and fromOrdinal return an empty
    // optional.
    EXPECT_THROW(AnalyticsProviderType::valueOf("fb"), common::InvalidArgumentException);
}

TEST(AnalyticsProviderTest, NewProviderHasOnlyItsId) {
    AnalyticsProvider provider(String(u"amp1"));
    EXPECT_EQ(provider.getId(), u"amp1");
    EXPECT_TRUE(provider.getName().isNull());
    EXPECT_EQ(provider.getType(), std::nullopt);
    EXPECT_TRUE(provider.getParameters().empty());

    // getParameters hands out the provider's own map, so this entry lands in the provider and
    // initParameters has something to clear.
    provider.getParameters()[AnalyticsProvider::ANALYTICS_API_KEY] = String(u"k");
    provider.initParameters();
    EXPECT_TRUE(provider.getParameters().empty());
}

TEST(AnalyticsProviderTest, SetParameterOnlyWhenTheNameIsMissing) {
    AnalyticsProvider provider(String(u"x"));
    // Presence decides, not content: the empty text stored first blocks the later "7".
    provider.setParameterIfNotAlready(String(u"site-id"), String(u""));
    EXPECT_TRUE(provider.hasParameter(String(u"site-id"))); // an empty value still counts
    provider.setParameterIfNotAlready(String(u"site-id"), String(u"7"));
    EXPECT_EQ(provider.getParameters().at(String(u"site-id")), u"");
    EXPECT_FALSE(provider.hasParameter(String(u"Site-id")));
}

TEST(AnalyticsProviderTest, VozoDefaultsFillOnlyWhatTheFileLeftOut) {
    AnalyticsProvider provider(String(u"vozo1"));
    // The reference is taken before the defaults are filled in and read afterwards, so the filling
    // must add to this same map.
    auto& parameters = provider.getParameters();
    parameters[AnalyticsProvider::ANALYTICS_DIGEST_PERIOD_MINUTES] = String(u"60");
    parameters[AnalyticsProvider::ANALYTICS_BUCKET_ID] = String(u"");
    provider.initParametersForVozoIfNotAlready();
    // The two entries set above stay as they are, even the empty bucket id, and only the identity
    // pool id is added: 2 + 1 = 3.
    EXPECT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters.at(String(u"digest-period-minutes")), u"60");
    EXPECT_EQ(parameters.at(String(u"bucket-id")), u"");
    EXPECT_EQ(parameters.at(String(u"identity-pool-id")), AnalyticsProvider::VOZO_IDENTITY_POOL_ID);

    AnalyticsProvider bare(String(u"vozo2"));
    bare.initParametersForVozoIfNotAlready();
    // The default period of 1440 minutes is one day.
    EXPECT_EQ(bare.getParameters().at(String(u"digest-period-minutes")), u"1440");
    EXPECT_EQ(bare.getParameters().at(String(u"bucket-id")), AnalyticsProvider::VOZO_BUCKET_ID);
    EXPECT_FALSE(AnalyticsProvider::VOZO_BUCKET_ID.isEmpty());
    EXPECT_NE(AnalyticsProvider::VOZO_IDENTITY_POOL_ID.indexOf(u":"), -1);
}

TEST(AnalyticsProvidersTest, GeneratedIdsCountProvidersOfTheType) {
    AnalyticsProviders providers;
    // The next id uses the number of providers of that type plus one, and getIdForType uses the
    // number itself: with none present they give fb1 and fb0. Asking for an id adds nothing to the
    // list.
    EXPECT_EQ(providers.getNextIdForType(AnalyticsProviderType::FIREBASE), u"fb1");
    EXPECT_EQ(providers.getIdForType(AnalyticsProviderType::FIREBASE), u"fb0");
    EXPECT_FALSE(providers.isTypeUsed(AnalyticsProviderType::FIREBASE));

    auto fb1 = providers.add(AnalyticsProviderType::FIREBASE);
    // A provider of another type in between does not use up a number, so the second FIREBASE
    // provider is still fb2.
    auto matomo = providers.add(AnalyticsProviderType::MATOMO);
    auto fb2 = providers.add(AnalyticsProviderType::FIREBASE);
    EXPECT_EQ(fb1->getId(), u"fb1");
    EXPECT_EQ(fb2->getId(), u"fb2");
    EXPECT_EQ(matomo->getId(), u"matomo1");
    EXPECT_EQ(matomo->getType(), AnalyticsProviderType::MATOMO);
    EXPECT_EQ(providers.typeUsedCount(AnalyticsProviderType::FIREBASE), 2);
    EXPECT_EQ(providers.typeUsedCount(AnalyticsProviderType::MATOMO), 1);
    EXPECT_EQ(providers.typeUsedCount(AnalyticsProviderType::AMPLITUDE), 0);
    EXPECT_EQ(providers.getIdForType(AnalyticsProviderType::FIREBASE), u"fb2");
    // The pointers are compared, so the list must return the same shared object that add gave out,
    // not an equal copy.
    EXPECT_EQ(providers.getFirstByType(AnalyticsProviderType::FIREBASE), fb1);
    EXPECT_EQ(providers.getFirstByType(AnalyticsProviderType::FACEBOOK), nullptr);
    EXPECT_EQ(providers.getFromId(String(u"matomo1")), matomo);
    EXPECT_EQ(providers.getFromId(String(u"FB1")), nullptr); // ids compare exactly
}

TEST(AnalyticsProvidersTest, ProvidersWithoutTypeAndBlankIds) {
    AnalyticsProviders providers;
    // The String overload of add keeps the id as given, even a blank one, and leaves the type
    // empty.
    auto blank = providers.add(String(u" "));
    auto untyped = providers.add(std::nullopt);
    EXPECT_EQ(blank->getType(), std::nullopt);
    // Providers without a type use the prefix "a" and are counted like a type of their own: one is
    // present, so the next number is 2.
    EXPECT_EQ(untyped->getId(), u"a2"); // the blank-id provider has no type either
    EXPECT_EQ(providers.typeUsedCount(std::nullopt), 2);
    EXPECT_EQ(providers.getFirstByType(std::nullopt), blank);
    // A blank id never finds anything, although a provider with exactly this id is in the list.
    EXPECT_EQ(providers.getFromId(String(u" ")), nullptr);
    EXPECT_EQ(providers.getFromId(String()), nullptr);
    EXPECT_EQ(providers.getFromId(String(u"")), nullptr);
}

TEST(AnalyticsProvidersTest, GeneratedIdNeverRepeatsAnExistingOne) {
    // Ids the file gave itself.
    AnalyticsProviders fromFile;
    fromFile.add(String(u"fb1"));
    fromFile.add(String(u"fb2"))->setType(AnalyticsProviderType::FIREBASE);
    // Ids already in the list are respected, including those not generated here, and the id
    // announced is the one add then uses.
    EXPECT_EQ(fromFile.getNextIdForType(AnalyticsProviderType::FIREBASE), u"fb3");
    auto added = fromFile.add(AnalyticsProviderType::FIREBASE);
    EXPECT_EQ(added->getId(), u"fb3");
    EXPECT_EQ(fromFile.getFromId(String(u"fb3")), added);

    // A generated provider removed from the middle.
    AnalyticsProviders edited;
    auto first = edited.add(AnalyticsProviderType::AMPLITUDE);
    edited.add(AnalyticsProviderType::AMPLITUDE);
    // After amp1 is removed one provider is left, so counting alone would give amp2 again, which
    // is still taken. The number has to move on to amp3, or getFromId could no longer tell the two
    // apart.
    ASSERT_TRUE(edited.remove(first.get()));
    EXPECT_EQ(edited.add(AnalyticsProviderType::AMPLITUDE)->getId(), u"amp3");

    // Removal neither renumbers nor reorders the providers that stay.
    std::vector<String> ids;
    for (const auto& provider : edited) ids.push_back(provider->getId());
    EXPECT_EQ(ids, (std::vector<String>{String(u"amp2"), String(u"amp3")}));
}

TEST(AnalyticsTest, NewSettingsAreOffAndEmpty) {
    Analytics analytics;
    EXPECT_FALSE(analytics.isEnabled());
    EXPECT_FALSE(analytics.hasProviders());
    EXPECT_EQ(analytics.getAndroidMinSdk(), nullptr);
    // Adding through the returned reference changes the settings themselves. The enabled flag is
    // separate: it has to be set on its own even when providers exist.
    analytics.getProviders().add(AnalyticsProviderType::S3_DIGEST);
    EXPECT_TRUE(analytics.hasProviders()); // the list itself is handed out
    analytics.setEnabled(true);
    EXPECT_TRUE(analytics.isEnabled());
}

TEST(AnalyticsTest, AndroidMinSdkIsTheHighestNeedEarliestFirst) {
    using Types = std::vector<std::optional<AnalyticsProviderType>>;
    struct Case {
        // Optional types let a case include a provider that has no type.
        Types types;
        int api; // 0: no entry
        const char16_t* reason;
    };
    // The highest level wins and, on a tie, the provider that comes first in the list: Amplitude
    // needs 14 and Firebase 16, so Firebase is the reason, while the two digest types both need 14
    // and swapping them swaps the reason. Matomo and untyped providers need nothing.
    const Case cases[] = {
        {{AnalyticsProviderType::AMPLITUDE, AnalyticsProviderType::FIREBASE}, 16, u"Firebase"},
        {{AnalyticsProviderType::VOZO_DIGEST, AnalyticsProviderType::S3_DIGEST}, 14, u"VOZO Digest Analytics"},
        {{AnalyticsProviderType::S3_DIGEST, AnalyticsProviderType::VOZO_DIGEST}, 14, u"S3 Digest Analytics"},
        {{AnalyticsProviderType::AMPLITUDE, AnalyticsProviderType::FACEBOOK}, 15, u"Facebook Analytics"},
        {{AnalyticsProviderType::MATOMO, AnalyticsProviderType::AMPLITUDE}, 14, u"Amplitude Analytics"},
        {{AnalyticsProviderType::MATOMO, AnalyticsProviderType::MATOMO}, 0, nullptr},
        {{std::nullopt}, 0, nullptr},
    };
    for (const Case& c : cases) {
        Analytics analytics;
        for (const auto& type : c.types) analytics.getProviders().add(type);
        auto sdk = analytics.getAndroidMinSdk();
        if (c.api == 0) {
            EXPECT_EQ(sdk, nullptr) << analytics.getProviders().get(0)->getId();
            continue;
        }
        // The assertion ends the test on null, since the next lines dereference the pointer.
        ASSERT_NE(sdk, nullptr);
        EXPECT_EQ(sdk->getApi(), c.api);
        EXPECT_EQ(sdk->getFunctionality(), c.reason);
    }
}
