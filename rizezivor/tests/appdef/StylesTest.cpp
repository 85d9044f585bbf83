/*
 * Reads small app definitions given as XML, then checks the style list that results or the text
 * that the writers make from it. A test wraps a fragment in a complete definition, loads it with
 * readLibrary or readWithProblems, and looks the result up through appStyle. The writing tests
 * pass a library to writeBuilder or writeApp and compare the output, or read it back in. Every
 * test builds its own libraries, so the tests share no state and can run in any order.
 */
#include "rizezivor/tests/appdef/StyleAreasTestSupport.h"

#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "rizezivor/config/Config.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using common::Style;
using common::StyleType;
using namespace appdeftest;
using namespace styletest;

// Looks in the app's own list, not in the separate list for the access pages. The result is null
// when the list has no such style, so a test that isn't sure of the name asserts on the pointer
// before using it.
std::shared_ptr<Style> appStyle(const std::shared_ptr<AppLibrary>& library, const String& name) {
    return library->getConfig().getStyles().getStyle(name);
}

// The second element differs from the first only in letter case, so it adds to the same style
// instead of making another. The third has no name, and its green must not end up in div.a.
TEST(StylesTest, ReadsStylesAndAccumulatesARepeatedName) {
    auto library = readLibrary(wrap(R"(<styles>
        <style name="div.a" category="custom" type="paragraph"><description>Special text</description>
          <style-decl property="color" value="red"/><sd property="font-size" value="90%"/></style>
        <style name="DIV.A"><style-decl property="COLOR" value="blue"/></style>
        <style category="text"><style-decl property="color" value="green"/></style>
      </styles>)"));
    auto style = appStyle(library, u"div.a");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->getName(), u"div.a");
    EXPECT_EQ(style->getCategory(), u"custom");
    EXPECT_EQ(style->getStyleType(), StyleType::PARAGRAPH_STYLE);
    EXPECT_EQ(style->getDescription(), u"Special text");
    EXPECT_FALSE(style->isDefault());
    // Three declarations are read for this style, but COLOR matches color and replaces its value.
    // That leaves two entries, color with blue and font-size with 90%.
    ASSERT_EQ(style->getDeclarations().size(), 2);
    EXPECT_EQ(style->getPropertyValue(u"color"), u"blue");
    EXPECT_EQ(style->getPropertyValue(u"font-size"), u"90%");
    // The lookup by name returns a single style and would hide a second entry spelled DIV.A, so
    // the list itself is walked and compared without regard to case.
    int named = 0;
    for (const auto& s : library->getConfig().getStyles()) named += s->getName().equalsIgnoreCase(u"div.a") ? 1 : 0;
    EXPECT_EQ(named, 1);
}

// The styles element is the same one the app uses; the enclosing security element decides which
// list receives its contents.
TEST(StylesTest, StylesInsideSecurityGoToTheAccessPages) {
    auto library = readLibrary(wrap(R"(<security mode="any"><styles>
        <style name="div.access-title"><style-decl property="color" value="#123456"/></style>
      </styles></security>)"));
    auto& security = library->getConfig().getSecurity().getStyles();
    ASSERT_NE(security.getStyle(u"div.access-title"), nullptr);
    EXPECT_EQ(security.getStyle(u"div.access-title")->getPropertyValue(u"color"), u"#123456");
    // A style for the access pages must not leak into the app's list as well.
    EXPECT_EQ(appStyle(library, u"div.access-title"), nullptr);
}

// Both limits are inclusive, and a missing version part counts as zero: 4.4.0 still satisfies
// toVersion 4.4, while 4.4.1 is past it. An empty Android version behaves as if it were below
// every limit, so it fails fromVersion 5 but passes toVersion 4.4.
TEST(StylesTest, DeclarationsApplyByAndroidVersion) {
    struct Case {
        const char16_t* android;
        const char* range;
        bool applies;
    } cases[] = {
        {u"", R"(fromVersion="5")", false},
        {u"4.4", R"(fromVersion="5")", false},
        {u"5.0", R"(fromVersion="5")", true},
        {u"4.4.0", R"(toVersion="4.4")", true},
        {u"4.4.1", R"(toVersion="4.4")", false},
        {u"", R"(toVersion="4.4")", true},
        {u"7", R"(fromVersion="5.1" toVersion="8")", true},
        {u"9", R"(fromVersion="5.1" toVersion="8")", false},
        {u"", "", true},
    };
    for (const Case& c : cases) {
        // The range is pasted in as raw attributes. The space at the end of the literal separates
        // it from the value attribute, and an empty range leaves a declaration without limits.
        const std::string xml = wrap(std::string(R"(<styles><style name="div.v"><style-decl property="color" value="red" )") +
                                     c.range + "/></style></styles>");
        auto read = readWithProblems(xml, c.android);
        auto style = appStyle(read.library, u"div.v");
        // The style must exist even when its one declaration doesn't apply to this version; the
        // version decides about declarations, not about the style around them.
        ASSERT_NE(style, nullptr) << c.range;
        EXPECT_EQ(style->hasProperty(u"color"), c.applies) << String(c.android).toUtf8() << " " << c.range;
        EXPECT_FALSE(style->isDefault());
    }
}

// Reading for one Android version must not lose declarations meant for others, because the
// definition written afterwards may be read for a different version.
TEST(StylesTest, VersionRangesSurviveTheRoundTrip) {
    const std::string xml = wrap(R"(<styles><style name="div.v">
        <style-decl property="color" value="red"/>
        <style-decl property="color" value="blue" fromVersion="5"/>
        <style-decl property="margin" value="2px" toVersion="4.4"/>
      </style></styles>)");
    // Three versions for the first reading and three for the second give nine combinations,
    // including a definition first read for 4.4 and then for 5.0.
    for (const char16_t* android : {u"", u"5.0", u"4.4"}) {
        auto first = readWithProblems(xml, android);
        const std::string builder = writeBuilder(first.library);
        EXPECT_TRUE(contains(builder, R"(<style-decl property="color" value="red"/>)")) << builder;
        EXPECT_TRUE(contains(builder, R"(<style-decl property="color" value="blue" fromVersion="5"/>)"));
        EXPECT_TRUE(contains(builder, R"(<style-decl property="margin" value="2px" toVersion="4.4"/>)"));
        for (const char16_t* next : {u"", u"5.0", u"4.4"}) {
            auto again = readWithProblems(builder, next);
            // Reading the original directly for the same version gives the expected values, so the
            // comparison needs no table. For 5.0 the color is blue and the margin is absent; for
            // 4.4 the color is red and the margin is 2px.
            auto direct = readWithProblems(xml, next);
            auto style = appStyle(again.library, u"div.v");
            auto expected = appStyle(direct.library, u"div.v");
            EXPECT_EQ(style->getPropertyValue(u"color"), expected->getPropertyValue(u"color"));
            EXPECT_EQ(style->getPropertyValue(u"margin"), expected->getPropertyValue(u"margin"));
        }
        // Reading the output for the same version and writing it again must give exactly the same
        // text.
        EXPECT_EQ(writeBuilder(readWithProblems(builder, android).library), builder);
    }
    // A declaration for every version after a limited one overrides it everywhere.
    auto later = readWithProblems(wrap(R"(<styles><style name="div.w">
        <style-decl property="color" value="blue" fromVersion="5"/><style-decl property="color" value="red"/>
      </style></styles>)"), u"6");
    EXPECT_EQ(appStyle(later.library, u"div.w")->getPropertyValue(u"color"), u"red");
    // Once red has replaced blue for every version, the limited declaration has no effect left and
    // isn't written.
    EXPECT_FALSE(contains(writeBuilder(later.library), "fromVersion"));
}

// The builder form uses indented lines ending in CRLF and the long element name; the app form puts
// the style on one line and shortens style-decl to sd.
TEST(StylesTest, WritesTheStyleLineInBothForms) {
    auto library = readLibrary(wrap(R"(<styles><style name="p.x" type="paragraph" category="text">
        <style-decl property="color" value="red"/></style></styles>)"));
    EXPECT_TRUE(contains(writeBuilder(library), "\r\n  <styles>\r\n"
                                                "    <style name=\"p.x\" type=\"paragraph\" category=\"text\">\r\n"
                                                "      <style-decl property=\"color\" value=\"red\"/>\r\n"
                                                "    </style>\r\n"))
        << writeBuilder(library);
    EXPECT_TRUE(contains(writeApp(library), R"(<style name="p.x" type="paragraph" category="text"><sd property="color" value="red"/></style>)"));
}

TEST(StylesTest, WritesOnlyStylesWorthWriting) {
    auto fresh = newLibrary();
    // Built-in styles that nothing changed are not written, so there is no list at all.
    EXPECT_FALSE(contains(writeBuilder(fresh), "<styles>"));

    // Each style covers one reason to write or to skip. An imported style is written even when
    // empty, an empty text style is dropped, Custom counts as custom despite its capital, and a
    // text style is written for its declaration but loses its description.
    auto library = readLibrary(wrap(R"(<styles>
        <style name="div.imported" category="imported"/>
        <style name="div.plain" category="text"/>
        <style name="div.custom" category="Custom"><description>Mine</description></style>
        <style name="div.text" category="text"><description>Not written</description><sd property="color" value="red"/></style>
      </styles>)"));
    const std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, "<style name=\"div.imported\" category=\"imported\">\r\n    </style>")) << builder;
    EXPECT_FALSE(contains(builder, "div.plain"));
    EXPECT_TRUE(contains(builder, "<style name=\"div.custom\" category=\"Custom\">\r\n      <description>Mine</description>"));
    EXPECT_FALSE(contains(builder, "Not written"));
    EXPECT_TRUE(contains(builder, "div.text"));

    // A built-in style of category custom is written even when nothing changed it.
    auto custom = newLibrary();
    auto builtIn = custom->getConfig().getStyles().addStyle(u"div.house", u"color: red");
    builtIn->setCategory(u"custom");
    // This flag marks the style as built in and unchanged, which by itself would keep it out of
    // the output. The custom category outweighs it.
    builtIn->setIsDefault(true);
    EXPECT_TRUE(contains(writeBuilder(custom), "<style name=\"div.house\" category=\"custom\">"));
}

// Both styles are flagged as built in, so the builder form leaves them out. The web app form adds
// those of category ui, and here the case of the category matters: UI doesn't match.
TEST(StylesTest, WebAppWriterAddsBuiltInInterfaceStyles) {
    auto library = newLibrary();
    auto& styles = library->getConfig().getStyles();
    auto ui = styles.addStyle(u"ui.test-bar", u"color: red");
    ui->setCategory(u"ui");
    ui->setIsDefault(true);
    auto upper = styles.addStyle(u"ui.test-upper", u"color: red");
    upper->setCategory(u"UI");
    upper->setIsDefault(true);
    RizezivorConfigWriter writer(library, u"", nullptr);
    writer.setIsForPWA(true);
    const std::string pwa = writer.getConfigXml(false, common::ConfigWriter::FOR_TOMEWRIGHT).toUtf8();
    EXPECT_TRUE(contains(pwa, "ui.test-bar"));
    EXPECT_FALSE(contains(pwa, "ui.test-upper"));
    EXPECT_FALSE(contains(writeBuilder(library), "ui.test-bar"));
}

TEST(StylesTest, BadValuesAreSkippedAndTheRestLoads) {
    // Puts several kinds of bad input in one definition: a style before the list, a repeated style
    // with an unknown type, a style without a name, declarations lacking a property or value, and
    // a declaration outside any style.
    auto read = readWithProblems(wrap(R"(<style name="div.early"><sd property="color" value="red"/></style>
      <styles><style name="div.t" type="paragraph"/><style name="div.t" type="heading"><sd property="color" value="red"/></style>
        <style><sd property="color" value="red"/></style>
        <style name="div.partial"><sd property="color"/><sd value="red"/><sd property="top" value="1px"/></style>
      </styles><sd property="color" value="red"/>)"));
    EXPECT_TRUE(read.ok);
    // Before any list there is nowhere to put a style.
    EXPECT_EQ(appStyle(read.library, u"div.early"), nullptr);
    auto typed = appStyle(read.library, u"div.t");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getStyleType(), StyleType::PARAGRAPH_STYLE);
    // The unknown type is refused, yet the rest of that element still counts: its color joins the
    // style that the first element made.
    EXPECT_EQ(typed->getPropertyValue(u"color"), u"red");
    // The unknown type is the one thing reported; the other bad parts are passed over silently.
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_TRUE(read.problems[0].contains(u"heading"));
    auto partial = appStyle(read.library, u"div.partial");
    // Of the three declarations, just the last has both a property and a value.
    ASSERT_EQ(partial->getDeclarations().size(), 1);
    EXPECT_EQ(partial->getPropertyValue(u"top"), u"1px");
}

TEST(StylesTest, ReservedCharactersSurviveTheRoundTrip) {
    auto library = newLibrary();
    auto style = library->getConfig().getStyles().getOrAddStyle(u"a[title=\"x&y\"]");
    // The value holds the literal characters &amp;. If the writer left the ampersand unescaped,
    // reading would turn them into a single &.
    style->addOrModifyDeclaration(u"content", u"'<&amp;>'");
    // The category matters to the check below, because a text style would be written without its
    // description.
    style->setCategory(u"custom");
    style->setDescription(u"Tom & Jerry's <b>");
    for (bool forApp : {false, true}) {
        auto back = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        auto read = appStyle(back, u"a[title=\"x&y\"]");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getPropertyValue(u"content"), u"'<&amp;>'");
        EXPECT_EQ(read->getDescription(), u"Tom & Jerry's <b>");
    }
}

TEST(StylesTest, FragmentRoundTripsInBothForms) {
    const std::string xml = wrap(featurestest::readFragment("20-styles.xml"));
    auto read = readWithProblems(xml);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.problems.empty());
    auto title = appStyle(read.library, u"div.custom-title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPropertyValue(u"font-family"), u"DejaVu Serif");
    // Beyond the one value checked above, this puts the whole fragment through reading and writing
    // in both forms.
    featurestest::expectStableRoundTrips(xml);
}

} // namespace
} // namespace rizezivor
