/*
 * Renders the plan chooser page from plans placed in a test library and checks the HTML text,
 * along with the state lookups and the filtering by state that the page rests on. The tests built
 * on the fixture share its library: helpers put plans and styles into it, then a new
 * PlanDisplayWriter over that library writes the page. Layout is checked by exact substrings, line
 * breaks included. Escaping is checked on the parsed inventory of elements, attributes and texts,
 * where values are back in unescaped form. Settings have to be changed before the render that
 * should show them.
 */
#include "rizezivor/writer/PlanDisplayWriter.h"

#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/media/Image.h"
#include "common/tests/writer/engine/HtmlStructure.h"
#include "common/text/Exceptions.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanState.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::testing::findUnbalancedMarkup;
using common::testing::readHtmlInventory;

std::string utf8(const String& text) { return text.toUtf8(); }

// Counts the places where the text starts, overlaps included, because the search resumes one
// character after each hit: "aa" is found twice in "aaa".
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

/// The plan ids the page links to, in page order.
std::vector<std::string> linkedPlans(const std::string& page) {
    std::vector<std::string> ids;
    for (const auto& [name, value] : readHtmlInventory(page).attributes) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. An href of "P-a1" gives "a1"; links without the prefix are passed over.
        if (name == "href" && value.rfind("P-", 0) == 0) ids.push_back(value.substr(2));
    }
    return ids;
}

// Repeated values are kept, so the size of the result also tells how many elements carry the
// attribute.
std::vector<std::string> attributeValues(const std::string& page, const std::string& attribute) {
    std::vector<std::string> values;
    for (const auto& [name, value] : readHtmlInventory(page).attributes) {
        if (name == attribute) values.push_back(value);
    }
    return values;
}

// GoogleTest constructs a new fixture object for each test, so make() runs again and a test begins
// without the plans added by the one before it.
struct PlanChooserPageTest : ::testing::Test {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();

    Config& config() { return fixture.library->getConfig(); }

    // The order of the calls is the order of the plan list, which the page tests compare against.
    // The returned pointer is the library's own plan, so later changes through it reach the next
    // page. The default of 7 days turns up again in the expected texts of the escaping test.
    std::shared_ptr<Plan> plan(const char16_t* id, PlanState state, const char16_t* title = u"Title",
                               int days = 7) {
        auto p = fixture.library->getPlans().add(String(id));
        p->setState(state);
        // A null title leaves the default title unset, which is a different case from an empty
        // one; the test for a plan without a title depends on it.
        if (title) p->getTitle().addOrModifyDefault(title);
        p->setDayCount(days);
        return p;
    }

    // The writer lives for one call, so whatever it holds is gone before the next page. What it
    // changes in the library's config stays, and the style sheet test relies on that.
    std::string page(std::set<PlanState> states) {
        PlanDisplayWriter writer(fixture.library);
        return utf8(writer.getHtmlForPlanChooserPage(states));
    }

    // Looks the name up first, so a style already in the config gets the declarations instead of a
    // second style of the same name being added. The pointer returned must be the config's own
    // style, because a test reads the writer's changes back through it.
    std::shared_ptr<common::Style> style(const char16_t* name, const char16_t* declarations) {
        auto found = config().getStyles().getStyle(name);
        if (!found) {
            found = std::make_shared<common::Style>(String(name));
            config().getStyles().add(found);
        }
        found->setDeclarations(declarations);
        return found;
    }
};

// Keeps the two lookups apart: fromString takes the display text and answers an unknown one with
// no value, while valueOf takes the constant's name and throws.
TEST(PlanStateTest, TextsLookupsAndNames) {
    struct Case {
        PlanState state;
        const char* name;
        const char16_t* text;
    };
    const Case cases[] = {
        {PlanState::AVAILABLE, "AVAILABLE", u"available"},
        {PlanState::STARTED, "STARTED", u"started"},
        {PlanState::COMPLETED, "COMPLETED", u"completed"},
        {PlanState::STOPPED, "STOPPED", u"stopped"},
    };
    // Has to be an ASSERT, as the loop below indexes values() up to 3 and must not run on a
    // shorter list.
    ASSERT_EQ(PlanState::values().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(PlanState::values()[static_cast<std::size_t>(i)], c.state);
        // The table stands in ordinal order, so the loop index doubles as the expected ordinal:
        // AVAILABLE is 0 and STOPPED is 3.
        EXPECT_EQ(c.state.ordinal(), i);
        EXPECT_EQ(c.state.getText(), String(c.text));
        EXPECT_EQ(PlanState::fromString(String(c.text)), c.state);
        EXPECT_EQ(PlanState::valueOf(c.name), c.state);
    }
    // Exact text only; a constant name is not a text.
    for (const char16_t* other : {u"Started", u"STARTED", u" started", u"", u"paused"}) {
        EXPECT_FALSE(PlanState::fromString(String(other)).has_value()) << utf8(String(other));
    }
    EXPECT_FALSE(PlanState::fromString(String()).has_value());
    EXPECT_THROW(PlanState::valueOf("started"), common::InvalidArgumentException);
    // The test of refused image names depends on this default, since it adds its plans without
    // setting a state.
    EXPECT_EQ(Plan(u"p").getState(), PlanState::AVAILABLE);
}

TEST_F(PlanChooserPageTest, PlansByStateKeepListOrderAndObjects) {
    auto a = plan(u"a", PlanState::STARTED);
    auto b = plan(u"b", PlanState::AVAILABLE);
    auto c = plan(u"c", PlanState::STARTED);
    auto d = plan(u"d", PlanState::STOPPED);
    Plans& plans = fixture.library->getPlans();

    Plans started = plans.getPlansWithState({PlanState::STARTED});
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started.get(0), a);  // the same objects, not copies
    EXPECT_EQ(started.get(1), c);
    // Matches b and d. The states form a set, so the order in which they are written here has no
    // effect.
    EXPECT_EQ(plans.getPlansWithState({PlanState::STOPPED, PlanState::AVAILABLE}).size(), 2);
    // An empty set of states selects nothing; it does not mean "no filter".
    EXPECT_EQ(plans.getPlansWithState({}).size(), 0);
    // Filtering builds a separate list, and the library still has its four plans afterwards.
    EXPECT_EQ(plans.size(), 4);
    EXPECT_TRUE(plans.hasPlansWithState(PlanState::STOPPED));
    EXPECT_FALSE(plans.hasPlansWithState(PlanState::COMPLETED));
    EXPECT_TRUE(a->isStarted());
    EXPECT_FALSE(d->isStarted());
    (void)b;
}

// The available plans stand first and last among the three states asked for together, so list
// order (a1, c1, x1, a2) differs from what grouping by state would give (a1, a2, c1, x1).
TEST_F(PlanChooserPageTest, ListsPlansOfTheStatesInListOrder) {
    plan(u"s1", PlanState::STARTED);
    plan(u"a1", PlanState::AVAILABLE);
    plan(u"c1", PlanState::COMPLETED);
    plan(u"x1", PlanState::STOPPED);
    plan(u"a2", PlanState::AVAILABLE);
    struct Case {
        std::set<PlanState> states;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {{PlanState::STARTED}, {"s1"}},
        {{PlanState::AVAILABLE, PlanState::COMPLETED, PlanState::STOPPED}, {"a1", "c1", "x1", "a2"}},
        {{PlanState::COMPLETED}, {"c1"}},
        {{PlanState::AVAILABLE}, {"a1", "a2"}},
    };
    for (const Case& c : cases) {
        const std::string html = page(c.states);
        EXPECT_EQ(linkedPlans(html), c.ids);
        // The helper returns the problems it found, so comparing with an empty list makes a
        // failure print them.
        EXPECT_EQ(findUnbalancedMarkup(html), std::vector<std::string>{});
        // The closing quote belongs to the pattern; without it, longer class names with the same
        // beginning would be counted too.
        EXPECT_EQ(count(html, "class=\"plan-chooser-plan\""), static_cast<int>(c.ids.size()));
        EXPECT_EQ(count(html, "<html>"), 1) << "one page per call, buffer emptied";
    }
}

// With no match the page is still a whole document: the plan container is written, and its closing
// tag directly follows the opening one.
TEST_F(PlanChooserPageTest, NoMatchingPlanGivesEmptyPlanPage) {
    plan(u"s1", PlanState::STARTED);
    const std::string html = page({PlanState::COMPLETED});
    EXPECT_NE(html.find("<div id=\"plan-page\">\n</div>\n</body>\n</html>"), std::string::npos) << html;
    EXPECT_NE(html.find("<body class=\"plan-chooser\">"), std::string::npos);
    EXPECT_EQ(count(html, "<title>"), 1);
    EXPECT_EQ(findUnbalancedMarkup(html), std::vector<std::string>{});
}

TEST_F(PlanChooserPageTest, PlanBlockHoldsTitleAndDayCount) {
    plan(u"p1", PlanState::AVAILABLE, u"Gospels", 30);
    const std::string html = page({PlanState::AVAILABLE});
    // Fixes the nesting and the order, title before day count, as well as the line breaks between
    // the blocks.
    EXPECT_NE(html.find("<div class=\"plan-text-block\">\n<div class=\"plan-chooser-title\">Gospels</div>\n"
                        "<div class=\"plan-chooser-days\">30 days</div>\n</div>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<img"), std::string::npos) << "no image without a file name";
}

// The day count sits in the same block as the title, so a missing title drops both, even though
// the plan has 7 days. The image block does not depend on the title.
TEST_F(PlanChooserPageTest, PlanWithoutTitleShowsOnlyItsImage) {
    auto p = plan(u"p1", PlanState::AVAILABLE, nullptr);
    p->getOrAddImage(String())->setFilename(u"plan1.png");
    const std::string html = page({PlanState::AVAILABLE});
    EXPECT_EQ(html.find("class=\"plan-text-block\""), std::string::npos);
    EXPECT_EQ(html.find("class=\"plan-chooser-days\""), std::string::npos);
    EXPECT_NE(html.find("<div class=\"plan-image-block\" style=\"width:50%;\">\n<img class=\"plan-image\" "
                        "src=\"plan1.png\">\n</div>"),
              std::string::npos)
        << html;
    EXPECT_EQ(findUnbalancedMarkup(html), std::vector<std::string>{});
}

// The image of the interface language wins if it has a file name, otherwise the plan's first image
// is taken, and if that has no file there is none. With "any.png" first and an empty French name,
// the result is "any.png"; with an empty first name and a German image, it is nothing, as the
// German one is not considered.
TEST_F(PlanChooserPageTest, ImageFollowsInterfaceLanguageThenFirstImage) {
    config().addInterfaceLanguage(u"fr");
    config().getTranslationMappings().setLanguage(u"fr");
    struct Case {
        std::vector<std::pair<const char16_t*, const char16_t*>> images;  // language, file
        const char* expected;                                              // "" for none
    };
    const Case cases[] = {
        {{{nullptr, u"any.png"}, {u"fr", u"fr.png"}}, "fr.png"},
        {{{nullptr, u"any.png"}, {u"de", u"de.png"}}, "any.png"},
        {{{nullptr, u"any.png"}, {u"fr", u""}}, "any.png"},
        {{{nullptr, u""}, {u"fr", u""}}, ""},
        {{{nullptr, u""}, {u"de", u"de.png"}}, ""},  // the first image stands for all, without a file
    };
    for (const Case& c : cases) {
        Plan p(u"p");
        // The plan's own first image is the one without a language.
        p.getImages().get(0)->setFilename(c.images[0].second);
        // Starts at 1 because a new plan already has its first image, filled in above. The null
        // language in the first entry of a case is therefore not passed to setLanguage.
        for (std::size_t i = 1; i < c.images.size(); ++i) {
            auto image = p.getImages().add();
            image->setLanguage(c.images[i].first);
            image->setFilename(c.images[i].second);
        }
        PlanDisplayWriter writer(fixture.library);
        auto image = writer.getPlanImageForCurrentLanguage(p);
        // A null image is read as "", so a case expecting "" accepts no image at all as well as
        // one with an empty file name.
        EXPECT_EQ(image ? utf8(image->getFilename()) : std::string(), c.expected);
    }
}

// One writer answers both calls, so the title has to be looked up at each call: the default serves
// until a French title is added, and then the French one is used.
TEST_F(PlanChooserPageTest, TitleFollowsInterfaceLanguage) {
    config().addInterfaceLanguage(u"fr");
    config().getTranslationMappings().setLanguage(u"fr");
    auto p = plan(u"p1", PlanState::AVAILABLE, u"Default title");
    PlanDisplayWriter writer(fixture.library);
    EXPECT_EQ(writer.getPlanTitle(*p), String(u"Default title"));
    p->getTitle().addOrModify(u"fr", u"Titre");
    EXPECT_EQ(writer.getPlanTitle(*p), String(u"Titre"));
}

// Puts markup into the plan id, title, image file name and the translated day text. The parsed
// values must equal the originals exactly, which shows that the texts are neither read as markup
// nor cut down.
TEST_F(PlanChooserPageTest, PublicationTextsAreEscapedEverywhere) {
    auto p = plan(u"x\"><script>alert(1)</script>", PlanState::AVAILABLE, u"<b>Bold</b> & \"quoted\" <script>x()</script>");
    p->getOrAddImage(String())->setFilename(u"a\" onerror=\"alert(1).png");
    config().getTranslationMappings().addOrModifyTranslation(u"en", u"Plans_Number_Days", u"<i>%d</i> days");
    const std::string html = page({PlanState::AVAILABLE});

    EXPECT_EQ(findUnbalancedMarkup(html), std::vector<std::string>{});
    const auto inventory = readHtmlInventory(html);
    EXPECT_TRUE(inventory.scripts.empty()) << html;
    for (const auto& element : inventory.elements) {
        EXPECT_NE(element, "b");
        EXPECT_NE(element, "i");
        EXPECT_NE(element, "script");
    }
    // A raw quote in the image file name would end src early and turn the rest into an onerror
    // attribute of its own.
    for (const auto& [name, value] : inventory.attributes) EXPECT_NE(name, "onerror");
    EXPECT_EQ(linkedPlans(html), std::vector<std::string>{"x\"><script>alert(1)</script>"});
    EXPECT_EQ(attributeValues(html, "src"), std::vector<std::string>{"a\" onerror=\"alert(1).png"});
    const auto& texts = inventory.texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<b>Bold</b> & \"quoted\" <script>x()</script>"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<i>7</i> days"), texts.end());
}

// Covers names that climb out of the folder, absolute paths, names with a scheme and a control
// character. "img/../../x.png" goes one folder down and two up, so it ends outside although it
// starts with an ordinary folder.
TEST_F(PlanChooserPageTest, ImageNamesLeadingOutsideAreRefused) {
    const char16_t* refused[] = {u"../secret.png", u"/etc/passwd", u"img/../../x.png", u"http://tracker.example/x.png",
                                 u"javascript:alert(1)", u"a\u0001.png"};
    for (const char16_t* name : refused) {
        // Each name gets its own library, so the page holds one plan and an image found there
        // could come from no other name.
        auto fixtureFor = pagetest::PageFixture::make();
        auto p = fixtureFor.library->getPlans().add(u"p");
        p->getTitle().addOrModifyDefault(u"T");
        p->getOrAddImage(String())->setFilename(name);
        PlanDisplayWriter writer(fixtureFor.library);
        const std::string html = utf8(writer.getHtmlForPlanChooserPage({PlanState::AVAILABLE}));
        EXPECT_EQ(html.find("<img"), std::string::npos) << utf8(String(name));
        // The surrounding block has to go along with the image, or the page would show an empty
        // box.
        EXPECT_EQ(html.find("class=\"plan-image-block\""), std::string::npos) << utf8(String(name));
        EXPECT_NE(html.find("class=\"plan-chooser-title\""), std::string::npos) << "the plan itself stays listed";
        EXPECT_EQ(findUnbalancedMarkup(html), std::vector<std::string>{});
    }
}

// The path is base URL, images folder and file name joined by slashes, and a part that is not set
// drops out together with its slash. A subfolder in the file name is kept, but a name that climbs
// up is refused even when an images folder stands before it.
TEST_F(PlanChooserPageTest, ImagePathTakesImagesFolderAndBaseUrl) {
    struct Case {
        const char16_t* dir;
        const char16_t* baseUrl;
        const char16_t* file;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, u"p.png", "p.png"},
        {u"images", nullptr, u"p.png", "images/p.png"},
        {u"images", u"file:///book", u"sub/p.png", "file:///book/images/sub/p.png"},
        {u"images", nullptr, u"../p.png", ""},
    };
    for (const Case& c : cases) {
        PlanDisplayWriter writer(fixture.library);
        if (c.dir) writer.setImagesDir(c.dir);
        if (c.baseUrl) writer.setBaseUrl(c.baseUrl);
        const String path = writer.getFullImageFilename(c.file);
        // A refused name comes back as a null String, which is read as "" to fit the table.
        EXPECT_EQ(path.isNull() ? std::string() : utf8(path), c.expected) << utf8(String(c.file));
    }
}

TEST_F(PlanChooserPageTest, TouchColourPaintsTheTappedLink) {
    plan(u"p1", PlanState::AVAILABLE);
    // Empties the definitions so that the first page is written without the touch colour; the
    // colour is added afterwards for the second.
    config().getColorDefs().clear();
    EXPECT_EQ(attributeValues(page({PlanState::AVAILABLE}), "onclick"),
              std::vector<std::string>{"javascript:this.style.background='';"})
        << "an undefined colour sets an empty background";

    auto color = config().getColorDefs().add(u"ContentsItemTouchColor");
    // The colour is mapped for the theme in use, since that is the one the page is written for.
    color->addColorMapping(config().getCurrentColorTheme(), u"#FF0000");
    EXPECT_EQ(attributeValues(page({PlanState::AVAILABLE}), "onclick"),
              std::vector<std::string>{"javascript:this.style.background='#FF0000';"});

    // A colour text that would end the script string stays inside it.
    color->updateColorMapping(config().getCurrentColorTheme(), u"red';alert(1);'");
    // The mapping was changed in place, so the lookup is rebuilt before the next page asks for the
    // colour.
    config().getColorDefs().rebuildLookup();
    const auto values = attributeValues(page({PlanState::AVAILABLE}), "onclick");
    ASSERT_EQ(values.size(), 1u);
    // The inventory gives the attribute as a browser would hand it to the script engine, after
    // HTML unescaping. Escaping for HTML alone would bring the quote back here, so the colour must
    // be escaped for the script string as well.
    EXPECT_EQ(values[0].find("red';"), std::string::npos) << values[0];
}

TEST_F(PlanChooserPageTest, DayTextUsesAppTranslationAndSurvivesBadPattern) {
    plan(u"p1", PlanState::AVAILABLE, u"T", 12);
    // The angle brackets tie the match to the whole text of the element, so "112 days" would not
    // pass.
    EXPECT_NE(page({PlanState::AVAILABLE}).find(">12 days<"), std::string::npos);

    config().getTranslationMappings().addOrModifyTranslation(u"en", u"Plans_Number_Days", u"%d jours");
    EXPECT_NE(page({PlanState::AVAILABLE}).find(">12 jours<"), std::string::npos);

    // A translation the formatter cannot fill does not stop the page.
    config().getTranslationMappings().addOrModifyTranslation(u"en", u"Plans_Number_Days", u"%s %q");
    const std::string html = page({PlanState::AVAILABLE});
    // Asks only that the day block is there; the text shown for such a pattern is left open.
    EXPECT_NE(html.find("class=\"plan-chooser-days\""), std::string::npos);
    EXPECT_EQ(findUnbalancedMarkup(html), std::vector<std::string>{});
}

TEST_F(PlanChooserPageTest, StyleSheetAdjustsChooserBodyAndSkipsInterfaceStyles) {
    auto body = style(u"body.plan-chooser", u"color: black;");
    style(u"ui.button.secret", u"width: 1px;");
    plan(u"p1", PlanState::AVAILABLE);

    config().setContentsFontSize(18);
    // This result is dropped on purpose: the writer stores the font size and margin in the
    // config's own style, and a second render would reveal them being appended again.
    page({PlanState::AVAILABLE});
    const std::string html = page({PlanState::AVAILABLE});
    EXPECT_EQ(utf8(body->getPropertyValue(u"font-size")), "18px");
    EXPECT_EQ(utf8(body->getPropertyValue(u"margin-bottom")), "80px");
    const auto at = html.find("body.plan-chooser {");
    ASSERT_NE(at, std::string::npos);
    // Cuts out the one line with the rule for the chooser body, so that the same properties in
    // other rules do not enter the counts.
    const std::string line = html.substr(at, html.find('\n', at) - at);
    EXPECT_EQ(count(line, "font-size"), 1) << line << ": set, not added again, however often pages are written";
    EXPECT_EQ(count(line, "margin-bottom"), 1) << line;
    EXPECT_EQ(html.find("ui.button.secret"), std::string::npos);
    EXPECT_NE(html.find("#plan-page {\n    -webkit-tap-highlight-color: rgba(0,0,0,0);\n"
                        "    -webkit-tap-highlight-color: transparent;\n}"),
              std::string::npos);
    EXPECT_NE(html.find(utf8(PlanDisplayWriter::getPlansCss())), std::string::npos);
    EXPECT_EQ(PlanDisplayWriter::getPlansSpecificStyles().size(), 11u);
}

} // namespace
} // namespace rizezivor
