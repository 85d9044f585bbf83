// Setup questions: the answer marks, the cursor, the flows and their questions as the plan list
// builds them, and which questions a walk shows.

#include "PlanTestSupport.h"

#include "common/config/CommonStringId.h"
#include "common/config/TranslationMappings.h"
#include "common/lang/Create.h"
#include "common/text/Exceptions.h"
#include "common/utils/StringManager.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using Id = RizezivorStringId;

// Tests the setup questions from the inside out: first the answer marks alone, then the question
// list with its cursor and reminder state, then whole flows built by Plans from a plan's features.
// For the flows, a fixture installs the English strings, builds the questions into the plan, and
// offers one view of all questions with their answers and another of those a user would be shown.
// Which questions are shown depends on the answers marked at that moment, so tests mark an answer
// and walk again.
TEST(PlanSetupAnswersTest, MarksFollowTheAnswerType) {
    PlanSetupAnswers answers;
    answers.add(u"A", true);
    answers.add(u"B");
    // Adding does not enforce a single mark: two answers are marked at this point, and the radio
    // button selection below reduces them to one.
    answers.add(common::CommonStringId::BUTTON_NO, true);
    answers.setAnswerType(PlanSetupAnswerType::RADIO_BUTTONS);
    // Finds "B" although the case differs, and as a radio button clears the other two marks.
    answers.selectAnswer(u"b");
    EXPECT_EQ(std::vector<bool>({answers.get(0)->isSelected(), answers.get(1)->isSelected(), answers.get(2)->isSelected()}),
              std::vector<bool>({false, true, false}));
    // An unknown answer leaves the marks as they were instead of clearing them.
    answers.selectAnswer(u"missing");
    EXPECT_TRUE(answers.get(1)->isSelected());
    answers.setAnswerType(PlanSetupAnswerType::CHECKBOXES);
    // With checkboxes a selection adds to the marks, so B stays marked beside A.
    answers.selectAnswer(u"A");
    EXPECT_TRUE(answers.get(0)->isSelected());
    EXPECT_TRUE(answers.get(1)->isSelected());
    EXPECT_EQ(answers.getAnswer(u"button_no"), answers.get(2));

    // Two ways to a constant: fromString takes the lower-case text and gives no value on a
    // mismatch, valueOf takes the constant name and throws.
    EXPECT_EQ(PlanSetupType::fromString(u"dates"), PlanSetupType::DATES);
    EXPECT_FALSE(PlanSetupType::fromString(u"Dates").has_value());
    EXPECT_EQ(PlanSetupAnswerType::valueOf("TIME"), PlanSetupAnswerType::TIME);
    EXPECT_THROW(PlanSetupAnswerType::valueOf("time"), common::InvalidArgumentException);
}

TEST(PlanSetupQuestionsModelTest, CursorAndReminderState) {
    PlanSetupQuestions questions;
    auto reminder = questions.add();
    reminder->setQuestion(Id::PLANS_SETUP_QUESTION_REMINDER);
    reminder->getAnswers().setAnswerType(PlanSetupAnswerType::RADIO_BUTTONS);
    reminder->getAnswers().add(Id::PLANS_SETUP_QUESTION_REMINDER_YES_ONCE, true);
    // This answer differs from the real no answer only in case and stands before it, so a lookup
    // that ignores case reaches this one first.
    reminder->getAnswers().add(u"button_no");
    reminder->getAnswers().add(common::CommonStringId::BUTTON_NO);

    EXPECT_FALSE(questions.isPlanReminderEnabled());  // no flow
    questions.setSetupType(PlanSetupType::DATES);
    EXPECT_FALSE(questions.isPlanReminderEnabled());  // a flow without reminder questions
    questions.setSetupType(PlanSetupType::REMINDERS);
    EXPECT_TRUE(questions.isPlanReminderEnabled());
    // The lookup ignores case, the reminder test compares exactly.
    reminder->getAnswers().selectAnswer(u"button_no");
    EXPECT_EQ(reminder->getSelectedAnswer(), reminder->getAnswers().get(1));
    EXPECT_TRUE(questions.isPlanReminderEnabled());
    reminder->getAnswers().deselectAll();
    // Marks the real no answer by index, since selecting by text would stop at the one before it.
    reminder->getAnswers().get(2)->setSelected(true);
    EXPECT_FALSE(questions.isPlanReminderEnabled());
    reminder->getAnswers().deselectAll();
    // With nothing marked the reminder counts as off, not as undecided.
    EXPECT_FALSE(questions.isPlanReminderEnabled());
    // Removing the lookalike moves the real no answer to index 1, where disabling the reminders
    // must put the mark.
    reminder->getAnswers().removeAt(1);
    reminder->getAnswers().get(0)->setSelected(true);
    questions.disablePlanReminders();
    EXPECT_EQ(reminder->getSelectedAnswer(), reminder->getAnswers().get(1));
    EXPECT_FALSE(reminder->getAnswers().get(0)->isSelected());

    EXPECT_EQ(questions.getCurrentQuestion(), reminder);
    // One step past the only question is allowed and gives null, which is how a walk through the
    // questions ends.
    questions.moveToNextQuestion();
    EXPECT_EQ(questions.getCurrentQuestion(), nullptr);
    // A negative index is raised to 0.
    questions.setCurrentQuestionIndex(-3);
    EXPECT_EQ(questions.getCurrentQuestionIndex(), 0);
    questions.moveToNextQuestion();
    // Clearing takes the cursor back to 0 but keeps the flow that was set.
    questions.clear();
    EXPECT_EQ(questions.getCurrentQuestionIndex(), 0);
    EXPECT_EQ(questions.getSetupType(), PlanSetupType::REMINDERS);
    Plan plan;
    // A question with no condition set is shown for every plan.
    PlanSetupQuestion always;
    EXPECT_TRUE(always.isQuestionShown(plan));
}

/// The English strings of the default configuration, installed for the test.
struct PlanSetupBuildTest : ::testing::Test {
    std::shared_ptr<AppLibrary> library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    Plans plans;
    Plan plan;

    void SetUp() override {
        // The string manager is one shared instance, so the English mappings are installed before
        // each test and removed again in TearDown to keep them out of other tests. The questions
        // must be built after this, as the yes answer takes its text from these strings.
        common::StringManager::INSTANCE.setMappingsCopy(library->getConfig().getTranslationMappings());
        common::StringManager::INSTANCE.setLanguage(u"en");
        // Supplies the 30 in the expected "finish in 30 days".
        plan.setDayCount(30);
    }
    void TearDown() override { common::StringManager::INSTANCE.setMappings(nullptr); }

    // Building again replaces the questions of the earlier flow, unlike the adders, which append.
    void build(PlanSetupType type) { plans.initPlanSetupQuestions(plan, icu::Locale::getUS(), type); }

    /// Question ids with their marks ("*" marked) or answer text, one string per question.
    std::vector<std::string> describe() {
        std::vector<std::string> out;
        for (const auto& q : plan.getPlanSetupQuestions()) {
            // Drops the prefix the question ids share, so "Plans_Setup_Question_Start_Date" reads
            // "Start_Date".
            std::string line = q->getQuestionStringId().toUtf8().substr(std::string("Plans_Setup_Question_").size());
            for (const auto& a : q->getAnswers()) line += std::string(a->isSelected() ? " *" : " ") + a->getAnswerStringId().toUtf8();
            // Choice questions leave the answer text null; date and time questions hold their
            // value there.
            if (!q->getAnswers().getAnswerText().isNull()) line += " =" + q->getAnswers().getAnswerText().toUtf8();
            out.push_back(line);
        }
        return out;
    }

    /// The questions the setup screen shows in turn, by position from 1.
    std::vector<int> walk() {
        std::vector<int> shown;
        PlanSetupQuestions& questions = plan.getPlanSetupQuestions();
        // Moves the plan's own cursor, which is why it is set to 0 first, and stops when the
        // cursor passes the last question. Each condition is tested against the current marks, so
        // hidden questions are stepped over and their positions are missing from the result.
        for (questions.setCurrentQuestionIndex(0); auto q = questions.getCurrentQuestion(); questions.moveToNextQuestion()) {
            if (q->isQuestionShown(plan)) shown.push_back(questions.getCurrentQuestionIndex() + 1);
        }
        return shown;
    }

    void mark(const String& question, const String& answer) {
        // The question's answer type decides whether the other marks are cleared.
        plan.getPlanSetupQuestions().getQuestion(question)->getAnswers().selectAnswer(answer);
    }
};

TEST_F(PlanSetupBuildTest, StartFlowOfANewPlan) {
    build(PlanSetupType::START);
    // A new plan starts on the current day, so the expected date is read from the plan and not
    // written out.
    const std::string today = plan.getStartDateAsString().toUtf8();
    // The yes answer carries its finished text in place of an id, as the day count has to be
    // worked into it.
    EXPECT_EQ(describe(), (std::vector<std::string>{
                              "Assign_Dates *Yes, assign dates to finish in 30 days Plans_Setup_Question_Assign_Dates_No",
                              "Start_Date *Plans_Setup_Question_Start_Date_Today Plans_Setup_Question_Start_Date_Tomorrow "
                              "Plans_Setup_Question_Start_Date_Other",
                              "Start_Date_Specify =" + today,
                              "Days_of_Week *Sunday *Monday *Tuesday *Wednesday *Thursday *Friday *Saturday",
                              "Reminder *Plans_Setup_Question_Reminder_Yes_1 Plans_Setup_Question_Reminder_Yes_2 Button_No",
                              "Reminder_Time =07:30",
                              "Reminder_Time_1 =07:30",
                              "Reminder_Time_2 =20:00",
                          }));
    // Question 3 is hidden while the start is today, and 7 and 8 while there is one reminder a
    // day; choosing another date brings in 3, and two reminders put 7 and 8 in place of 6.
    EXPECT_EQ(walk(), (std::vector<int>{1, 2, 4, 5, 6}));
    mark(Id::PLANS_SETUP_QUESTION_START_DATE, Id::PLANS_SETUP_QUESTION_START_DATE_OTHER);
    EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    mark(Id::PLANS_SETUP_QUESTION_REMINDER, Id::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE);
    EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    mark(Id::PLANS_SETUP_QUESTION_REMINDER, common::CommonStringId::BUTTON_NO);
    mark(Id::PLANS_SETUP_QUESTION_ASSIGN_DATES, Id::PLANS_SETUP_QUESTION_ASSIGN_DATES_NO);
    // Without dates, questions 2 to 4 drop out; without a reminder, 6 to 8 do.
    EXPECT_EQ(walk(), (std::vector<int>{1, 5}));
}

TEST_F(PlanSetupBuildTest, QuestionsStartFromThePlansFeatures) {
    plan.setState(PlanState::STARTED);
    // The question's start date comes from here, with the time of day dropped.
    plan.setStateDate(plantest::at(2024, 3, 5, 10));
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_DAYS_OF_WEEK, String(u"1-3-5-7"));
    // First reminder off and second on fits none of the three answers, so the reminder question
    // below starts with no mark and no time question is shown.
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_1, false);
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_2, true);
    // The plan has no reminder time of its own, so this default fills both the single time and the
    // first of two; the second stays at 20:00.
    plans.getFeatures().setValue(Plans::PLANS_DEFAULT_REMINDER_TIME_1, String(u"06:00"));
    build(PlanSetupType::DATES);
    EXPECT_EQ(describe()[2], "Start_Date_Specify =2024-03-05");
    EXPECT_EQ(describe()[3], "Days_of_Week *Sunday Monday *Tuesday Wednesday *Thursday Friday *Saturday");
    EXPECT_EQ(walk(), (std::vector<int>{1, 3, 4}));  // a started plan changes its start in the field

    build(PlanSetupType::REMINDERS);
    EXPECT_EQ(describe(), (std::vector<std::string>{
                              "Reminder Plans_Setup_Question_Reminder_Yes_1 Plans_Setup_Question_Reminder_Yes_2 Button_No",
                              "Reminder_Time =06:00", "Reminder_Time_1 =06:00", "Reminder_Time_2 =20:00"}));
    EXPECT_EQ(walk(), (std::vector<int>{1}));

    // The adders append; lookups find the first set.
    plans.addDateQuestions(plan, icu::Locale::getUS());
    plans.addDateQuestions(plan, icu::Locale::getUS());
    EXPECT_EQ(plan.getPlanSetupQuestions().size(), 12);
    EXPECT_EQ(plan.getPlanSetupQuestions().getQuestion(Id::PLANS_SETUP_QUESTION_ASSIGN_DATES),
              plan.getPlanSetupQuestions().get(4));
}

TEST_F(PlanSetupBuildTest, AYesTextThatCannotBeFormattedIsKeptAsItStands) {
    auto& mappings = library->getConfig().getTranslationMappings();
    mappings.addOrModifyTranslation(u"en", Id::PLANS_SETUP_QUESTION_ASSIGN_DATES_YES, u"Yes, in %s %q days");
    // The manager works on a copy taken in SetUp, so the changed text reaches it only when a new
    // copy is installed.
    common::StringManager::INSTANCE.setMappingsCopy(mappings);
    common::StringManager::INSTANCE.setLanguage(u"en");
    build(PlanSetupType::DATES);
    // The bad "%q" stops the whole text from being formatted, so even the valid "%s" stays
    // unfilled.
    EXPECT_EQ(plan.getPlanSetupQuestions().get(0)->getAnswers().get(0)->getAnswerStringId(), String(u"Yes, in %s %q days"));
}

} // namespace
} // namespace rizezivor
