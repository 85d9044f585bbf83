/*
 * Exercises the general helpers of the writer: page opening and closing, base addresses, div and
 * span builders, regular expressions, interface strings, dates and features. Page lines gather
 * inside the writer and are read with getHtml, while fragments are returned as Strings or appended
 * to a String the caller passes in. The export type steers much of the output, so several tests
 * run one table over different types. Interface strings come from a StringManager shared by the
 * whole process, which the fixture clears after each test.
 */
#include "WriterTestSupport.h"

#include "common/config/TranslationMappings.h"
#include "common/features/Features.h"
#include "common/text/Exceptions.h"
#include "common/utils/StringManager.h"
#include "common/writer/ExportType.h"

#include <gtest/gtest.h>

#include <chrono>

namespace common::test {
namespace {

class BaseWriterTest : public ::testing::Test {
protected:
    // StringManager::INSTANCE outlives the fixture, so mappings left in it would change the
    // strings seen by the next test. GoogleTest also runs TearDown after a failed assertion.
    void TearDown() override { StringManager::INSTANCE.setMappings(nullptr); }

    // Replaces the shared mappings as a whole, so a second call in one test would drop the strings
    // of the first. The strings are stored under en, the language selected just before.
    static void installStrings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> strings) {
        auto mappings = std::make_shared<TranslationMappings>();
        mappings->setLanguage(u"en");
        for (const auto& [id, text] : strings) mappings->addOrModifyTranslation(u"en", id, text);
        StringManager::INSTANCE.setMappings(mappings);
    }
};

TEST_F(BaseWriterTest, ExportTypeKnowsItsFourValuesByNameAndPosition) {
    // Stops the test if the count is wrong, since the checks on positions below rest on it: four
    // values have positions 0 to 3, so 4 is the first one outside.
    ASSERT_EQ(ExportType::values().size(), 4u);
    EXPECT_EQ(ExportType::valueOf("PARTIAL_HTML"), ExportType::PARTIAL_HTML);
    EXPECT_EQ(ExportType::fromOrdinal(1), ExportType::EPUB);
    EXPECT_FALSE(ExportType::fromOrdinal(4).has_value());
    EXPECT_FALSE(ExportType::fromOrdinal(-1).has_value());
    // Names are matched with case, and an unknown name throws, whereas a position out of range
    // gives an empty optional.
    EXPECT_THROW(ExportType::valueOf("app"), InvalidArgumentException);
}

TEST_F(BaseWriterTest, OpeningAndClosingLinesFollowTheExportType) {
    struct Case {
        ExportType type;
        const char16_t* page;
    };
    // EPUB pages are XML, so they open with an XML declaration and close the meta element with a
    // slash. HTML differs from APP by its doctype line.
    const Case cases[] = {
        {ExportType::APP, u"<html>\n<meta charset=\"utf-8\">\n</html>\n"},
        {ExportType::EPUB,
         u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         u"<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
         u"xml:lang=\"en\" lang=\"en\">\n<meta charset=\"utf-8\" />\n</html>\n"},
        {ExportType::HTML, u"<!DOCTYPE html>\n<html>\n<meta charset=\"utf-8\">\n</html>\n"},
        // A fragment has no html element, so it is not closed either.
        {ExportType::PARTIAL_HTML, u"<meta charset=\"utf-8\">\n"},
    };
    for (const Case& c : cases) {
        TestWriter writer(c.type);
        // Written before startHtml on purpose: the expected pages don't contain it, so startHtml
        // has to throw away what was gathered earlier.
        writer.addLine(u"left over from an earlier page");
        writer.startHtml();
        writer.addMetaCharsetUtf8();
        writer.endHtml();
        EXPECT_EQ(writer.getHtml(), String(c.page)) << c.type.name();
    }
}

TEST_F(BaseWriterTest, ExportTypeSetsNbspAndStylesInHeadAndFragmentsKeepThem) {
    TestWriter writer;
    EXPECT_EQ(writer.nbsp(), u"&nbsp;");
    EXPECT_TRUE(writer.isIncludeStylesInHead());
    writer.setExportType(ExportType::EPUB);
    // XML predefines no nbsp entity, so the EPUB form has to be the numeric reference.
    EXPECT_EQ(writer.nbsp(), u"&#160;");
    EXPECT_FALSE(writer.isIncludeStylesInHead());
    // The order of the changes matters. Coming after EPUB, PARTIAL_HTML shows &#160; because it
    // leaves the earlier value in place, and the later switch to HTML brings &nbsp; back.
    writer.setExportType(ExportType::PARTIAL_HTML);
    EXPECT_EQ(writer.nbsp(), u"&#160;");
    EXPECT_FALSE(writer.isIncludeStylesInHead());
    writer.setExportType(ExportType::HTML);
    EXPECT_EQ(writer.nbsp(), u"&nbsp;");
    EXPECT_FALSE(writer.isIncludeStylesInHead());
}

TEST_F(BaseWriterTest, LanguageCodeDefaultsToEnglishAndIsEscapedInTheEpubHead) {
    TestWriter writer(ExportType::EPUB);
    // Null and blank codes both fall back to en, so the lang attributes of the EPUB head aren't
    // left empty.
    writer.setHtmlLanguageCode(String());
    EXPECT_EQ(writer.getHtmlLanguageCode(), u"en");
    writer.setHtmlLanguageCode(u"   ");
    EXPECT_EQ(writer.getHtmlLanguageCode(), u"en");
    writer.setHtmlLanguageCode(u"x\"><script>");
    writer.startHtml();
    EXPECT_FALSE(writer.getHtml().contains(u"<script>"));
    EXPECT_TRUE(writer.getHtml().contains(u"lang=\"x&quot;&gt;&lt;script&gt;\""));
}

TEST_F(BaseWriterTest, ScriptElementsWrapTheirBodyInCdataForEpubOnly) {
    String appScript;
    TestWriter app;
    app.startJavaScript(appScript);
    app.endJavaScript(appScript);
    EXPECT_EQ(appScript, u"<script type='text/javascript'>\n</script>\n");
    String epubScript;
    // An XML parser would read < and & in a script as markup, and the CDATA section prevents that.
    // The start and end calls have to run under the same export type, or the section would be left
    // open or closed without having been opened.
    TestWriter epub(ExportType::EPUB);
    epub.startJavaScript(epubScript);
    epub.endJavaScript(epubScript);
    EXPECT_EQ(epubScript, u"<script type='text/javascript'>\n<![CDATA[\n]]>\n</script>\n");
}

TEST_F(BaseWriterTest, BaseUrlGetsOneFinalSlashAndIsNotAddedTwice) {
    struct Case {
        const char16_t* baseUrl;
        const char16_t* prepared;
        const char16_t* file;
        const char16_t* withBase;
    };
    // A blank base adds nothing, and a missing final slash is supplied. A file that already starts
    // with the base is returned unchanged, and an empty file name stays empty instead of turning
    // into the bare base address.
    const Case cases[] = {
        {u"   ", u"", u"a.png", u"a.png"},
        {u"http://h/x", u"http://h/x/", u"a.png", u"http://h/x/a.png"},
        {u"http://h/x/", u"http://h/x/", u"http://h/x/a.png", u"http://h/x/a.png"},
        {u"file:///p/", u"file:///p/", u"", u""},
    };
    for (const Case& c : cases) {
        TestWriter writer;
        writer.setBaseUrl(c.baseUrl);
        EXPECT_EQ(writer.getBaseUrl(), String(c.prepared)) << String(c.baseUrl);
        EXPECT_EQ(writer.addBaseUrl(c.file), String(c.withBase)) << String(c.baseUrl);
        // The static form is given the raw base, not the prepared one, and must reach the same
        // result, so it has to add the slash itself.
        EXPECT_EQ(BaseWriter::addBaseUrl(c.file, c.baseUrl), String(c.withBase)) << String(c.baseUrl);
    }
}

TEST_F(BaseWriterTest, FragmentBuildersShareTheWorkBuilderButReturnCopies) {
    TestWriter writer;
    String first = writer.div(u"A", u"  ", u"one");
    String second = writer.startDiv(u"B", u"id-b");
    // Checked after the second builder call: had div returned a view of the shared work builder,
    // startDiv would have overwritten it by now. The blank id leaves out the id attribute.
    EXPECT_EQ(first, u"\n<div class=\"A\">one</div>");
    EXPECT_EQ(second, u"<div class=\"B\" id=\"id-b\">");
    // Both forms of startDiv record the class they opened last, so this gives B here and C after
    // the builder form below. The builder form also puts a line break before the div, which the
    // returning form doesn't.
    EXPECT_EQ(writer.previousDivStyle(), u"B");
    EXPECT_EQ(writer.span(u"s", u"<b>x</b>"), u"<span class=\"s\"><b>x</b></span>");
    String builder;
    writer.startDiv(builder, u"C");
    TestWriter::endDiv(builder);
    EXPECT_EQ(builder, u"\n<div class=\"C\"></div>");
    EXPECT_EQ(writer.previousDivStyle(), u"C");
}

TEST_F(BaseWriterTest, TextBuildersEscapeWhatMarkupBuildersKeep) {
    TestWriter writer;
    // divText and spanText are for plain text and escape it, quotes included. div and span take
    // finished markup and pass it through, so text from outside has to go through the Text forms.
    EXPECT_EQ(writer.divText(u"t", u"<img src=x onerror=alert(1)>&"),
              u"\n<div class=\"t\">&lt;img src=x onerror=alert(1)&gt;&amp;</div>");
    EXPECT_EQ(writer.spanText(u"t", u"\"'"), u"<span class=\"t\">&quot;&#39;</span>");
}

TEST_F(BaseWriterTest, AppPatternsMatchAsciiClassesAndOtherTargetsUnicodeClasses) {
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        bool app;
        bool unicode;
    };
    // U+0663 is an Arabic-Indic digit, which \d matches in the Unicode form but not in the ASCII
    // one; negated classes turn the result round. For x followed by é, the ASCII form sees a word
    // boundary because é isn't a word character there. The last two rows hold a literal \d, quoted
    // or escaped, which must not be treated as a class.
    const Case cases[] = {
        {u"^\\d+$", u"123", true, true},
        {u"^\\d+$", u"\u0663\u0664", false, true},
        {u"^[\\d]+$", u"\u0663", false, true},
        {u"^[^\\d]$", u"\u0663", true, false},
        {u"^\\w+$", u"caf\u00e9", false, true},
        {u"^\\W$", u"\u00e9", true, false},
        {u"^a\\sb$", u"a\u00a0b", false, true},
        {u"^a\\Sb$", u"a\u00a0b", true, false},
        {u"\\b\u00e9", u"x\u00e9", true, false},
        {u"^\\Q\\d\\E$", u"\\d", true, true},
        {u"^\\\\d$", u"\\d", true, true},
    };
    for (const Case& c : cases) {
        TestWriter app;
        TestWriter epub(ExportType::EPUB);
        // find looks for a match anywhere in the text, so the rows that must cover the whole text
        // carry their own ^ and $.
        EXPECT_EQ(app.createPattern(c.pattern).find(c.text), c.app) << String(c.pattern);
        EXPECT_EQ(epub.createPattern(c.pattern).find(c.text), c.unicode) << String(c.pattern);
    }
}

TEST_F(BaseWriterTest, AppStringsPreferTheAppsOwnMappings) {
    // Both ids exist in the shared strings. The app overrides Greeting with text and Other with
    // blanks, so one lookup ends in the app's mappings and the other falls through to the shared
    // ones. An id found in neither place comes back as itself.
    installStrings({{u"Greeting", u"shared"}, {u"Other", u"shared other"}});
    auto app = makeAppDefinition();
    auto& mappings = app->getAppConfig().getTranslationMappings();
    mappings.setLanguage(u"fr");
    mappings.addOrModifyTranslation(u"fr", u"Greeting", u"bonjour");
    mappings.addOrModifyTranslation(u"fr", u"Other", u"  ");
    TestWriter writer(app, ExportType::APP);
    EXPECT_EQ(writer.getAppString(u"Greeting"), u"bonjour");
    EXPECT_EQ(writer.getAppString(u"Other"), u"shared other");
    EXPECT_EQ(writer.getAppString(u"Missing"), u"Missing");
}

TEST_F(BaseWriterTest, DatesOfTodayUseTheInterfaceStringAndOlderDatesTheFullForm) {
    installStrings({{u"Date_Today", u"Today"}, {u"Date_Yesterday", u"Yesterday"}});
    TestWriter writer;
    const Date now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    // The clock time isn't known beforehand, so the pattern fixes the shape: the word from the
    // mappings, a bar and a time of two plus two digits.
    const Regex time = Regex::compile(u"^Today \\| [0-9]{2}:[0-9]{2}$");
    EXPECT_TRUE(time.matches(writer.formatDateAndTime(now))) << writer.formatDateAndTime(now);
    // Forty days is well past yesterday, so neither of the installed words may appear. The month
    // is matched by \S+ because its text varies with the date.
    const Date old = now - std::chrono::hours(24 * 40);
    const Regex full = Regex::compile(u"^[0-9]{2} \\S+ [0-9]{4} \\| [0-9]{2}:[0-9]{2}$");
    EXPECT_TRUE(full.matches(writer.formatDateAndTime(old))) << writer.formatDateAndTime(old);
}

TEST_F(BaseWriterTest, FeaturesComeFromTheAppConfiguration) {
    auto app = makeAppDefinition();
    app->getAppConfig().getFeatures().setValue(u"video-show-titles", u"true");
    TestWriter writer(app, ExportType::APP);
    EXPECT_TRUE(writer.hasFeature(u"video-show-titles"));
    EXPECT_EQ(writer.getFeatureValue(u"video-show-titles"), u"true");
    // A feature that isn't set reads as off and its value as an empty string, so callers can ask
    // without checking first.
    EXPECT_FALSE(writer.hasFeature(u"missing"));
    EXPECT_EQ(writer.getFeatureValue(u"missing"), u"");
}

} // namespace
} // namespace common::test
