// The pane base's colour theme, current verse and new-window requests over fake web views:
// the theme's page rules (as data, with unsafe selectors and colours left out), the theme
// reaching every loaded pane, verse numbers from element ids, and windows a page asks for.
#include "WebPaneFixture.h"
#include "../support/LogLines.h"

#include "context/Constants.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"
#include "webpanes/PaneThemeRules.h"
#include "common/config/style/Styles.h"
#include "platform/core/NotificationCenter.h"
#include "webpanes/QuizPaneViewController.h"

namespace {

using common::String;
using Rule = app::PaneThemeRules::Rule;
using platform::NavigationDecision;
using platform::NavigationRequest;
using platform::NavigationType;

// A null colour or background leaves the declaration out, while an empty text declares it with an
// empty value. The tests use both: h1 has no declarations, div.empty has a blank colour, and
// neither may give a rule.
std::shared_ptr<common::Style> styleOf(const char16_t* name, const char16_t* colour, const char16_t* background) {
    auto style = std::make_shared<common::Style>(String(name));
    if (colour) style->addOrModifyDeclaration(u"color", colour);
    if (background) style->addOrModifyDeclaration(u"background-color", background);
    return style;
}

// The colour of a style is its own declaration here, so that each rule shows where it came from.
String declared(const common::Styles& styles, const String& name, bool background) {
    // The first style of that name decides. A name that is not found gives an empty text, the same
    // answer as a blank colour.
    for (int i = 0; i < styles.size(); ++i) {
        if (styles.get(i)->getName() == name) return styles.get(i)->getPropertyValue(background ? u"background-color" : u"color");
    }
    return String(u"");
}

// Eight styles go in and at most three of them give rules. The span.wj rule depends on the red
// letters, and without a collection none of the styles counts, which leaves the two body rules.
// The selector with quotes and the colour with a closing brace are dropped whole, not repaired.
TEST(PaneThemeRulesTest, RulesFollowTheStylesAndLeaveOutInterfaceStylesWordsOfJesusAndUnsafeEntries) {
    common::Styles styles;
    styles.add(styleOf(u"span.wj", u"#c00", nullptr));
    styles.add(styleOf(u"div.p", u"#111111", u"#fefefe"));
    styles.add(styleOf(u"ui.background", nullptr, u"#222222"));
    styles.add(styleOf(u"div.s + div.r", u"rgb(1, 2, 3)", nullptr));
    styles.add(styleOf(u"h1", nullptr, nullptr));
    styles.add(styleOf(u"x', 'y'); alert(1); ('", u"#000", nullptr));
    styles.add(styleOf(u"div.q", u"red; } body { display: none", nullptr));
    styles.add(styleOf(u"div.empty", u"", nullptr));
    auto colourOf = [&styles](const String& name, bool background) { return declared(styles, name, background); };
    const Rule bodySingle{u"body.single", u"background-color", u"#333333"};
    struct Case {
        bool redLetters;
        bool hasCollection;
        // The background of body.verse-by-verse. When it is empty the rule falls back to the
        // general background, so the first case expects #333333 and the second its own #444444.
        const char16_t* verseByVerse;
        std::vector<Rule> rules;
    };
    const Case cases[] = {
        {true, true, u"",
         {{u"span.wj", u"color", u"#c00"},
          {u"div.p", u"color", u"#111111"},
          {u"div.p", u"background-color", u"#fefefe"},
          {u"div.s + div.r", u"color", u"rgb(1, 2, 3)"},
          bodySingle,
          {u"body.verse-by-verse", u"background-color", u"#333333"}}},
        {false, true, u"#444444",
         {{u"div.p", u"color", u"#111111"},
          {u"div.p", u"background-color", u"#fefefe"},
          {u"div.s + div.r", u"color", u"rgb(1, 2, 3)"},
          bodySingle,
          {u"body.verse-by-verse", u"background-color", u"#444444"}}},
        {true, false, u"", {bodySingle, {u"body.verse-by-verse", u"background-color", u"#333333"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("red letters ") + (c.redLetters ? "on" : "off") + (c.hasCollection ? "" : ", no collection"));
        // The lists are compared whole, so order counts: rules follow the order in which the
        // styles were added, a style's colour comes before its background, and the body rules are
        // last.
        EXPECT_EQ(app::PaneThemeRules::build(styles, c.redLetters, c.hasCollection, colourOf, u"#333333", c.verseByVerse),
                  c.rules);
    }
}

TEST(PaneThemeRulesTest, OnlyColoursAndStyleSelectorsPass) {
    for (const char16_t* colour : {u"#fff", u"#A0B1C2", u"#80A0B1C2", u"rgba(0, 0, 0, 0.5)", u"hsl(120, 50%, 50%)",
                                   u"transparent", u"DarkSlateGray"}) {
        EXPECT_TRUE(app::PaneThemeRules::isColourValue(colour)) << String(colour).toUtf8();
    }
    // Several of these begin as a good colour and then go on, such as "rgb(1,2,3);x", so the check
    // has to cover the whole text and not just its start. The others try the hex form with two
    // digits, with nine characters and with letters that are no hex digits.
    for (const char16_t* bad : {u"", u"#ff", u"#12345678A", u"#ggg", u"red;", u"url(x)", u"rgb(1,2,3);x",
                                u"expression(alert(1))", u"red }", u"rgb(1,2,3)) body{", u"'red'"}) {
        EXPECT_FALSE(app::PaneThemeRules::isColourValue(bad)) << String(bad).toUtf8();
    }
    for (const char16_t* selector : {u"body.single", u"a.contents-link:hover", u"div.s2 + div.r", u"ruby.chord rt",
                                     u"button.x.active:after", u"#v12", u"td[colspan=2]"}) {
        EXPECT_TRUE(app::PaneThemeRules::isSafeSelector(selector)) << String(selector).toUtf8();
    }
    // Each of these holds a character that could end a rule, a string or the style element, or
    // start an at-rule. Brackets and an equals sign stay allowed, as td[colspan=2] above shows.
    for (const char16_t* bad : {u"", u"a{", u"a}b", u"a;b", u"a'b", u"a\"b", u"a\\b", u"</style>", u"@import"}) {
        EXPECT_FALSE(app::PaneThemeRules::isSafeSelector(bad)) << String(bad).toUtf8();
    }
}

TEST(PaneThemeRulesTest, TheScriptCarriesTheRulesAsData) {
    // A value the checks would refuse still could not leave its string here.
    const String script = app::PaneThemeRules::script({{u"div.p", u"color", u"#111"}, {u"a", u"color", u"x\"]);alert(1);//"}});
    EXPECT_TRUE(script.startsWith(u"(function changeColors(rules) {"));
    // Each rule becomes a pair of selector and "property: value", and the list of pairs is the
    // argument of the function. The quote inside the second value arrives escaped, so the text
    // after it stays within the string. Only the start and end are compared, which leaves the
    // function's body free to change.
    EXPECT_TRUE(script.endsWith(u"})([[\"div.p\",\"color: #111\"],[\"a\",\"color: x\\\"]);alert(1);//\"]])")) << script.toUtf8();
    EXPECT_TRUE(app::PaneThemeRules::script({}).endsWith(u"})([])"));
}

class PaneThemeTest : public testsupport::WebPaneFixture {
protected:
    // Gets the navigation allowed first and then reports the page as loaded, which is the moment
    // the pane plays its theme script. A failed ASSERT here leaves this helper alone; the calling
    // test runs on.
    void load(const std::shared_ptr<app::WebPaneViewController>& which) {
        auto* fake = fakeOf(which);
        ASSERT_EQ(fake->navigate({u"http://127.0.0.1:8123/", true, false, NavigationType::Other}), NavigationDecision::Allow);
        fake->finishLoad();
    }
    // Counts over all scripts the view has been given so far, so the expected numbers grow through
    // a test and are not counts since the last step.
    static int colourScripts(platform::FakeWebView& fake) {
        int count = 0;
        for (const auto& script : fake.scripts()) count += script.startsWith(u"(function changeColors(rules)") ? 1 : 0;
        return count;
    }
    void tellThemeChanged() {
        platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
    }
};

// Two panes are followed through three steps: the first loads while the second waits, the theme
// changes, then the second loads and the theme changes again. The first pane's count goes 1, 2, 3
// and the second's 0, then 2.
TEST_F(PaneThemeTest, TheThemeReachesEveryLoadedPaneAndWaitsForAPageStillLoading) {
    auto second = makePane(false);
    // Taken before the load, so that played[before] is the first script the load causes; the theme
    // has to be that script and not a later one.
    const std::size_t before = view().scripts().size();
    load(pane);
    EXPECT_EQ(colourScripts(view()), 1) << "the page takes the theme when it has loaded";
    const auto& played = view().scripts();
    ASSERT_GE(played.size(), before + 1);
    const String script = played[before];
    EXPECT_NE(script.indexOf(u"[\"body.single\",\"background-color: "), -1) << script.toUtf8();
    // In the same script, the note marks' picture of the theme, which no colour rule reaches:
    // a script more would wait for the page's process on every load.
    EXPECT_NE(script.indexOf(u"// Points the reader's note marks"), -1) << script.toUtf8();
    // The script began with the colour function, as colourScripts() found, and ends with the call
    // for the note marks, so both parts travel in one script. The loop below checks that no later
    // script of the load repeats the second part.
    EXPECT_TRUE(script.endsWith(u"(\"ic_note_24_black.png\")")) << script.toUtf8();
    for (std::size_t i = before + 1; i < played.size(); ++i) {
        EXPECT_EQ(played[i].indexOf(u"note marks"), -1) << "a second theme script: " << played[i].toUtf8();
    }

    // Both colours are emptied first, so a value found after the notification can only have been
    // set by it. The pane still loading must have one too, although it gets no script.
    pane->view->backgroundColor.reset();
    second->view->backgroundColor.reset();
    tellThemeChanged();
    EXPECT_EQ(colourScripts(view()), 2);
    EXPECT_EQ(colourScripts(*fakeOf(second)), 0) << "a page still loading gets no script";
    EXPECT_TRUE(pane->view->backgroundColor && second->view->backgroundColor) << "both are recoloured at once";

    load(second);
    tellThemeChanged();
    EXPECT_EQ(colourScripts(view()), 3);
    EXPECT_EQ(colourScripts(*fakeOf(second)), 2) << "its load, then the change";
}

// The rules are built again only when an input differs: a page loaded after a change of a
// style's colour or of the colour theme gets the rules of the change,
// one loaded with nothing changed the same rules as before.
TEST_F(PaneThemeTest, APageLoadedAfterAColourChangeTakesTheNewRules) {
    // Keeps overwriting its find, so the last matching script wins. With no match the text stays
    // empty, which the callers check before comparing.
    auto lastColourScript = [](platform::FakeWebView& fake) {
        String found;
        for (const auto& script : fake.scripts()) {
            if (script.startsWith(u"(function changeColors(rules)")) found = script;
        }
        return found;
    };
    auto& config = context()->getConfig();
    auto paragraph = config.getStyles().getStyle(u"div.p");
    ASSERT_TRUE(paragraph);
    const String theme = config.getCurrentColorTheme();
    // Picks a theme other than the current one, whichever that is, so that the change below is a
    // real one.
    const String otherTheme = theme == u"Dark" ? String(u"Normal") : String(u"Dark");
    load(pane);
    String before = lastColourScript(view());
    ASSERT_FALSE(before.isEmpty());
    struct Change {
        const char* what;
        std::function<void()> make;
        const char16_t* expected;  // a text the new rules hold, or null: they differ from the last
        bool differs;
    };
    // The order of the rows matters, because each script is compared with that of the row before.
    // "nothing" comes first to show that unchanged inputs give the same text, and "the theme back"
    // has to differ from the other theme's rules while it also restores the configuration.
    const Change changes[] = {
        {"nothing", [] {}, nullptr, false},
        {"a style's colour", [&] { paragraph->addOrModifyDeclaration(u"color", u"#123456"); },
         u"[\"div.p\",\"color: #123456\"]", true},
        {"the colour theme", [&] { config.setCurrentColorTheme(otherTheme); }, nullptr, true},
        {"the theme back", [&] { config.setCurrentColorTheme(theme); }, nullptr, true},
    };
    for (const Change& change : changes) {
        change.make();
        // The change is made before this pane exists, so its script shows what a load picks up by
        // itself, without a notification being posted here.
        auto next = makePane(true);
        load(next);
        const String script = lastColourScript(*fakeOf(next));
        ASSERT_FALSE(script.isEmpty()) << change.what;
        EXPECT_EQ(script != before, change.differs) << change.what << "\n" << script.toUtf8();
        if (change.expected) {
            EXPECT_NE(script.indexOf(change.expected), -1) << change.what << "\n" << script.toUtf8();
        }
        // This row's script becomes the next row's point of comparison; measured against the first
        // one, the step back to the old theme would be judged wrongly.
        before = script;
    }
}

TEST_F(PaneThemeTest, TheCurrentVerseIsTheLeadingNumberOfTheFirstElementInView) {
    struct Case {
        const char16_t* id;
        const char* verse;
    };
    // Digits are taken up to the first other character, so "5-6" gives 5 and "s1" gives nothing.
    // Digits of another script count as well and are kept as written.
    const Case cases[] = {
        {u"12", "12"}, {u"12a", "12"}, {u"12+1", "12"}, {u"5-6", "5"}, {u"s1", ""}, {u"", ""}, {u"\u0663\u0664", "\u0663\u0664"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::BasePaneViewController::verseOfElementId(c.id).toUtf8(), c.verse) << c.verse;

    EXPECT_EQ(pane->getCurrentVerse(), u"") << "no scroll report yet";
    // Ends an update that may still be open, so that the next line can start a new one and get its
    // script. The two positions are added while that update runs, and the second finishing call
    // closes it.
    book->finishedUpdatingVersePositions();
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    book->addVersePosition_id_yTop(u"11", 900);
    book->addVersePosition_id_yTop(u"12a", 1000);
    book->finishedUpdatingVersePositions();
    // Posts the kind of message the page sends when it scrolls. The position is passed as text so
    // that fractions and signs reach the pane exactly as written.
    auto scrollTo = [this](const char* y) {
        view().postMessage(app::WebPaneViewController::ScrollMessageName,
                           String::fromUtf8(std::string("{\"phase\":\"scroll\",\"y\":") + y +
                                            ",\"contentHeight\":3000,\"viewportHeight\":700}"));
    };
    // 909.9 is cut to 909, which is 9 below the top of verse 11 at 900, so that verse still counts
    // as first. Rounded up to 910 it would no longer be less than 10 away. At 950 the next
    // element, "12a" at 1000, is first and gives 12.
    scrollTo("909.9");
    EXPECT_EQ(pane->getCurrentVerse(), u"11") << "asked at 909: verse 11 starts less than 10 above";
    scrollTo("950");
    EXPECT_EQ(pane->getCurrentVerse(), u"12");
    scrollTo("-20.5");
    EXPECT_EQ(pane->getCurrentVerse(), u"") << "at the top no element is first";
    pane->bookCollection.reset();
    EXPECT_EQ(pane->getCurrentVerse(), u"") << "no book, no verse";
}

TEST_F(PaneThemeTest, NoWindowOpensInTheAppAndOnlyScriptWindowsForOutsideAddressesOpenOutside) {
    loadPage();
    struct Case {
        const char16_t* address;
        NavigationType type;
        bool opened;
    };
    // All rows are cancelled inside the app; the last column says whether the address is handed on
    // outside. Two https rows differ in the navigation type alone: the one from an activated link
    // is not opened. Of the Other rows, the file, script and empty addresses are refused.
    const Case cases[] = {
        {u"https://example.org/a", NavigationType::Other, true},
        {u"mailto:someone@example.org", NavigationType::Other, true},
        {u"https://example.org/b", NavigationType::LinkActivated, false},
        {u"file:///etc/passwd", NavigationType::Other, false},
        {u"javascript:alert(1)", NavigationType::Other, false},
        {u"", NavigationType::Other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.address).toUtf8());
        // Emptied for each row, so the comparison below also notices an address that is opened
        // twice or left over from the row before.
        opened.clear();
        EXPECT_EQ(view().navigate(NavigationRequest{c.address, false, false, c.type}), NavigationDecision::Cancel);
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{String(c.address).toUtf8()} : std::vector<std::string>{});
    }
}

}  // namespace

namespace {

using common::String;

// The line height lives in the configuration and in the stored preferences, which these tests
// change. Both values are saved before a test and put back after it, so that later tests find what
// was there.
class PaneTextSettingsTest : public testsupport::WebPaneFixture {
protected:
    void TearDown() override {
        if (context()) {
            context()->getConfig().setLineHeight(savedHeight);
            // A missing preference differs from a stored one: where nothing was stored, the key is
            // removed again and not filled with the old height. This happens before the fixture's
            // own teardown, while the context can still be used.
            if (savedStored) {
                context()->setPreference_forKey(*savedStored, app::Constants::LineHeight);
            } else {
                platform::standardUserDefaults().remove(app::Constants::LineHeight);
            }
        }
        WebPaneFixture::TearDown();
    }
    void SetUp() override {
        WebPaneFixture::SetUp();
        // Without a context there is nothing to read, and TearDown makes the same check, so the
        // unset saved values are never written back.
        if (!context()) return;
        savedHeight = context()->getConfig().getLineHeight();
        savedStored = context()->getPreference_forKey(app::Constants::LineHeight);
    }
    std::int32_t savedHeight = 0;
    std::optional<platform::Value> savedStored;
};

// Ctrl+Alt+plus/minus move the line spacing in steps within the configuration's range, store
// it and restyle the page's pane; a pane that waited beside the page takes it when it comes
// into view, once.
TEST_F(PaneTextSettingsTest, LineSpacingStepsAreKeptAndReachAPaneThatComesIntoView) {
    loadPage();
    // Makes this pane the page's first one, so that the step asked of the page reaches the pane
    // whose calls are recorded.
    page->webPaneView1 = pane;
    auto& config = context()->getConfig();
    // A step is 10, so 150 becomes 160 or 140. The last two rows start close to the ends of the
    // range and must land on the limit itself, which is read from the configuration and not
    // repeated here.
    const struct {
        std::int32_t from;
        bool wider;
        std::int32_t to;
    } steps[] = {{150, true, 160}, {150, false, 140}, {245, true, config.getMaxLineHeight()},
                 {105, false, config.getMinLineHeight()}};
    for (const auto& step : steps) {
        config.setLineHeight(step.from);
        EXPECT_TRUE(page->lineSpacingStep(step.wider));
        EXPECT_EQ(config.getLineHeight(), step.to);
        auto stored = context()->getPreference_forKey(app::Constants::LineHeight);
        // The stored value is optional, and this check stops the test before the next line would
        // read one that is not there.
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->integer(), step.to);
        EXPECT_EQ(callsOf(u"kavPaneSetLineHeight").back(), "[" + std::to_string(step.to) + "]");
    }

    // Another page changed it while this pane waited: it catches up as it appears.
    const auto sent = callsOf(u"kavPaneSetLineHeight").size();
    // Only the stored preference is changed here, with no step and no call to the pane, so the
    // value 170 can reach the page only when the pane appears.
    context()->setPreference_forKey(platform::Value(static_cast<std::int64_t>(170)), app::Constants::LineHeight);
    pane->viewWillAppear(false);
    ASSERT_EQ(callsOf(u"kavPaneSetLineHeight").size(), sent + 1);
    EXPECT_EQ(callsOf(u"kavPaneSetLineHeight").back(), "[170]");
    pane->viewWillDisappear(false);
    pane->viewWillAppear(false);
    // Still one more than before the change: the second appearance finds 170 already sent and does
    // not repeat it, so coming into view costs a script only when the value differs.
    EXPECT_EQ(callsOf(u"kavPaneSetLineHeight").size(), sent + 1) << "nothing new, nothing sent";
}

}  // namespace

namespace {

// Scripts wait for the page: a pane never shown, or one taken from its page, runs none and
// answers an evaluation with the number 0.
TEST_F(PaneThemeTest, ScriptsWaitForTheLoadedPage) {
    // Made without a page or a load, so this pane has no book. Its number is -1, and the questions
    // about book and verse answer with nothing instead of failing.
    auto idle = std::make_shared<app::QuizPaneViewController>();
    EXPECT_EQ(idle->bookNumber, -1);
    EXPECT_FALSE(idle->getBook());
    EXPECT_EQ(idle->getCurrentVerse(), u"");
    std::optional<platform::Value> answer;
    {
        // The block ends the log collector with these two calls, so each line is counted for one
        // call alone.
        LogLines log;
        idle->playJavaScript(u"1");
        idle->evaluateJavaScript(u"1", [&answer](const platform::Value& value) { answer = value; });
        EXPECT_EQ(log.count("playJavaScript: Web page not loaded"), 1);
        EXPECT_EQ(log.count("evaluateJavaScript: Web page not loaded"), 1);
    }
    // The answer is looked for only after the main queue has run, so the test does not depend on
    // the completion being called within evaluateJavaScript itself.
    queue().runPending();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->integer(), 0);

    const auto before = view().scripts().size();
    // This pane already has a web view but no loaded page, and that is enough to hold the script
    // back. It is also called with an empty completion, which has to be accepted.
    pane->evaluateJavaScript(u"2 + 2", {});
    EXPECT_EQ(view().scripts().size(), before) << "the pane's own page has not loaded";
    loadPage();
    // Cleared so that the 0 from the idle pane cannot be taken for an answer of this one.
    answer.reset();
    pane->evaluateJavaScript(u"2 + 2", [&answer](const platform::Value& value) { answer = value; });
    ASSERT_EQ(view().scripts().back(), u"2 + 2");
    // The fake view computes nothing: the test hands over the JSON text "4" as the result, and the
    // pane has to turn it into a number before it answers.
    answerAll({String(u"4"), std::nullopt});
    queue().runPending();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->integer(), 4);

    pane->cleanupBeforeRemoval();
    // Starts after the cleanup, so the one line counted belongs to the script played afterwards.
    LogLines log;
    pane->playJavaScript(u"3");
    EXPECT_EQ(log.count("playJavaScript: Web page not loaded"), 1) << "its web view went with the removal";
}

}  // namespace
