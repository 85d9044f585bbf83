/*
 * Checks the HTML page that OnboardingDisplayWriter makes for one onboarding screen: its line
 * order, stylesheet, texts, picture, colours and script. Tests fill the fixture's app definition
 * with screens, features, colours or styles; the page helper then hands that app to a new writer
 * and returns the page as one String. Further helpers cut the page into lines, so a test can
 * compare whole blocks or look at a single CSS rule or element. The app must be filled before the
 * page is written, and a screen is addressed by its index in the app's list.
 */
#include "common/tests/writer/WriterTestSupport.h"

#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/media/Image.h"
#include "common/writer/OnboardingDisplayWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common::test {
namespace {

// Empty lines inside the page are kept, which the comparison of the script relies on, but a
// newline at the very end adds no empty last line: three lines "a", "" and "b" come back as three.
std::vector<std::string> linesOf(const String& page) {
    std::vector<std::string> lines;
    std::string text = page.toUtf8();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// The lines from the body's start tag to the end of the page.
std::vector<std::string> bodyLines(const String& page) {
    auto lines = linesOf(page);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With position 0, rfind can only match at the start of the line, so a CSS rule such as
        // body.onboarding is not taken for the tag.
        if (lines[i].rfind("<body", 0) == 0) return {lines.begin() + static_cast<long>(i), lines.end()};
    }
    return {};
}

/// The line holding the text, or "" when none does.
std::string lineWith(const String& page, const std::string& text) {
    // The first match wins, and the stylesheet comes before the body. A search meant for an
    // element can include a quote from its tag, so that a CSS rule with the same class name does
    // not match first.
    for (const auto& line : linesOf(page)) {
        if (line.find(text) != std::string::npos) return line;
    }
    return "";
}

// Counts matches that do not overlap, since each search goes on behind the previous match. The
// part must not be empty, or the position would never move and the loop would not end.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// GoogleTest builds a new fixture object for each test, so added screens are not carried from one
// test to the next. Inside one test they add up, which is why loops that call addScreen ask for
// the last index.
class OnboardingDisplayWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        app->getAppConfig().getTranslationMappings().setLanguage(u"en");
        auto background = app->getAppConfig().getColorDefs().add(u"OnboardingBackgroundColor");
        background->addColorMapping(u"Normal", u"#FAFAFA");
        background->addColorMapping(u"Dark", u"#101010");
        app->getAppConfig().setCurrentColorTheme(u"Normal");
    }

    std::shared_ptr<OnboardingScreen> addScreen() { return app->getOnboardingScreens().addScreen(); }

    static void addPicture(OnboardingScreen& screen, const String& language, const String& file) {
        auto image = screen.addImage();
        image->setLanguage(language);
        image->getImage()->setFilename(file);
    }

    // The writer is new for each call but reads the shared app, so a change of language, theme or
    // styles made before the call shows in the page.
    String page(int index, ExportType type = ExportType::APP) {
        OnboardingDisplayWriter writer(app, type);
        writer.setBaseUrl(u"file:///assets/");
        return writer.getHtmlForOnboardingScreen(index);
    }

    std::shared_ptr<TestAppDefinition> app = makeAppDefinition();
};

TEST_F(OnboardingDisplayWriterTest, AppPageHasHeadBodyAndBlocksInOrder) {
    auto screen = addScreen();
    screen->getTopTitle().add(u"en", u"Welcome");
    screen->getBottomSubtitle().add(u"en", u"Read on");
    addPicture(*screen, u"default", u"intro.png");

    String html = page(0);
    auto lines = linesOf(html);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "<html>");
    EXPECT_EQ(lines[1], "<head>");
    EXPECT_EQ(lines[2], "<meta charset=\"utf-8\">");
    EXPECT_EQ(lines[3], "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1.0, "
                        "user-scalable=0\">");
    EXPECT_EQ(lines[4], "<title>Onboarding</title>");
    EXPECT_EQ(lines[5], "<style type=\"text/css\">");

    // Comparing the whole body fixes order and nesting, and shows that the unset top subtitle and
    // bottom title leave no empty elements. The picture gets 45vh because texts stand above and
    // below it.
    std::vector<std::string> expected = {
        "<body class=\"onboarding\">",
        "<div id=\"onboarding-container\">",
        "<div class=\"onboarding-content\">",
        "<div class=\"onboarding-top-text\">",
        "<div class=\"onboarding-top-text-title\">Welcome</div>",
        "</div>",
        "<div class=\"onboarding-image-block\" style=\"background-image: url('file:///assets/illustrations/intro.png'); "
        "max-height: 45vh;\"></div>",
        "<div class=\"onboarding-bottom-text\">",
        "<div class=\"onboarding-bottom-text-subtitle\">Read on</div>",
        "</div>",
        "</div>",
        "</div>",
        "</body>",
        "</html>",
    };
    EXPECT_EQ(bodyLines(html), expected);
    // The app page: no frame, no dots, no script, a visible container on the theme's colour.
    std::string text = html.toUtf8();
    // The closing quote limits the search to a class attribute, so a CSS rule for the dots would
    // not count.
    EXPECT_EQ(text.find("onboarding-dots\""), std::string::npos);
    EXPECT_EQ(text.find("<script"), std::string::npos);
    EXPECT_EQ(text.find("visibility"), std::string::npos);
    EXPECT_EQ(text.find("border-radius: 10px"), std::string::npos);
    std::string container = lineWith(html, "#onboarding-container {");
    EXPECT_NE(container.find("background-color: #FAFAFA"), std::string::npos) << container;
    // One declaration per property: the first place, the last value.
    EXPECT_EQ(countOf(container, "display:"), 1) << container;
    EXPECT_NE(container.find("display: -webkit-flex;"), std::string::npos) << container;
    EXPECT_EQ(countOf(lineWith(html, ".onboarding-content {"), "display:"), 1);
    EXPECT_NE(lineWith(html, "body.onboarding {").find("font-size: 22px"), std::string::npos);
}

// Three screens and index 1 put the active mark on the middle dot: there is one dot per screen,
// and the mark follows the index.
TEST_F(OnboardingDisplayWriterTest, HtmlPageHasDocTypeDotsFrameAndSizingScript) {
    for (int i = 0; i < 3; ++i) addScreen()->getTopTitle().add(u"en", u"Screen " + String::number(i));

    String html = page(1, ExportType::HTML);
    auto lines = linesOf(html);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "<!DOCTYPE html>");
    EXPECT_EQ(lines[1], "<html>");

    // The script stands after the container because it runs at once and looks the container up by
    // id. For a window 800 pixels high it sets the width to floor(800 * 9 / 18) = 400px and the
    // base font to 2.5 percent of the container's inner height, and only then shows the container.
    std::vector<std::string> expectedEnd = {
        "</div>",
        "<div class=\"onboarding-dots\">",
        "<div class=\"onboarding-dot\"></div>",
        "<div class=\"onboarding-dot active\"></div>",
        "<div class=\"onboarding-dot\"></div>",
        "</div>",
        "</div>",
        "<script>",
        "function resizeOnboarding() {",
        "    var container = document.getElementById('onboarding-container');",
        "",
        "    var vh = window.innerHeight;",
        "    var height = vh;                 // or vh - padding if desired",
        "    var width = Math.floor(height * 9 / 18);",
        "",
        "    container.style.height = height + 'px';",
        "    container.style.width  = width + 'px';",
        "var height = container.clientHeight;",
        "document.documentElement.style.setProperty(",
        "    '--container-font-base',",
        "    (height * 0.025) + 'px'",
        ");",
        "",
        "    container.style.visibility = 'visible';",
        "}",
        "",
        "resizeOnboarding();",
        "window.addEventListener('resize', resizeOnboarding);",
        "</script>",
        "</body>",
        "</html>",
    };
    ASSERT_GE(lines.size(), expectedEnd.size());
    std::vector<std::string> end(lines.end() - static_cast<long>(expectedEnd.size()), lines.end());
    EXPECT_EQ(end, expectedEnd);

    // The frame, hidden until sized, and the page font following the container's height.
    std::string text = html.toUtf8();
    for (const char* declaration : {"visibility: hidden;", "border-width: 1px;", "border-color: grey;",
                                    "border-style: solid;", "border-radius: 10px;",
                                    "font-size: var(--container-font-base);"}) {
        EXPECT_NE(text.find(declaration), std::string::npos) << declaration;
    }
    EXPECT_LT(text.find("background-color: #FAFAFA;"), text.find("visibility: hidden;"));
}

// Without the feature the height depends on the text blocks: 72vh for none, 58vh for one, no
// matter which, and 45vh for both. A feature value replaces this choice and is held between 20 and
// 90, so 95 gives 90vh even with both texts. A value that is no number, such as abc, ends at the
// lower limit.
TEST_F(OnboardingDisplayWriterTest, PictureHeightFollowsTheTextsAndTheFeature) {
    struct Case {
        bool top;
        bool bottom;
        const char16_t* feature;
        const char* height;
    };
    const Case cases[] = {
        {false, false, nullptr, "max-height: 72vh;"}, {true, false, nullptr, "max-height: 58vh;"},
        {false, true, nullptr, "max-height: 58vh;"},  {true, true, nullptr, "max-height: 45vh;"},
        {true, true, u"95", "max-height: 90vh;"},     {false, false, u"5", "max-height: 20vh;"},
        {false, false, u"abc", "max-height: 20vh;"},
    };
    for (const auto& c : cases) {
        auto screen = addScreen();
        if (c.top) screen->getTopTitle().add(u"en", u"Top");
        if (c.bottom) screen->getBottomTitle().add(u"en", u"Bottom");
        if (c.feature) screen->getFeatures().addOrModify(OnboardingScreen::FEATURE_IMAGE_MAX_HEIGHT, c.feature);
        addPicture(*screen, u"default", u"p.png");
        String html = page(app->getOnboardingScreens().size() - 1);
        EXPECT_NE(lineWith(html, "onboarding-image-block\" style").find(c.height), std::string::npos)
            << c.top << c.bottom << " " << c.height;
        EXPECT_EQ(html.toUtf8().find("onboarding-top-text\""), c.top ? html.toUtf8().find("onboarding-top-text\"")
                                                                       : std::string::npos);
    }
}

// Eight lines remain: body, container, content, picture, two closing tags and the ends of body and
// page. The closing tag right after the picture shows that no empty text block is written.
TEST_F(OnboardingDisplayWriterTest, PictureOnlyScreenHasOnlyThePictureBlock) {
    addPicture(*addScreen(), u"default", u"only.png");
    auto body = bodyLines(page(0));
    ASSERT_EQ(body.size(), 8u);
    EXPECT_EQ(body[3].rfind("<div class=\"onboarding-image-block\"", 0), 0u);
    EXPECT_EQ(body[4], "</div>");
    EXPECT_EQ(body[5], "</div>");
}

// A tilde in a text stands for a non-breaking space. EPUB gets the numeric form, as XML itself
// does not define the name nbsp, whereas HTML does.
TEST_F(OnboardingDisplayWriterTest, TildeBecomesTheNonBreakingSpaceOfTheExportType) {
    struct Case {
        ExportType type;
        const char* title;
    };
    const Case cases[] = {
        {ExportType::APP, "A&nbsp;B"},
        {ExportType::HTML, "A&nbsp;B"},
        {ExportType::EPUB, "A&#160;B"},
    };
    auto screen = addScreen();
    screen->getTopTitle().add(u"en", u"A~B");
    screen->getTopSubtitle().add(u"en", u"~");
    for (const auto& c : cases) {
        String html = page(0, c.type);
        EXPECT_NE(lineWith(html, "onboarding-top-text-title\">").find(std::string(">") + c.title + "</div>"),
                  std::string::npos)
            << c.title;
        // A title of "~" alone is still a text.
        std::string nbsp = std::string(c.title).substr(1, std::string(c.title).size() - 2);
        EXPECT_EQ(lineWith(html, "onboarding-top-text-subtitle\">"),
                  "<div class=\"onboarding-top-text-subtitle\">" + nbsp + "</div>");
    }
}

// getText tries the wanted language, then "default", then the first text that is not blank. A text
// of spaces counts as missing: a blank en leads to the default, and a blank fr is passed over for
// de, giving Hallo.
TEST_F(OnboardingDisplayWriterTest, TextChoiceFallsBackToDefaultThenFirstText) {
    struct Case {
        std::vector<std::pair<const char16_t*, const char16_t*>> texts;
        const char16_t* expected;
    };
    const Case cases[] = {
        {{{u"fr", u"Bonjour"}, {u"default", u"Hello default"}, {u"en", u"Hello"}}, u"Hello"},
        {{{u"fr", u"Bonjour"}, {u"default", u"Hello default"}, {u"en", u"  "}}, u"Hello default"},
        {{{u"fr", u" "}, {u"de", u"Hallo"}, {u"es", u"Hola"}}, u"Hallo"},
        {{}, u""},
    };
    for (const auto& c : cases) {
        Translations translations;
        for (const auto& [language, text] : c.texts) translations.add(language, text);
        EXPECT_EQ(OnboardingDisplayWriter::getText(translations, u"en"), String(c.expected));
    }
    // The page uses the interface language.
    auto screen = addScreen();
    screen->getTopTitle().add(u"en", u"Hello");
    screen->getTopTitle().add(u"fr", u"Bonjour");
    app->getAppConfig().getTranslationMappings().setLanguage(u"fr");
    EXPECT_NE(page(0).toUtf8().find(">Bonjour</div>"), std::string::npos);
}

// Pictures have a shorter chain than texts: the language, then "default", with no search for a
// first one. A lone fr picture is thus not shown for en, and the block is written with a URL that
// ends at the folder. Directories in a name are dropped, so pictures/sub/d.png becomes d.png.
TEST_F(OnboardingDisplayWriterTest, PictureOfTheLanguageElseDefaultElseEmptyName) {
    struct Case {
        std::vector<std::pair<const char16_t*, const char16_t*>> pictures;
        const char* url;
    };
    const Case cases[] = {
        {{{u"default", u"d.png"}, {u"en", u"en.png"}}, "url('file:///assets/illustrations/en.png')"},
        {{{u"default", u"d.png"}, {u"fr", u"fr.png"}}, "url('file:///assets/illustrations/d.png')"},
        {{{u"fr", u"fr.png"}}, "url('file:///assets/illustrations/')"},
        // The picture of the language counts even without a file name.
        {{{u"default", u"d.png"}, {u"en", u""}}, "url('file:///assets/illustrations/')"},
        {{{u"default", u"pictures/sub/d.png"}}, "url('file:///assets/illustrations/d.png')"},
    };
    for (const auto& c : cases) {
        auto screen = addScreen();
        for (const auto& [language, file] : c.pictures) addPicture(*screen, language, file);
        String html = page(app->getOnboardingScreens().size() - 1);
        EXPECT_NE(lineWith(html, "onboarding-image-block\" style").find(c.url), std::string::npos) << c.url;
    }
    // HTML export keeps its pictures in "images".
    EXPECT_NE(page(0, ExportType::HTML).toUtf8().find("url('file:///assets/images/en.png')"), std::string::npos);
}

// A name is cut behind its last backslash too, while ".." and a name with a line break end up
// empty. Characters that could end the url or the attribute are percent-encoded, such as ' as %27
// and ) as %29, but ; and : stay.
TEST_F(OnboardingDisplayWriterTest, PictureNamesThatCouldLeaveTheFolderOrTheAttributeAreRefused) {
    struct Case {
        const char16_t* file;
        const char* url;
    };
    const Case cases[] = {
        {u"..", "url('file:///assets/illustrations/')"},
        {u"..\\..\\secret.png", "url('file:///assets/illustrations/secret.png')"},
        {u"bad\nname.png", "url('file:///assets/illustrations/')"},
        {u"x'); background: url('http:evil", "url('file:///assets/illustrations/x%27%29;%20background:%20url%28%27http:evil')"},
        {u"a\"b<c>.png", "url('file:///assets/illustrations/a%22b%3Cc%3E.png')"},
    };
    for (const auto& c : cases) {
        auto screen = addScreen();
        addPicture(*screen, u"default", c.file);
        std::string line = lineWith(page(app->getOnboardingScreens().size() - 1), "onboarding-image-block\" style");
        EXPECT_NE(line.find(c.url), std::string::npos) << line;
        // Exactly the two quotes of url('...') and the two of the attribute.
        EXPECT_EQ(countOf(line, "'"), 2) << line;
        // Two quotes enclose the class value and two the style value; one more would have come
        // from the file name.
        EXPECT_EQ(countOf(line, "\""), 4) << line;
    }
}

// A text with tags is treated as markup: bold stays, a script goes together with its content, and
// an onerror attribute goes while the text Hi stays. The sign before the 3 in the subtitle begins
// no tag, so that text is escaped as a whole.
TEST_F(OnboardingDisplayWriterTest, TextsKeepSimpleMarkupButLoseScripts) {
    auto screen = addScreen();
    screen->getTopTitle().add(u"en", u"Tom & Jerry <b>bold</b><script>alert(1)</script>");
    screen->getTopSubtitle().add(u"en", u"Fish & chips <3");
    screen->getBottomTitle().add(u"en", u"<img src=x onerror=\"alert(2)\">Hi");
    String html = page(0);
    std::string top = lineWith(html, "onboarding-top-text-title");
    EXPECT_NE(top.find("Tom &"), std::string::npos) << top;
    EXPECT_NE(top.find("<b>bold</b>"), std::string::npos) << top;
    // Text without markup is escaped as plain text.
    EXPECT_EQ(lineWith(html, "onboarding-top-text-subtitle"),
              "<div class=\"onboarding-top-text-subtitle\">Fish &amp; chips &lt;3</div>");
    EXPECT_EQ(top.find("<script"), std::string::npos) << top;
    EXPECT_EQ(top.find("alert"), std::string::npos) << top;
    std::string bottom = lineWith(html, "onboarding-bottom-text-title");
    EXPECT_EQ(bottom.find("onerror"), std::string::npos) << bottom;
    EXPECT_NE(bottom.find("Hi"), std::string::npos) << bottom;
}

// Only the exact type "custom" turns to the screen's own colours, picked by theme. Other types, no
// type, and custom without own colours give the app's colour for the theme, so none under Dark
// gives #101010. Case matters: CUSTOM counts as another type.
TEST_F(OnboardingDisplayWriterTest, BackgroundColourByTypeAndTheme) {
    struct Case {
        const char16_t* type;  // feature "background"; null: none
        const char16_t* theme;
        bool ownColors;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, u"Normal", true, "#FAFAFA"},     {u"default", u"Normal", true, "#FAFAFA"},
        {u"none", u"Dark", true, "#101010"},       {u"custom", u"Normal", true, "#123456"},
        {u"custom", u"Dark", true, "#ABCDEF"},     {u"custom", u"Normal", false, "#FAFAFA"},
        {u"CUSTOM", u"Normal", true, "#FAFAFA"},
    };
    for (const auto& c : cases) {
        // This screen is not added to the app, as getBackgroundColor works on the screen it is
        // given. The list stays empty, so the screen added after the loop has index 0.
        auto screen = std::make_shared<OnboardingScreen>();
        if (c.type) screen->getFeatures().addOrModify(OnboardingScreen::FEATURE_BACKGROUND, c.type);
        if (c.ownColors) {
            screen->getFeatures().addOrModify(u"background-normal", u"#123456");
            screen->getFeatures().addOrModify(u"background-dark", u"#ABCDEF");
        }
        app->getAppConfig().setCurrentColorTheme(c.theme);
        OnboardingDisplayWriter writer(app, ExportType::APP);
        EXPECT_EQ(writer.getBackgroundColor(*screen).toUtf8(), c.expected);
    }
    // The page's container carries the same colour.
    app->getAppConfig().setCurrentColorTheme(u"Dark");
    auto screen = addScreen();
    screen->getFeatures().addOrModify(OnboardingScreen::FEATURE_BACKGROUND, u"custom");
    screen->getFeatures().addOrModify(u"background-dark", u"#ABCDEF");
    EXPECT_NE(lineWith(page(0), "#onboarding-container {").find("background-color: #ABCDEF"), std::string::npos);
}

// With no colour definition left and a custom screen without own colours, there is nothing to fall
// back to. The page must then leave the declaration out instead of writing one without a value.
TEST_F(OnboardingDisplayWriterTest, WithoutTheOnboardingColourThePageHasNoBackgroundColour) {
    app->getAppConfig().getColorDefs().clear();
    auto screen = addScreen();
    screen->getFeatures().addOrModify(OnboardingScreen::FEATURE_BACKGROUND, u"custom");
    OnboardingDisplayWriter writer(app, ExportType::APP);
    EXPECT_EQ(writer.getDefaultBackgroundColor(), nullptr);
    EXPECT_EQ(writer.getBackgroundColor(*screen), String(u""));
    String html = page(0);
    EXPECT_NE(html.toUtf8().find("<body class=\"onboarding\">"), std::string::npos);
    EXPECT_EQ(html.toUtf8().find("background-color"), std::string::npos);
}

// The cases ask for the word onboarding in lower case anywhere in the name, so p.my-onboarding
// counts and div.Onboarding-top does not. They turn down ui.onboarding in spite of the word.
TEST_F(OnboardingDisplayWriterTest, OnlyOnboardingStylesOfTheAppComeBeforeTheWritersOwn) {
    struct Case {
        const char16_t* name;
        bool needed;
    };
    const Case cases[] = {
        {u"div.onboarding-top-text", true}, {u"p.my-onboarding", true}, {u"ui.onboarding", false},
        {u"div.Onboarding-top", false},     {u"div.title", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OnboardingDisplayWriter::isStyleNeeded(Style(c.name)), c.needed) << String(c.name).toUtf8();
    }
    Styles& styles = app->getAppConfig().getStyles();
    styles.addStyle(u"div.onboarding-top-text", u"margin-bottom: 12px;");
    styles.addStyle(u"ui.onboarding", u"color: red;");
    styles.addStyle(u"div.title", u"color: blue;");
    addScreen()->getTopTitle().add(u"en", u"T");
    std::string text = page(0).toUtf8();
    auto copied = text.find("div.onboarding-top-text {");
    ASSERT_NE(copied, std::string::npos) << text;
    // In CSS the later of two rules with equal specificity wins, so this order lets the writer's
    // own rules override such copied ones.
    EXPECT_LT(copied, text.find("html {"));
    EXPECT_EQ(text.find("ui.onboarding"), std::string::npos);
    EXPECT_EQ(text.find("div.title"), std::string::npos);
}

// The result is a null String, not an empty one, for a negative index and from the list's size on.
// With two screens, 2 is already outside and 1 is the last valid index.
TEST_F(OnboardingDisplayWriterTest, IndexOutsideTheListGivesNone) {
    OnboardingDisplayWriter empty(app, ExportType::APP);
    EXPECT_TRUE(empty.getHtmlForOnboardingScreen(0).isNull());
    addScreen()->getTopTitle().add(u"en", u"One");
    addScreen()->getTopTitle().add(u"en", u"Two");
    for (int index : {-1, 2, 100}) EXPECT_TRUE(page(index).isNull()) << index;
    EXPECT_FALSE(page(1).isNull());
}

// One writer may write several pages, so what it gathers for one must not reach the next. A
// leftover would show as the first title or a second html tag.
TEST_F(OnboardingDisplayWriterTest, PagesWrittenInARowShareNoText) {
    addScreen()->getTopTitle().add(u"en", u"First screen");
    addScreen()->getBottomTitle().add(u"en", u"Second screen");
    OnboardingDisplayWriter writer(app, ExportType::HTML);
    String first = writer.getHtmlForOnboardingScreen(0);
    String second = writer.getHtmlForOnboardingScreen(1);
    EXPECT_EQ(second.toUtf8().find("First screen"), std::string::npos);
    EXPECT_EQ(countOf(second.toUtf8(), "<html>"), 1);
    OnboardingDisplayWriter fresh(app, ExportType::HTML);
    // This writer starts with index 1 and then goes back to 0, so equal results show that a page
    // does not depend on the order of writing.
    EXPECT_EQ(second, fresh.getHtmlForOnboardingScreen(1));
    EXPECT_EQ(first, fresh.getHtmlForOnboardingScreen(0));
}

}  // namespace
}  // namespace common::test
