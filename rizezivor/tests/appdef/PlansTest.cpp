// Reading plans, radio stations and the contents file name in the app definition.

#include "rizezivor/tests/appdef/AudioTestSupport.h"
#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/media/Image.h"
#include "common/media/Images.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>


namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace audiotest;
using mediatest::Read;

Read readPlans(const std::string& body, std::shared_ptr<AppLibrary> library = nullptr) {
    Read result = mediatest::readWithProblems(wrap(body), library);
    EXPECT_TRUE(result.ok);
    return result;
}

TEST(PlansTest, PlansAreReadWithDaysTitleFileAndPictures) {
    auto result = readPlans("<plans><plan id=\"p1\" days=\"30\"><title><translation>Gospel</translation>"
                       "<translation lang=\"fr\">Évangile</translation></title>"
                       "<filename>gospel.txt</filename>"
                       "<images type=\"plan\"><image lang=\"fr\"><filename>fr.jpg</filename></image>"
                       "<image lang=\"en\"><filename>en.jpg</filename></image></images></plan>"
                       "<plan id=\"p2\" days=\"3O\"><image-filename>old.jpg</image-filename></plan>"
                       "<plan id=\"p3\"/><plan id=\"p4\" days=\"many\"/>"
                       "<plan id=\" \" days=\"9\"><title><translation>Lost</translation></title>"
                       "<filename>lost.txt</filename></plan></plans>");
    auto& plans = result.library->getPlans();
    ASSERT_EQ(plans.size(), 4) << "a blank id adds no plan";
    auto p1 = plans.get(0);
    EXPECT_EQ(p1->getDayCount(), 30);
    EXPECT_EQ(p1->getTitle().size(), 2);
    EXPECT_EQ(p1->getPlanFilename(), u"gospel.txt");
    ASSERT_EQ(p1->getImages().size(), 2) << "one picture per language, the first one reused";
    EXPECT_EQ(p1->getImages().get(0)->getLanguage(), u"fr");
    EXPECT_EQ(p1->getImages().get(0)->getFilename(), u"fr.jpg");
    EXPECT_EQ(p1->getImages().get(1)->getFilename(), u"en.jpg");
    EXPECT_EQ(plans.get(1)->getDayCount(), 3) << "only the digits count";
    EXPECT_EQ(plans.get(1)->getImage()->getFilename(), u"old.jpg");
    EXPECT_EQ(plans.get(2)->getDayCount(), 0);
    EXPECT_EQ(plans.get(3)->getDayCount(), 0);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_GE(result.problems.front().indexOf(u"many"), 0);
}

TEST(PlansTest, PlansAreWrittenForTheScriptureEditionWithTheirFileName) {
    auto library = readPlans("<plans><plan id=\"p1\" days=\"30\"><title><translation>Gospel &amp; Acts</translation>"
                        "</title><filename>a&amp;b.txt</filename></plan></plans>")
                       .library;
    library->getPlans().get(0)->setPlanFilename(u"x9.bin", true);
    library->getPlans().add(u"p2");
    // Whether a list of pictures without file names gives an empty images element is the
    // image writer's choice; it is left out of the comparison.
    std::string text = writeCompact(library, [](RizezivorConfigWriter& w) { w.writePlans(1); });
    for (auto at = text.find("<images type=\"plan\"></images>"); at != std::string::npos;
         at = text.find("<images type=\"plan\"></images>")) {
        text.erase(at, std::string("<images type=\"plan\"></images>").size());
    }
    // A plan list holds the two default reminder times from its start.
    EXPECT_EQ(text, "<plans><features type=\"plans\"><e name=\"default-reminder-time-1\" value=\"07:30\"/>"
                    "<e name=\"default-reminder-time-2\" value=\"20:00\"/></features>"
                    "<plan id=\"p1\" days=\"30\"><title><t>Gospel &amp; Acts</t></title>"
                    "<filename>a&amp;b.txt</filename></plan>"
                    "<plan id=\"p2\" days=\"0\"><title></title><filename></filename></plan></plans>");
    EXPECT_EQ(writeCompact(library, [](RizezivorConfigWriter& w) { w.writePlans(1); }, true)
                  .find("<filename>x9.bin</filename>") != std::string::npos,
              true);
    auto reading = newLibrary(common::TomewrightProgram::TOLVE);
    reading->getPlans().add(u"p1");
    EXPECT_EQ(writeCompact(reading, [](RizezivorConfigWriter& w) { w.writePlans(1); }), "");
    EXPECT_EQ(writeCompact(newLibrary(), [](RizezivorConfigWriter& w) { w.writePlans(1); }), "");
}

TEST(PlansTest, RadioStationsAreReadAndWrittenInEveryEdition) {
    auto result = readPlans("<radio-stations><radio-station id=\"r1\"><name>Espérance &amp; Vie</name>"
                       "<image-filename>r1.png</image-filename><stream-url>https://s.example.org/a?b=1&amp;c=2"
                       "</stream-url></radio-station><radio-station id=\"r2\"><n>Short</n></radio-station>"
                       "<radio-station id=\"r3\"><wrapper><name>Hidden</name></wrapper></radio-station>"
                       "<radio-station id=\"\"><name>Nobody</name></radio-station></radio-stations>");
    auto& stations = result.library->getRadioStations();
    ASSERT_EQ(stations.size(), 3);
    EXPECT_EQ(stations.get(0)->getName(), u"Espérance & Vie");
    EXPECT_EQ(stations.get(0)->getStreamUrl(), u"https://s.example.org/a?b=1&c=2");
    EXPECT_EQ(stations.get(1)->getName(), u"Short") << "the short form names a station too";
    EXPECT_FALSE(stations.get(2)->hasName()) << "a name inside another element is not the station's";
    EXPECT_EQ(writeCompact(result.library, [](RizezivorConfigWriter& w) { w.writeRadioStations(1); }),
              "<radio-stations><radio-station id=\"r1\"><name>Espérance &amp; Vie</name>"
              "<image-filename>r1.png</image-filename>"
              "<stream-url>https://s.example.org/a?b=1&amp;c=2</stream-url></radio-station>"
              "<radio-station id=\"r2\"><name>Short</name></radio-station>"
              "<radio-station id=\"r3\"></radio-station></radio-stations>");
    auto reading = newLibrary(common::TomewrightProgram::TOLVE);
    reading->getRadioStations().add(u"r1");
    EXPECT_EQ(writeCompact(reading, [](RizezivorConfigWriter& w) { w.writeRadioStations(1); }),
              "<radio-stations><radio-station id=\"r1\"></radio-station></radio-stations>");
}

TEST(PlansTest, ContentsFileNameIsWrittenOnlyWithObfuscatedNames) {
    auto result = readPlans("<contents-filename>menu&amp;more.xml</contents-filename>");
    auto& contents = result.library->getContents();
    EXPECT_EQ(contents.getFilename(), u"menu&more.xml");
    auto write = [&](bool obfuscated) {
        return writeCompact(result.library, [](RizezivorConfigWriter& w) { w.writeContentsFilename(); }, obfuscated);
    };
    EXPECT_EQ(write(true), "") << "no screen with items";
    contents.setHasScreenWithItems(true);
    EXPECT_EQ(write(false), "");
    EXPECT_EQ(write(true), "<contents-filename>menu&amp;more.xml</contents-filename>");
    auto unsafe = readPlans("<contents-filename>../../menu.xml</contents-filename>");
    EXPECT_EQ(unsafe.library->getContents().getFilename(), u"");
    EXPECT_EQ(unsafe.problems.size(), 1u);
}

TEST(PlansTest, PlansAndStationsSurviveTheRoundTrip) {
    const std::string body = "<plans><plan id=\"p1\" days=\"12\"><title><translation>Psalms &lt;daily&gt;"
                             "</translation><translation lang=\"fr\">Psaumes</translation></title>"
                             "<filename>psalms.txt</filename><images type=\"plan\"><image>"
                             "<filename>psalms.jpg</filename></image></images></plan></plans>"
                             "<radio-stations><radio-station id=\"r1\"><name>A &amp; B</name></radio-station>"
                             "</radio-stations>";
    for (bool forApp : {true, false}) {
        auto library = roundTrip(wrap(body), forApp);
        ASSERT_EQ(library->getPlans().size(), 1);
        auto plan = library->getPlans().get(0);
        EXPECT_EQ(plan->getDayCount(), 12);
        EXPECT_EQ(plan->getTitle().size(), forApp ? 1 : 2) << "the app form keeps the interface languages only";
        EXPECT_EQ(plan->getPlanFilename(), u"psalms.txt");
        ASSERT_TRUE(plan->getImage()) << forApp;
        EXPECT_EQ(plan->getImage()->getFilename(), u"psalms.jpg");
        ASSERT_EQ(library->getRadioStations().size(), 1);
        EXPECT_EQ(library->getRadioStations().get(0)->getName(), u"A & B");
    }
}

} // namespace
} // namespace rizezivor
