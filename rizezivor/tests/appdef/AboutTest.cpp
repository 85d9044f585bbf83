#include "rizezivor/tests/appdef/LanguagesTestSupport.h"

#include "common/appdef/About.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/Metadata.h"
#include "common/config/Change.h"
#include "common/config/Changes.h"
#include "common/config/Translations.h"
#include "common/xml/XmlParser.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace languagestest;

TEST(AboutTest, AppNamesShareTheDefaultEntryAndTheLaterTextWins) {
    auto library = readLibrary(wrap("<app-name>One</app-name><app-name lang=\"fr\">Trois</app-name>"
                                    "<app-name lang=\"default\">Two</app-name><app-name lang=\"\">Deux</app-name>"));
    const auto& names = library->getAppNames();
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names.getString(u"default"), u"Deux");
    EXPECT_EQ(names.getString(u"fr"), u"Trois");
    std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, "\r\n  <app-name lang=\"default\">Deux</app-name>\r\n"
                                  "  <app-name lang=\"fr\">Trois</app-name>\r\n"));
}

TEST(AboutTest, AppNamesWithReservedCharactersSurviveARoundTrip) {
    auto library = newLibrary();
    library->getAppNames().add(u"x-\"&<", u"Tom & Jerry's <App>");
    for (bool forApp : {true, false}) {
        auto back = roundTrip(forApp ? writeApp(library) : writeBuilder(library), forApp);
        EXPECT_EQ(back->getAppNames().getString(u"x-\"&<"), u"Tom & Jerry's <App>");
    }
}

TEST(AboutTest, TheAboutFlagIsTrueOnlyForTrueAndKeptWithoutTheAttribute) {
    struct Case {
        const char* first;
        const char* second;
        bool expected;
    } cases[] = {
        {"<about enabled=\"TRUE\"/>", "", true},
        {"<about enabled=\"yes\"/>", "", false},
        {"<about/>", "", true},
        {"<about enabled=\"false\"/>", "<about/>", false},
        {"<about enabled=\"false\"/>", "<about enabled=\"true\"/>", true},
    };
    for (const Case& c : cases) {
        auto library = readLibrary(wrap(c.first));
        if (*c.second) {
            ASSERT_TRUE(readInto(library, wrap(c.second)).ok);
        }
        EXPECT_EQ(library->getAbout().isEnabled(), c.expected) << c.first << c.second;
    }
}

TEST(AboutTest, TheAboutFileNameIsReadAndUnsafeNamesAreSkipped) {
    auto read = readWithProblems(wrap("<about enabled=\"true\"><filename>about.html</filename></about>"));
    EXPECT_EQ(read.library->getAbout().getFilename(), u"about.html");
    EXPECT_TRUE(read.problems.empty());
    read = readWithProblems(wrap("<about enabled=\"false\"><filename>../about.html</filename></about>"));
    EXPECT_TRUE(read.library->getAbout().getFilename().isNull());
    EXPECT_FALSE(read.library->getAbout().isEnabled());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_TRUE(read.problems[0].contains(u"Unsafe file name")) << read.problems[0].toUtf8();
}

TEST(AboutTest, TheAboutSectionIsWrittenWithItsFileName) {
    auto library = newLibrary();
    EXPECT_EQ(writeSection(library, false, [](RizezivorConfigWriter& w) { w.writeAbout(); }),
              "\r\n  <about enabled=\"true\">\r\n  </about>\r\n");
    library->getAbout().setEnabled(false);
    library->getAbout().setFilename(u"R&D about.html");
    library->getAbout().setFilename(u"x7f.dat", true);
    EXPECT_EQ(writeSection(library, true, [](RizezivorConfigWriter& w) { w.writeAbout(); }),
              "<about enabled=\"false\"><filename>R&amp;D about.html</filename></about>");
    EXPECT_EQ(writeSection(library, true, [](RizezivorConfigWriter& w) {
                  w.setObfuscated(true);
                  w.writeAbout();
              }),
              "<about enabled=\"false\"><filename>x7f.dat</filename></about>");
    EXPECT_EQ(readLibrary(writeApp(library))->getAbout().getFilename(), u"R&D about.html");
}

TEST(AboutTest, ChangeRulesAreReadWithTheirNamesFlagsAndTexts) {
    auto library = readLibrary(wrap(
        "<changes type=\"main\">"
        "<change name=\"Quotes\"><name lang=\"de\">Zitate</name><find>''</find><replace>\"</replace></change>"
        "<change enabled=\"no\"><name>Angles</name><find>&amp;lt;&amp;lt;</find><replace>&amp;gt; x</replace></change>"
        "<change enabled=\"\"/><change enabled=\"TRUE\"/><change enabled=\"false\"/>"
        "</changes><change><find>outside</find></change><find>not a rule</find>"));
    const auto& changes = library->getAppConfig().getChanges();
    ASSERT_EQ(changes.size(), 6); // the change after the list still goes to it
    const auto& quotes = changes.get(0);
    EXPECT_TRUE(quotes->isEnabled());
    EXPECT_EQ(quotes->getNames().getString(u"default"), u"Quotes");
    EXPECT_EQ(quotes->getNames().getString(u"de"), u"Zitate");
    EXPECT_EQ(quotes->getFind(), u"''");
    EXPECT_EQ(quotes->getReplace(), u"\"");
    const auto& angles = changes.get(1);
    EXPECT_FALSE(angles->isEnabled());
    EXPECT_EQ(angles->getNames().getString(String()), u"Angles");
    EXPECT_EQ(angles->getFind(), u"<<"); // a second level of escaping is undone
    EXPECT_EQ(angles->getReplace(), u"> x");
    EXPECT_TRUE(changes.get(2)->isEnabled());
    EXPECT_TRUE(changes.get(3)->isEnabled());
    EXPECT_FALSE(changes.get(4)->isEnabled());
    EXPECT_EQ(changes.get(5)->getFind(), u"outside");
}

TEST(AboutTest, ChangeRulesAreWrittenInTheBuilderFormOnly) {
    auto library = newLibrary();
    auto& changes = library->getAppConfig().getChanges();
    auto quotes = changes.add(u"Quotes", u"a<b & \"c\"", u"&lt;");
    quotes->setName(u"de", u"Zitate");
    auto plain = changes.add(u"", u"x", u"y");
    plain->setEnabled(false);
    const char* expected = "\r\n  <changes type=\"main\">\r\n"
                           "    <change>\r\n"
                           "      <name>Quotes</name>\r\n"
                           "      <name lang=\"de\">Zitate</name>\r\n"
                           "      <find>a&lt;b &amp; &quot;c&quot;</find>\r\n"
                           "      <replace>&amp;lt;</replace>\r\n"
                           "    </change>\r\n"
                           "    <change enabled=\"false\">\r\n"
                           "      <find>x</find>\r\n"
                           "      <replace>y</replace>\r\n"
                           "    </change>\r\n"
                           "  </changes>\r\n";
    std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, expected));
    EXPECT_LT(builder.find("<changes"), builder.find("<firebase")); // right after the main features
    EXPECT_FALSE(contains(writeApp(library), "<changes"));
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeChanges(1, changes, u"main"); }), "");

    // A "<" survives; the four characters "&lt;" come back as "<", as older files need.
    auto back = readLibrary(writeBuilder(library))->getAppConfig().getChanges().get(0);
    EXPECT_EQ(back->getFind(), u"a<b & \"c\"");
    EXPECT_EQ(back->getReplace(), u"<");
}

TEST(AboutTest, DefaultChangeListsAreNotWrittenUntilAFileNamesThem) {
    auto library = newLibrary();
    auto& changes = library->getAppConfig().getChanges();
    changes.add(u"Rule", u"a", u"b");
    changes.setDefault(true);
    EXPECT_FALSE(contains(writeBuilder(library), "<changes"));
    ASSERT_TRUE(readInto(library, wrap("<changes type=\"main\"/>")).ok);
    EXPECT_FALSE(changes.isDefault());
    EXPECT_TRUE(contains(writeBuilder(library), "<changes type=\"main\">"));

    auto empty = newLibrary();
    ASSERT_TRUE(readInto(empty, wrap("<changes type=\"main\"></changes>")).ok);
    EXPECT_FALSE(empty->getAppConfig().getChanges().isDefault());
    EXPECT_FALSE(contains(writeBuilder(empty), "<changes"));
}

TEST(AboutTest, MetadataIsWrittenWithEscapedContentAndLineBreaks) {
    auto library = newLibrary();
    common::Metadata metadata;
    auto write = [&](bool forApp) {
        return writeSection(library, forApp, [&](RizezivorConfigWriter& w) { w.writeMetadata(2, metadata); });
    };
    EXPECT_EQ(write(false), "");
    metadata.addOrModifyItem(u"copyright-text", u"© 2024 Tom & Jerry\n<All> rights \"reserved\"");
    metadata.addOrModifyItem(u"licence-text", u"fr", u"CC BY-SA");
    metadata.addOrModifyItem(u"copy-share-message", u" ");
    EXPECT_EQ(write(false),
              "\r\n    <metadata>\r\n"
              "      <meta name=\"copyright-text\" content=\"© 2024 Tom &amp; Jerry\\n&lt;All&gt; rights "
              "&quot;reserved&quot;\"/>\r\n"
              "      <meta name=\"licence-text\" lang=\"fr\" content=\"CC BY-SA\"/>\r\n"
              "    </metadata>\r\n");
    common::Metadata blank;
    blank.addOrModifyItem(u"copyright-text", u"");
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeMetadata(0, blank); }),
              "<metadata></metadata>");
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeMetadata(0, nullptr); }), "");
}

// Reads `meta` elements into one metadata list, as a collection or a book does.
class MetadataHandler : public RizezivorConfigHandler {
public:
    common::Metadata metadata;
    common::Metadata* getCurrentMetadata() override { return &metadata; }
};

struct MetadataParser : common::XmlParser {
    std::shared_ptr<MetadataHandler> handler = std::make_shared<MetadataHandler>();
    std::shared_ptr<common::XmlHandler> createHandler() override { return handler; }
};

TEST(AboutTest, MetaElementsAreReadIntoTheCurrentMetadata) {
    MetadataParser parser;
    parser.handler->setLibrary(newLibrary());
    ASSERT_TRUE(parser.parseString(u"<r><metadata>"
                                   u"<meta name=\"copyright-text\" content=\"Line one\\nLine &amp; two\"/>"
                                   u"<meta name=\"copyright-text\" lang=\"fr\" content=\"Ligne\"/>"
                                   u"<meta name=\"licence-text\" content=\"first\"/>"
                                   u"<meta name=\"licence-text\" content=\"second\"/>"
                                   u"<meta name=\" \" content=\"nameless\"/><meta content=\"nameless\"/>"
                                   u"<meta name=\"copy-share-message\"/>"
                                   u"</metadata></r>"));
    const common::Metadata& metadata = parser.handler->metadata;
    ASSERT_EQ(metadata.size(), 4);
    EXPECT_EQ(metadata.get(0)->getContent(), u"Line one\nLine & two");
    EXPECT_FALSE(metadata.get(0)->hasLanguage());
    EXPECT_EQ(metadata.get(1)->getLanguage(), u"fr");
    EXPECT_EQ(metadata.get(2)->getContent(), u"second");
    EXPECT_EQ(metadata.get(3)->getContent(), u"");

    auto library = newLibrary();
    std::string written =
        writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeMetadata(0, metadata); });
    MetadataParser again;
    again.handler->setLibrary(library);
    ASSERT_TRUE(again.parseString(String::fromUtf8(written)));
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeMetadata(0, again.handler->metadata); }),
              written);
}

TEST(AboutTest, MetaElementsOfAPlainAppDefinitionFillNothing) {
    auto read = readWithProblems(wrap("<metadata><meta name=\"copyright-text\" content=\"x\"/></metadata>"));
    EXPECT_TRUE(read.ok);
    EXPECT_TRUE(read.problems.empty());
}

TEST(AboutTest, FragmentReadsAndSurvivesRoundTrips) {
    std::string xml = wrap(readFragment("32-about.xml"));
    auto read = readWithProblems(xml);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.library->getAppNames().getString(u"fr"), u"Bonne Nouvelle");
    EXPECT_EQ(read.library->getAbout().getFilename(), u"about.html");
    const auto& changes = read.library->getAppConfig().getChanges();
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.get(0)->getNames().getString(u"fr"), u"Guillemets droits");
    EXPECT_EQ(changes.get(1)->getFind(), u"<<");
    expectStableRoundTrip(xml);
}

} // namespace
} // namespace rizezivor
