/*
 * Checks how the analytics, deep-linking and firebase sections of an app definition are read into
 * a library's AppConfig and written out again. Tests wrap an XML body in the root element, parse
 * it into a new AppLibrary and look at the settings through the three accessors below. Where
 * output matters, the library is then written in the compact app form or the indented builder form
 * and compared as text, or parsed again into another library. The forms differ in more than
 * layout: a disabled deep-linking section is left out of the app form but kept in the builder
 * form.
 */
#include "rizezivor/tests/appdef/ServicesTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/config/Analytics.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/services/FirebaseConfig.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::AnalyticsProvider;
using common::AnalyticsProviderType;
using common::String;
using common::UriFormatType;
using namespace servicestest;

// Gives the library's own object, not a copy: tests change settings through these accessors and
// expect the writers to show the change. The reference is good only while the library lives, so
// callers keep the shared_ptr in a variable or finish with the reference within one statement.
common::Analytics& analyticsOf(const std::shared_ptr<AppLibrary>& library) {
    return library->getAppConfig().getAnalytics();
}

common::DeepLinking& deepLinkingOf(const std::shared_ptr<AppLibrary>& library) {
    return library->getAppConfig().getDeepLinking();
}

common::FirebaseConfig& firebaseOf(const std::shared_ptr<AppLibrary>& library) {
    return library->getAppConfig().getFirebaseConfig();
}

TEST(AnalyticsTest, FragmentIsReadIntoTheSettings) {
    // The expected values below mirror this fixture, so a change to its providers, uris or keys
    // has to be repeated here.
    auto library = readLibrary(wrap(fragment("50-analytics.xml")));
    const auto& analytics = analyticsOf(library);
    EXPECT_TRUE(analytics.isEnabled());
    // Asserted rather than expected, because the indexed reads that follow make no sense with
    // fewer providers.
    ASSERT_EQ(analytics.getProviders().size(), 3);
    const auto& firebase = analytics.getProviders().get(0);
    EXPECT_EQ(firebase->getId(), u"fb1");
    EXPECT_EQ(firebase->getName(), u"Firebase Analytics");
    EXPECT_EQ(firebase->getType(), AnalyticsProviderType::FIREBASE);
    EXPECT_TRUE(firebase->getParameters().empty());
    const auto& matomo = analytics.getProviders().get(2);
    EXPECT_EQ(matomo->getType(), AnalyticsProviderType::MATOMO);
    EXPECT_EQ(matomo->getParameters().at(u"api-url"), u"https://stats.example.org/matomo.php");
    EXPECT_EQ(matomo->getParameters().at(u"site-id"), u"12");

    const auto& deepLinking = deepLinkingOf(library);
    EXPECT_TRUE(deepLinking.isEnabled());
    ASSERT_EQ(deepLinking.getUriFormats().size(), 3);
    EXPECT_EQ(deepLinking.getUriFormats().get(0)->getType(), UriFormatType::CUSTOM_URI);
    // The text is compared after XML decoding: the ampersand has to be escaped in the document and
    // is a plain character here.
    EXPECT_EQ(deepLinking.getUriFormats().get(1)->getUri(), u"https://www.example.org/app?lang=fr&v=2");
    EXPECT_EQ(deepLinking.getUriFormats().get(2)->getType(), UriFormatType::BRANCH_LINK_DOMAIN);
    EXPECT_TRUE(deepLinking.isUsingBranch());
    EXPECT_EQ(deepLinking.getBranchKey(), u"key_live_example0000000000000000");

    const auto& firebaseConfig = firebaseOf(library);
    EXPECT_TRUE(firebaseConfig.isUsingFirebaseAnalytics());
    EXPECT_TRUE(firebaseConfig.isUsingFirebaseCrashlytics());
    EXPECT_FALSE(firebaseConfig.isUsingFirebaseMessaging());
    EXPECT_EQ(firebaseConfig.getWebApiKey(), u"AIzaExample-Key-For-Tests-000000000000");
}

TEST(AnalyticsTest, FragmentSurvivesRoundTrips) { expectStableRoundTrip(wrap(fragment("50-analytics.xml"))); }

// A type is matched with regard to case: "fb" finds FIREBASE while "FB" finds nothing. A shortened
// text such as "face" is enough to find FACEBOOK, but "google" matches no provider.
TEST(AnalyticsTest, ProviderTypeIsFoundByExactTextOrPrefix) {
    struct Case {
        const char* type;
        std::optional<AnalyticsProviderType> expected;
    } cases[] = {
        {"fb", AnalyticsProviderType::FIREBASE},
        {"firebase-analytics", AnalyticsProviderType::FIREBASE},
        {"s3", AnalyticsProviderType::S3_DIGEST},
        {"vozo", AnalyticsProviderType::VOZO_DIGEST},
        {"amplitude-analytics", AnalyticsProviderType::AMPLITUDE},
        {"face", AnalyticsProviderType::FACEBOOK},
        {"FB", std::nullopt},
        {"Firebase-Analytics", std::nullopt},
        {"", std::nullopt},
        {"google", std::nullopt},
    };
    for (const Case& c : cases) {
        // A new library for each case, since providers left from an earlier case would upset the
        // counts below.
        auto library = newLibrary();
        readProblems(library, wrap(std::string("<analytics><analytics-provider id=\"p\" type=\"") + c.type +
                                   "\"><analytics-parameter name=\"app-id\" value=\"42\"/></analytics-provider>"
                                   "</analytics>"));
        const auto& providers = analyticsOf(library).getProviders();
        if (!c.expected) {
            // Skipped with its parameters.
            EXPECT_TRUE(providers.isEmpty()) << c.type;
            continue;
        }
        ASSERT_EQ(providers.size(), 1) << c.type;
        // A parameter is read along with the type, which shows that a provider found by its short
        // text is filled like one given by its full text.
        EXPECT_EQ(providers.get(0)->getType(), c.expected) << c.type;
        EXPECT_EQ(providers.get(0)->getParameters().at(u"app-id"), u"42");
    }
    // Written back under the full text.
    auto library = readLibrary(wrap("<analytics><analytics-provider id=\"x\" type=\"fb\"/></analytics>"));
    // The provider had no name, so id and type stand side by side with no name attribute between
    // them. The tag ends in ">" and not "/>", so a provider without parameters is still written
    // with a separate end tag.
    EXPECT_TRUE(contains(writeApp(library), "<analytics-provider id=\"x\" type=\"firebase-analytics\">"));
}

TEST(AnalyticsTest, UnknownProviderIsReportedAndItsParametersGoNowhere) {
    auto library = newLibrary();
    // The accepted provider comes first on purpose of the check below: when the unknown one is
    // skipped, its parameter could otherwise end up on the provider read just before it.
    auto problems = readProblems(library, wrap("<analytics>"
                                               "<analytics-provider id=\"a\" type=\"amp\"/>"
                                               "<analytics-provider type=\"unknown-kind\">"
                                               "<analytics-parameter name=\"api-key\" value=\"s3cr3t-value\"/>"
                                               "</analytics-provider></analytics>"));
    ASSERT_EQ(analyticsOf(library).getProviders().size(), 1);
    EXPECT_TRUE(analyticsOf(library).getProviders().get(0)->getParameters().empty());
    const std::string all = joined(problems);
    EXPECT_TRUE(contains(all, "unknown-kind")) << all;
    // The problem text names the unknown type but must not repeat the parameter's value, which may
    // be a key that does not belong in a log.
    EXPECT_FALSE(contains(all, "s3cr3t-value")) << all;
}

// Providers without ids keep the ids generated for them, and keep them through a round trip.
TEST(AnalyticsTest, ProvidersWithoutIdKeepGeneratedIds) {
    const std::string xml = wrap("<analytics><analytics-provider name=\"One\" type=\"matomo-analytics\"/>"
                                 "<analytics-provider type=\"matomo-analytics\" id=\"\"/>"
                                 "<analytics-provider type=\"fb\"/></analytics>");
    auto library = readLibrary(xml);
    const auto& providers = analyticsOf(library).getProviders();
    ASSERT_EQ(providers.size(), 3);
    // Generated ids are made of a short text for the type and a number counted within that type.
    // The two matomo providers get matomo1 and matomo2, and the Firebase one after them starts
    // again at fb1.
    EXPECT_EQ(providers.get(0)->getId(), u"matomo1");
    EXPECT_EQ(providers.get(1)->getId(), u"matomo2");
    EXPECT_EQ(providers.get(2)->getId(), u"fb1");
    EXPECT_EQ(providers.get(0)->getName(), u"One");
    // A missing name stays null and is not replaced by a default; the loop below checks that
    // writing and reading again does not turn it into an empty text.
    EXPECT_TRUE(providers.get(1)->getName().isNull());
    for (bool forApp : {true, false}) {
        // The copy needs a variable of its own, because the provider list taken from it is a
        // reference into that library.
        auto copy = roundTrip(xml, forApp);
        const auto& again = analyticsOf(copy).getProviders();
        ASSERT_EQ(again.size(), 3);
        EXPECT_EQ(again.get(1)->getId(), u"matomo2");
        EXPECT_TRUE(again.get(1)->getName().isNull());
        // Looking up by id and by position must lead to the same provider object.
        EXPECT_EQ(again.getFromId(u"fb1"), again.get(2));
    }
}

TEST(AnalyticsTest, ParametersNeedNameAndValue) {
    // The first site-id stands outside a provider and must do no harm. Inside the provider the
    // name occurs twice and the later value replaces the earlier, so 3 gives way to 4. The
    // dim-start entry and the two without a usable name are dropped, which leaves one parameter of
    // the five.
    auto library = readLibrary(wrap("<analytics-parameter name=\"site-id\" value=\"1\"/>"
                                    "<analytics><analytics-provider id=\"m\" type=\"matomo\">"
                                    "<analytics-parameter name=\"site-id\" value=\"3\"/>"
                                    "<analytics-parameter name=\"site-id\" value=\"4\"/>"
                                    "<analytics-parameter name=\"dim-start\" value=\"\"/>"
                                    "<analytics-parameter name=\" \" value=\"5\"/>"
                                    "<analytics-parameter value=\"6\"/>"
                                    "</analytics-provider></analytics>"));
    const auto& parameters = analyticsOf(library).getProviders().get(0)->getParameters();
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters.at(u"site-id"), u"4");
}

// A section without the attribute leaves the flag as it was: false in a new library, but still
// true when an earlier section had set it. A later section that has the attribute overrides the
// earlier one. Case does not matter for "TRUE", and an unknown word such as "maybe" counts as
// false.
TEST(AnalyticsTest, EnabledFlagFollowsTheAttributeOnlyWhenPresent) {
    struct Case {
        const char* body;
        bool enabled;
    } cases[] = {
        {"<analytics enabled=\"yes\"/>", true},
        {"<analytics enabled=\"TRUE\"/>", true},
        {"<analytics enabled=\"no\"/>", false},
        {"<analytics enabled=\"maybe\"/>", false},
        {"<analytics><analytics-provider type=\"fb\"/></analytics>", false},
        {"<analytics enabled=\"true\"/><analytics/>", true},
        {"<analytics enabled=\"true\"/><analytics enabled=\"false\"/>", false},
    };
    for (const Case& c : cases) EXPECT_EQ(analyticsOf(readLibrary(wrap(c.body))).isEnabled(), c.enabled) << c.body;
}

TEST(AnalyticsTest, AnalyticsWithoutProvidersIsNotWritten) {
    auto library = readLibrary(wrap("<analytics enabled=\"true\"/>"));
    EXPECT_TRUE(analyticsOf(library).isEnabled());
    // The provider list decides whether the section is written, so an enabled flag without
    // providers is lost in both forms. The search text is left without a closing bracket to match
    // the tag whatever attributes follow.
    EXPECT_FALSE(contains(writeApp(library), "<analytics"));
    EXPECT_FALSE(contains(writeBuilder(library), "<analytics"));
}

// Missing digest parameters are filled in one by one, not as a set. The first provider has none
// and gets all three; the second keeps its own bucket-id and gains the other two, so it also ends
// with three. The matomo provider is not a digest type and stays empty.
TEST(AnalyticsTest, DigestProviderGetsItsDefaultParametersInTheApp) {
    const std::string xml = wrap("<analytics>"
                                 "<analytics-provider id=\"d1\" type=\"faith-comes-by-hearing\"/>"
                                 "<analytics-provider id=\"d2\" type=\"vozo\">"
                                 "<analytics-parameter name=\"bucket-id\" value=\"own-bucket\"/></analytics-provider>"
                                 "<analytics-provider id=\"m\" type=\"matomo\"/></analytics>");
    auto library = readLibrary(xml);
    const auto& providers = analyticsOf(library).getProviders();
    const auto& first = providers.get(0)->getParameters();
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(first.at(u"identity-pool-id"), AnalyticsProvider::VOZO_IDENTITY_POOL_ID);
    EXPECT_EQ(first.at(u"bucket-id"), AnalyticsProvider::VOZO_BUCKET_ID);
    EXPECT_EQ(first.at(u"digest-period-minutes"), u"1440");
    const auto& second = providers.get(1)->getParameters();
    EXPECT_EQ(second.size(), 3u);
    EXPECT_EQ(second.at(u"bucket-id"), u"own-bucket");
    EXPECT_TRUE(providers.get(2)->getParameters().empty());

    // The builder keeps the file as written.
    auto builder = newLibrary();
    // The flag has to be set before the document is read, so that it is already in force when the
    // providers are filled.
    builder->setIsTomewright(true);
    readInto(builder, xml);
    EXPECT_TRUE(analyticsOf(builder).getProviders().get(0)->getParameters().empty());
}

TEST(AnalyticsTest, AnalyticsIsWrittenInBothForms) {
    auto library = readLibrary(wrap("<analytics enabled=\"true\"><analytics-provider id=\"fb1\" name=\"Main\" "
                                    "type=\"fb\"><analytics-parameter name=\"app-id\" value=\"7\"/>"
                                    "</analytics-provider></analytics>"));
    // Both expectations compare literal text, so they also fix the order of the attributes. The
    // short type "fb" comes out as its full text in either form.
    EXPECT_TRUE(contains(writeApp(library), "<analytics enabled=\"true\"><analytics-provider id=\"fb1\" name=\"Main\" "
                                            "type=\"firebase-analytics\"><analytics-parameter name=\"app-id\" "
                                            "value=\"7\"/></analytics-provider></analytics>"));
    // The builder form uses CRLF line ends, two spaces for each level and an empty line before the
    // section.
    EXPECT_TRUE(contains(writeBuilder(library), "\r\n\r\n  <analytics enabled=\"true\">\r\n"
                                                "    <analytics-provider id=\"fb1\" name=\"Main\" "
                                                "type=\"firebase-analytics\">\r\n"
                                                "      <analytics-parameter name=\"app-id\" value=\"7\"/>\r\n"
                                                "    </analytics-provider>\r\n  </analytics>\r\n"));
}

TEST(AnalyticsTest, DeepLinkingIsReadAndWritten) {
    auto library = newLibrary();
    // Four uri elements cover the cases: no type, a known type, a known type in the wrong case,
    // and no value. The first three become formats; the last is skipped, so the list has three
    // entries.
    auto problems = readProblems(library, wrap("<deep-linking>"
                                               "<uri value=\"app://a\"/>"
                                               "<uri type=\"custom\" value=\"app://b\"/>"
                                               "<uri type=\"Custom\" value=\"app://c\"/>"
                                               "<uri type=\"url\"/>"
                                               "<branch key=\"key_test_1\"/>"
                                               "</deep-linking>"));
    const auto& deepLinking = deepLinkingOf(library);
    EXPECT_FALSE(deepLinking.isEnabled());
    const auto& formats = deepLinking.getUriFormats();
    ASSERT_EQ(formats.size(), 3);
    EXPECT_EQ(formats.get(0)->getType(), UriFormatType::NONE);
    EXPECT_EQ(formats.get(1)->getType(), UriFormatType::CUSTOM_URI);
    // An unrecognised type is held as no value at all, apart from the NONE given to a uri without
    // a type.
    EXPECT_EQ(formats.get(2)->getType(), std::nullopt);
    EXPECT_FALSE(deepLinking.isUsingBranch());
    // A branch key without an enabled attribute is stored but does not switch branch use on.
    EXPECT_EQ(deepLinking.getBranchKey(), u"key_test_1");
    // Two problems fit the two faulty elements, the type "Custom" and the uri without a value.
    EXPECT_EQ(problems.size(), 2u) << joined(problems);

    // Disabled: left out of the app form, kept in the builder form.
    EXPECT_FALSE(contains(writeApp(library), "<deep-linking"));
    EXPECT_TRUE(contains(writeBuilder(library), "\r\n  <deep-linking enabled=\"false\">\r\n"
                                                "    <uri type=\"none\" value=\"app://a\"/>\r\n"
                                                "    <uri type=\"custom\" value=\"app://b\"/>\r\n"
                                                "    <uri type=\"none\" value=\"app://c\"/>\r\n"
                                                "    <branch enabled=\"false\" key=\"key_test_1\"/>\r\n"
                                                "  </deep-linking>\r\n"));
    deepLinkingOf(library).setEnabled(true);
    // With the key cleared and branch use still off, there is nothing to write for it: the section
    // closes straight after the last uri.
    deepLinkingOf(library).setBranchKey(String());
    EXPECT_TRUE(contains(writeApp(library), "<deep-linking enabled=\"true\"><uri type=\"none\" value=\"app://a\"/>"
                                            "<uri type=\"custom\" value=\"app://b\"/><uri type=\"none\" "
                                            "value=\"app://c\"/></deep-linking>"));
    // Branch use alone is enough to bring the element back, now without a key attribute.
    deepLinkingOf(library).setUsingBranch(true);
    EXPECT_TRUE(contains(writeApp(library), "<branch enabled=\"true\"/></deep-linking>"));
}

TEST(AnalyticsTest, FirebaseSectionIsAlwaysWritten) {
    auto library = readLibrary(wrap(""));
    // Unlike analytics without providers, an empty firebase section still gets its start and end
    // tags.
    EXPECT_TRUE(contains(writeApp(library), "<firebase></firebase>"));
    EXPECT_TRUE(contains(writeBuilder(library), "\r\n  <firebase>\r\n  </firebase>\r\n"));
    library = readLibrary(wrap("<firebase><features type=\"firebase\"><feature name=\"firebase-database\" "
                               "value=\"true\"/></features><api-key>AIzaKey</api-key></firebase>"));
    // The features read as "feature" elements are written under the shorter name "e" in the app
    // form.
    EXPECT_TRUE(contains(writeApp(library), "<firebase><features type=\"firebase\"><e name=\"firebase-database\" "
                                            "value=\"true\"/></features><api-key>AIzaKey</api-key></firebase>"));
}

// The AI providers' keys use the same element name; only the one inside `firebase` counts.
TEST(AnalyticsTest, ApiKeyIsTakenOnlyInsideFirebase) {
    // The competing keys come after the one in firebase, so a reader that looked at the element
    // name alone would end up with "root-key".
    auto library = readLibrary(wrap("<firebase><api-key>firebase-key</api-key></firebase>"
                                    "<other-wrapper><api-key>other-key</api-key></other-wrapper>"
                                    "<api-key>root-key</api-key>"));
    EXPECT_EQ(firebaseOf(library).getWebApiKey(), u"firebase-key");
    library = readLibrary(wrap("<other-wrapper><api-key>other-key</api-key></other-wrapper>"));
    EXPECT_FALSE(firebaseOf(library).hasWebApiKey());
}

TEST(AnalyticsTest, MarkupCharactersInValuesSurviveRoundTrips) {
    // Holds the characters XML has to escape, plus a literal "&amp;" that must come back as those
    // five characters. Escaping it too little or decoding it twice would shorten it to "&".
    const String awkward(u"A&B \"q\" 'a' <x> &amp;");
    auto library = newLibrary();
    // Set through the objects and not through XML, so the writer is the first to meet the raw
    // characters.
    auto& provider = *analyticsOf(library).getProviders().add(AnalyticsProviderType::MATOMO);
    provider.setId(awkward);
    provider.setName(awkward);
    provider.getParameters()[awkward] = awkward;
    deepLinkingOf(library).getUriFormats().add(awkward, UriFormatType::URL);
    // Needed for the app form, which leaves out disabled deep linking; the uri and branch key
    // checks below would have nothing to read.
    deepLinkingOf(library).setEnabled(true);
    deepLinkingOf(library).setBranchKey(awkward);
    // This value is written as element text, while the others go into attributes, so both kinds of
    // escaping are covered.
    firebaseOf(library).setWebApiKey(awkward);
    for (bool forApp : {true, false}) {
        auto again = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        const auto& read = analyticsOf(again).getProviders();
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read.get(0)->getId(), awkward);
        EXPECT_EQ(read.get(0)->getName(), awkward);
        EXPECT_EQ(read.get(0)->getParameters().at(awkward), awkward);
        EXPECT_EQ(deepLinkingOf(again).getUriFormats().get(0)->getUri(), awkward);
        EXPECT_EQ(deepLinkingOf(again).getBranchKey(), awkward);
        EXPECT_EQ(firebaseOf(again).getWebApiKey(), awkward);
    }
}

} // namespace
} // namespace rizezivor
