// The details, settings, day and setup pages of a plan: their markup, link codes, texts and the
// escaping of what comes from the publication.

#include "rizezivor/writer/PlanDisplayWriter.h"

#include "common/config/TranslationMappings.h"
#include "common/tests/writer/engine/HtmlStructure.h"
#include "common/utils/StringManager.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanCalendar.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/tests/plans/PlanTestSupport.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <regex>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::testing::findUnbalancedMarkup;
using common::testing::readHtmlInventory;
using Id = RizezivorStringId;

// The default prefix "" matches at position 0 of any value, so without a prefix the result is all
// values of the attribute. With "R-" it picks the item rows out of the ids.
std::vector<std::string> valuesOf(const std::string& page, const std::string& attribute, const std::string& prefix = "") {
    std::vector<std::string> values;
    for (const auto& [name, value] : readHtmlInventory(page).attributes) {
        if (name == attribute && value.rfind(prefix, 0) == 0) values.push_back(value);
    }
    return values;
}

bool has(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

// The StringManager is shared by the whole process, so each test points it at its own library's
// translations and clears it at the end. The time zone is pinned because state dates become
// calendar days, and the machine's own zone could move them to another day.
struct PlanPagesTest : ::testing::Test {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    plantest::ZoneGuard zone{"Europe/London"};

    void SetUp() override {
        common::StringManager::INSTANCE.setMappingsCopy(fixture.library->getConfig().getTranslationMappings());
        common::StringManager::INSTANCE.setLanguage(u"en");
    }
    // GoogleTest calls this before it destroys the fixture's members, so the manager has dropped
    // its mappings by the time the library goes. It also runs after a failed ASSERT.
    void TearDown() override { common::StringManager::INSTANCE.setMappings(nullptr); }

    // Gives each day one reference item, so completing that item completes the day. The state is
    // left at the plan's default; tests that need another set it themselves.
    std::shared_ptr<Plan> plan(const char16_t* id, int days) {
        auto p = fixture.library->getPlans().add(String(id));
        p->setTitle(u"Gospels");
        for (int i = 0; i < days; ++i) p->addDay()->addReferenceItem(String(u"JHN.1"));
        p->setLoaded(true);
        return p;
    }
    // Every page passed through here is also checked for balanced markup. The check is an EXPECT,
    // so the text is returned and the remaining checks still run.
    std::string page(const String& html) {
        const std::string text = html.toUtf8();
        EXPECT_EQ(findUnbalancedMarkup(text), std::vector<std::string>{}) << text;
        return text;
    }
};

// A started plan offers to continue; the other three states share the start button, which is
// labelled "Start Again" once the plan is completed. The line with the date appears for the
// started and completed states.
TEST_F(PlanPagesTest, DetailsTabByState) {
    auto p = plan(u"p1", 3);
    p->setDescription(u"All four");
    PlanDisplayWriter writer(fixture.library);
    struct Case {
        PlanState state;
        const char* line;    // "" for none
        const char* button;  // id and label
    } cases[] = {
        {PlanState::AVAILABLE, "", "id=\"PLAN-start\" role=\"button\" tabindex=\"0\">Start Plan<"},
        {PlanState::STARTED, "You started this plan on 05&nbsp;March&nbsp;2024.", "id=\"PLAN-continue\" role=\"button\" tabindex=\"0\">Continue<"},
        {PlanState::COMPLETED, "You completed this plan on 05&nbsp;March&nbsp;2024.", "id=\"PLAN-start\" role=\"button\" tabindex=\"0\">Start Again<"},
        {PlanState::STOPPED, "", "id=\"PLAN-start\" role=\"button\" tabindex=\"0\">Start Plan<"},
    };
    // Set once for all the cases, so the loop relies on setState leaving the date alone. The date
    // is also set for the available and stopped plans, whose pages must not show it.
    p->setStateDate(plantest::at(2024, 3, 5, 10));
    for (const Case& c : cases) {
        p->setState(c.state);
        const std::string html = page(writer.getHtmlForPlanDetails(*p));
        EXPECT_TRUE(has(html, "<div class=\"plan-title\">Gospels</div>")) << html;
        EXPECT_TRUE(has(html, "<div class=\"plan-days\">3 days</div>"));
        EXPECT_TRUE(has(html, "<div class=\"plan-description\">All four</div>"));
        // Compares presence with expectation in both directions: an empty line in the table means
        // that the block must be absent.
        EXPECT_EQ(has(html, "class=\"plan-state-and-date\""), *c.line != 0) << html;
        if (*c.line) { EXPECT_TRUE(has(html, c.line)) << html; }
        EXPECT_TRUE(has(html, c.button)) << html;
        EXPECT_EQ(readHtmlInventory(html).scripts.size(), 1u);
    }
    p->setState(PlanState::STARTED);
    // A started plan without a date keeps its sentence, with nothing where the date would stand.
    p->setStateDate(std::nullopt);
    EXPECT_TRUE(has(page(writer.getHtmlForPlanDetails(*p)), "You started this plan on .")) << "an empty date";
}

TEST_F(PlanPagesTest, SettingsTabHasItsThreeButtons) {
    PlanDisplayWriter writer(fixture.library);
    const std::string html = page(writer.getHtmlForPlanConfigTab());
    // No prefix is given, so the list holds all ids of the page and a further element with an id
    // would fail the test.
    EXPECT_EQ(valuesOf(html, "id"), (std::vector<std::string>{"PLAN-setup-reminders", "PLAN-setup-dates", "PLAN-stop"}));
    EXPECT_TRUE(has(html, "<div class=\"plan-config-info\">To set the reminder times:</div>"));
    EXPECT_TRUE(has(html, "class=\"plan-button plan-config-button\" id=\"PLAN-stop\" role=\"button\" tabindex=\"0\">Stop Plan</div>"));
    EXPECT_TRUE(has(html, "<body class=\"plan-config\">"));
}

TEST_F(PlanPagesTest, DayPageBoxesAndItems) {
    auto p = plan(u"p1", 5);
    p->setState(PlanState::STARTED);
    p->setStateDate(plantest::at(2024, 3, 1, 9));  // a Friday
    // The dashes are Sunday and Saturday, the first and last places of the week. Five plan days
    // from Friday 1 March therefore fall on 1, 4, 5, 6 and 7 March, and the weekend between them
    // makes seven calendar days.
    p->getFeatures().setValue(Plan::PLAN_FEATURE_DAYS_OF_WEEK, String(u"-23456-"));
    // The only item of day 1, so its box must carry the completed class.
    p->getDay(1)->getItems().get(0)->setCompleted(true);
    PlanDisplayWriter writer(fixture.library);
    // The 2 counts calendar days, not plan days: it is Saturday the 2nd, a rest day, while plan
    // day 2 falls on Monday the 4th.
    const std::string html = page(writer.getHtmlForPlanDayPage(*p, 2));
    // Fri 1, Sat 2 (rest, selected), Sun 3 (rest), Mon 4 ... Thu 7: seven boxes and three blank ones.
    EXPECT_EQ(valuesOf(html, "id", "D-"), (std::vector<std::string>{"D-1", "D-2", "D-3", "D-4", "D-5", "D-6", "D-7"}));
    // The row of days is one keyboard stop, at the day shown; each day is named by its lines.
    EXPECT_TRUE(has(html, "<div class=\"plan-days-scroller\" id=\"scroller\" role=\"tablist\">"));
    EXPECT_TRUE(has(html, "<div class=\"plan-day-box plan-day-box-unselected plan-day-box-completed\" id=\"D-1\" role=\"tab\" "
                          "aria-selected=\"false\" tabindex=\"-1\" aria-label=\"Fri 1 MAR\">"
                          "<div class=\"plan-day-box-content\"><div class=\"plan-day-box-weekday\">Fri</div>"
                          "<div class=\"plan-day-box-number\">1</div><div class=\"plan-day-box-month\">MAR</div></div></div>"
                          "<div class=\"plan-day-box plan-day-box-empty selected plan-day-box-selected "
                          "plan-day-box-uncompleted\" id=\"D-2\" role=\"tab\" aria-selected=\"true\" tabindex=\"0\" "
                          "aria-label=\"Sat 2 MAR\">"))
        << html;
    std::string blanks;
    for (int i = 0; i < 3; ++i) blanks += "<div class=\"plan-day-box blank\"><div class=\"plan-day-box-content\">&nbsp;</div></div>";
    EXPECT_TRUE(has(html, blanks + "\n")) << html;
    EXPECT_TRUE(has(html, "<div class=\"plan-items-empty\">There is nothing to read today</div>"));  // a rest day
    // The listener is there because the plan is started; the next test checks that it is missing
    // otherwise.
    EXPECT_TRUE(has(html, "container').addEventListener('click', onClickItem)"));

    // Items of a day: headings part the tables; positions count headings.
    auto day = p->getDay(2);
    // Removes the reference item that plan() added, so that the heading "Law" takes position 0.
    day->getItems().clear();
    day->addHeadingItem()->setTitle(u"Law");
    day->addReferenceItem(String(u"GEN.1"));
    day->addReferenceItem(String(u"GEN.2"))->setCompleted(true);
    day->addHeadingItem()->setTitle(u"Notes");
    day->addNotesItem()->setTitle(u"Think");
    // The writer takes a calendar day, so the plan day is first looked up in the plan's calendar.
    const std::string items = page(writer.getHtmlForPlanItems(p->getPlanCalendar().getFromPlanDay(day.get()).get()));
    // The positions are Law 0, GEN.1 1, GEN.2 2, Notes 3 and Think 4, so the headings leave gaps
    // at 0 and 3. A checkbox has the same number as its row.
    EXPECT_EQ(valuesOf(items, "id", "R-"), (std::vector<std::string>{"R-1", "R-2", "R-4"}));
    EXPECT_EQ(valuesOf(items, "id", "C-"), (std::vector<std::string>{"C-1", "C-2", "C-4"}));
    // The heading stands before the table rather than in it, and an item not yet completed gets
    // the outlined checkbox. The completed one, checked next, has the filled image and an extra
    // class on its title.
    EXPECT_TRUE(std::regex_search(items, std::regex("plan-item-heading\">Law</div>\n<table class=\"plan-items-table\">\n"
                                                    "<tr class=\"plan-item\" id=\"R-1\">\n<td class=\"plan-item-checkbox\">"
                                                    "<img class=\"plan-checkbox-image\" id=\"C-1\" "
                                                    "src=\"ic_checkbox_outline_24_black.png\"></td>\n"
                                                    "<td class=\"plan-item-title\"><span class=\"plan-item-reference\">")))
        << items;
    EXPECT_TRUE(has(items, "src=\"ic_checkbox_24_black.png\"></td>\n<td class=\"plan-item-title plan-item-completed\">"));
    EXPECT_TRUE(has(items, "<span class=\"plan-item-notes\">Think</span>"));

    p->addDay();  // an empty plan day writes nothing
    // Differs from a rest day, which shows a message: this day belongs to the plan but has no
    // items, and the result is an empty string.
    EXPECT_EQ(writer.getHtmlForPlanItems(p->getPlanCalendar().getFromPlanDay(p->getDay(6).get()).get()).toUtf8(), "");
    // A day number far past the end still gives a whole page, with the message for an empty day.
    EXPECT_TRUE(has(page(writer.getHtmlForPlanDayPage(*p, 99)), "plan-items-empty"));
}

// Without a state date there are no weekdays or months to show, so the boxes read "Day" and a
// number, and the spoken label is "Day 9".
TEST_F(PlanPagesTest, DayPageWithoutDatesAndRightToLeftDays) {
    auto p = plan(u"p1", 9);
    PlanDisplayWriter writer(fixture.library);
    const std::string html = page(writer.getHtmlForPlanDayPage(*p, 1));
    EXPECT_TRUE(has(html, "id=\"D-9\" role=\"tab\" aria-selected=\"false\" tabindex=\"-1\" aria-label=\"Day 9\">"
                          "<div class=\"plan-day-box-content\"><div class=\"plan-day-box-weekday\">Day</div>"
                          "<div class=\"plan-day-box-number\">9</div></div></div>\n"))
        << html;
    EXPECT_FALSE(has(html, "plan-day-box blank"));
    EXPECT_FALSE(has(html, "onClickItem);"));  // not started: items do not react

    // Three Hebrew titles out of four make the day right to left. A tie of two and two does not,
    // and neither does a day without items.
    struct Case {
        int hebrew;
        int english;
        bool rtl;
    } cases[] = {{3, 1, true}, {2, 2, false}, {0, 0, false}};
    for (const Case& c : cases) {
        PlanDay day(1);
        for (int i = 0; i < c.hebrew; ++i) day.addNotesItem()->setTitle(u"בראשית");
        for (int i = 0; i < c.english; ++i) day.addNotesItem()->setTitle(u"Genesis");
        EXPECT_EQ(writer.isPlayDayItemsRtl(day, u"en"), c.rtl) << c.hebrew << "/" << c.english;
    }
}

// Questions are fetched by their index in the START setup, so adding or moving one there shifts
// the numbers used here. Index 1 has radio buttons, 2 the date, 3 the weekdays and 6 the morning
// time.
TEST_F(PlanPagesTest, SetupQuestionPages) {
    auto p = plan(u"p1", 30);
    // Fills in the questions, so it has to run before any of them is fetched.
    fixture.library->getPlans().initPlanSetupQuestions(*p, icu::Locale::getUS(), PlanSetupType::START);
    PlanSetupQuestions& questions = p->getPlanSetupQuestions();
    PlanDisplayWriter writer(fixture.library);

    const std::string radio = page(writer.getHtmlForPlanSetupQuestion(*p, *questions.get(1)));
    EXPECT_EQ(valuesOf(radio, "id", "R-"), (std::vector<std::string>{"R-0", "R-1", "R-2"}));
    EXPECT_EQ(valuesOf(radio, "src"), (std::vector<std::string>{"ic_radio_button_checked_24_black.png",
                                                                "ic_radio_button_unchecked_24_black.png",
                                                                "ic_radio_button_unchecked_24_black.png"}));
    EXPECT_TRUE(has(radio, "<div class=\"plan-setup-answer-name\">Tomorrow</div>"));
    // Read as radio buttons in a group named by the question, the first one checked.
    EXPECT_TRUE(has(radio, "role=\"radiogroup\" aria-labelledby=\"plan-setup-question\">")) << radio;
    EXPECT_TRUE(has(radio, "id=\"R-0\" role=\"radio\" aria-checked=\"true\" tabindex=\"0\">")) << radio;
    EXPECT_TRUE(has(radio, "id=\"R-1\" role=\"radio\" aria-checked=\"false\" tabindex=\"0\">")) << radio;
    EXPECT_TRUE(has(radio, "<div class=\"plan-button\" id=\"PLAN-next\" role=\"button\" tabindex=\"0\">Next</div>"));

    const std::string yes = page(writer.getHtmlForPlanSetupQuestion(*p, *questions.get(0)));
    // The 30 is the day count of the plan, which has 30 days here.
    EXPECT_TRUE(has(yes, ">Yes, assign dates to finish in 30 days</div>"));
    const std::string days = page(writer.getHtmlForPlanSetupQuestion(*p, *questions.get(3)));
    // One checkbox for each day of the week.
    EXPECT_EQ(valuesOf(days, "id", "C-").size(), 7u);
    EXPECT_TRUE(has(days, "role=\"group\" aria-labelledby=\"plan-setup-question\">")) << days;
    EXPECT_TRUE(has(days, "role=\"checkbox\" aria-checked=\"")) << days;
    EXPECT_TRUE(has(days, ">Wednesday</div>"));
    const std::string morning = page(writer.getHtmlForPlanSetupQuestion(*p, *questions.get(6)));
    EXPECT_TRUE(has(morning, "(in&nbsp;the&nbsp;morning)"));
    EXPECT_TRUE(has(morning, "<div class=\"plan-setup-answer-time\" id=\"PLAN-time\" role=\"button\" tabindex=\"0\">07:30</div>"));

    // The stored answer is in year-month-day form and is shown with the month name of the current
    // language. Text in another form, such as "5.3.2024", leaves the button empty.
    struct DateCase {
        const char16_t* text;
        const char16_t* language;
        const char* shown;
    } dates[] = {{u"2024-03-05", u"en", "05 March 2024"}, {u"2024-03-05", u"fr", "05 mars 2024"}, {u"5.3.2024", u"en", ""}};
    for (const DateCase& c : dates) {
        // The language stays set after the loop. The last case leaves it at English, in line with
        // the English texts checked after it.
        fixture.library->getConfig().getTranslationMappings().setLanguage(c.language);
        questions.get(2)->getAnswers().setAnswerText(c.text);
        PlanDisplayWriter fresh(fixture.library);
        EXPECT_TRUE(has(page(fresh.getHtmlForPlanSetupQuestion(*p, *questions.get(2))),
                        std::string("id=\"PLAN-date\" role=\"button\" tabindex=\"0\">") + c.shown + "</div>"))
            << String(c.text).toUtf8();
    }

    // The setup type selects the wording: for DATES the title is "Dates Saved", and the button
    // leads on with "Continue".
    const std::string done = page(writer.getHtmlForPlanSetupCompleted(*p, PlanSetupType::DATES));
    EXPECT_TRUE(has(done, "<div class=\"plan-setup-title\">Dates Saved</div>"));
    EXPECT_TRUE(has(done, "<div class=\"plan-button\" id=\"PLAN-continue\" role=\"button\" tabindex=\"0\">Continue</div>"));
}

// Puts markup and script text into the id, title, description, a heading and a note, then reads
// both pages back through the parser. The texts land in two places with different escaping rules,
// the markup and the page's own script.
TEST_F(PlanPagesTest, PublicationTextsAreEscapedInMarkupAndScripts) {
    // Holds both kinds of quote and a closing parenthesis, so it would end a script string
    // whichever quote encloses it.
    auto p = plan(u"x'\");alert(1)//<b>", 2);
    p->getTitle().addOrModify(u"default", u"<img src=x onerror=alert(1)> & co");
    p->setDescription(u"</div><script>alert(2)</script>");
    p->getDay(1)->addHeadingItem()->setTitle(u"<i>heading</i>");
    p->getDay(1)->addNotesItem()->setTitle(u"\"><svg onload=alert(3)>");
    p->setState(PlanState::COMPLETED);
    PlanDisplayWriter writer(fixture.library);
    writer.setExportType(common::ExportType::HTML);  // the day links name the plan id in the script
    // One writer produces both pages in turn, so the counts below would also notice anything of
    // the first page left in the second.
    for (const String& html : {writer.getHtmlForPlanDetails(*p), writer.getHtmlForPlanDayPage(*p, 1)}) {
        const std::string text = page(html);
        const auto inventory = readHtmlInventory(text);
        for (const auto& element : inventory.elements) {
            EXPECT_NE(element, "svg") << text;
            EXPECT_NE(element, "i") << text;
            EXPECT_NE(element, "b") << text;
        }
        // The day page has img elements of its own for the checkboxes, so an img from the title
        // cannot be told by its element name; its onerror attribute gives it away.
        for (const auto& [name, value] : inventory.attributes) {
            EXPECT_NE(name, "onerror") << text;
            EXPECT_NE(name, "onload") << text;
        }
        // The one script is the page's own. A second would mean that the description had closed
        // its block and opened another.
        EXPECT_EQ(inventory.scripts.size(), 1u) << text;
        // Searches the raw text rather than the parsed values, so it covers the script as well as
        // the markup: the tail of the id must not appear unescaped in either.
        EXPECT_FALSE(has(text, "alert(1)//<b>")) << text;
    }
}

} // namespace
} // namespace rizezivor
