// Writing plans back as plan file lines, and the sample's year plan read, written and read back.

#include "PlanFileSupport.h"

#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/plans/PlanParser.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/plans/PlanWriter.h"
#include "rizezivor/tests/plans/WebReadingPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::String;
using rizezivor::Plan;
using rizezivor::PlanParser;
using rizezivor::PlanWriter;

// Checks plans written back as lines in two ways: a small hand-built plan against a literal list,
// and the sample's year plan by round trip. In the round trip the parser fills a plan from the
// sample, the writer's lines are compared with the input, and a second plan parsed from them must
// describe and write the same. The fixture's library gives the parser its configuration and
// markers.
std::vector<std::string> utf8Lines(const std::vector<String>& lines) {
    std::vector<std::string> out;
    for (const String& line : lines) out.push_back(line.toUtf8());
    return out;
}

struct PlanWriterTest : ::testing::Test {
    std::shared_ptr<rizezivor::AppLibrary> library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    void SetUp() override {
        // Defaults go in only when the configuration has no markers, so existing ones are not
        // added to.
        if (library->getConfig().getMarkers().size() == 0) library->getConfig().getMarkers().addDefaultUsfmMarkers();
    }
};

TEST_F(PlanWriterTest, LinesInFileOrder) {
    Plan plan(u"p1");
    plan.setTitle(u"Gospels");
    plan.getTitle().addOrModify(u"fr", u"");  // written although empty
    plan.getDescription().addOrModify(u"fr", u"Les évangiles");
    auto day = plan.addDay(3);
    day->addReferenceItem(String(u"C01|JHN.3.16-18"));
    auto notes = day->addNotesItem();
    notes->getTitle().addOrModify(u"fr", u"À lire");
    notes->addNotesElement(u"p", u"slowly");
    day->addHeadingItem()->setTitle(u"End");
    day->addHeadingItem();  // no title text: no line
    plan.addDay(4);
    EXPECT_EQ(utf8Lines(PlanWriter().getPlanAsStringList(plan)),
              (std::vector<std::string>{"\\id p1", "", "\\title Gospels", "\\title [fr] ", "\\descr [fr] Les évangiles", "",
                                        "", "\\day 3", "\\ref C01|JHN.3.16-18", "\\notes [fr] À lire", "\\p slowly",
                                        "\\heading End", "", "\\day 4", ""}));

    // The plan already has an image at index 0 although none was added; with no filename set it
    // gave no line in the list above.
    plan.getImages().get(0)->setFilename(u"all.png");
    plan.getOrAddImage(u"fr")->setFilename(u"fr.png");
    // Image lines go between the two blank lines at indexes 5 and 6, so the blank that stood at 6
    // moves to 8.
    const auto lines = utf8Lines(PlanWriter().getPlanAsStringList(plan));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 9),
              (std::vector<std::string>{"\\img all.png", "\\img [fr] fr.png", ""}));
}

TEST_F(PlanWriterTest, YearPlanOfTheSampleReadsAndWritesBackEqual) {
    const auto lines = plantest::webReadingPlanLines();
    if (lines.size() < 400) GTEST_SKIP() << "samples/web not found";
    Plan plan;
    PlanParser(library).loadPlanFromStringList(plan, lines);
    ASSERT_EQ(plan.getDayCount(), 365);
    EXPECT_EQ(plan.getId(), String(u"web-year"));
    int readings = 0;
    // Nothing is marked after parsing, and headings count as completed, so they do not swell this
    // sum.
    for (const auto& day : plan.getDays()) readings += day->getUncompletedItemCount();
    EXPECT_GE(readings, 1189);  // every chapter of the Protestant canon at least

    const std::vector<String> written = PlanWriter().getPlanAsStringList(plan);
    std::vector<String> withoutEmpty;
    for (const String& line : written) {
        // The writer puts blank lines between blocks, which the sample list lacks, so they are
        // dropped before comparing.
        if (!line.isEmpty()) withoutEmpty.push_back(line);
    }
    EXPECT_EQ(withoutEmpty, lines);
    Plan again;
    // The second parse gets the lines with their blanks, which must not change the days.
    PlanParser(library).loadPlanFromStringList(again, written);
    EXPECT_EQ(plantest::describeDays(again), plantest::describeDays(plan));
    EXPECT_EQ(PlanWriter().getPlanAsStringList(again), written);
}

} // namespace
