// A new library, the members made on first use, the load test, and clear: a cleared library
// answers as a new one, and reading the same app definition again adds nothing twice.
#include "rizezivor/tests/appdef/AppDefTestSupport.h"
#include "rizezivor/tests/applib_spine/SpineTestSupport.h"

#include "common/config/SearchParameters.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsItems.h"
#include "rizezivor/contents/ContentsScreens.h"
#include "rizezivor/verseoftheday/VersesOfTheDay.h"
#include "rizezivor/history/History.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/resources/ResourceCollections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using namespace spinetest;

// The has and find methods must only look. If one of them made the member it asks about, a mere
// question would change what later questions answer.
TEST(LibraryStateTest, NewLibraryHoldsNothingAndPresenceTestsMakeNothing) {
    auto library = newLibrary();
    EXPECT_EQ(library->getCurrentVerse(), u"");
    // The current verse starts as an empty string and not as a null one; the comparison above
    // might not tell the two apart.
    EXPECT_FALSE(library->getCurrentVerse().isNull());
    EXPECT_EQ(library->getCurrentBook(), nullptr);
    EXPECT_EQ(library->getSearchResults(), nullptr);
    EXPECT_FALSE(library->isEditing());
    EXPECT_FALSE(library->hasBookCollection());
    EXPECT_EQ(library->getFirstBookCollection(), nullptr);
    EXPECT_FALSE(library->hasHistory());
    EXPECT_FALSE(library->hasPlan());
    EXPECT_FALSE(library->isInPlan());
    EXPECT_FALSE(library->hasRadioStation());
    EXPECT_FALSE(library->hasResourceCollections());
    EXPECT_EQ(library->findPlans(), nullptr);
    EXPECT_EQ(library->findRadioStations(), nullptr);
    EXPECT_EQ(library->findResourceCollections(), nullptr);
    // Asked a second time on purpose: had the first hasHistory made the history, this one would
    // return true.
    EXPECT_FALSE(library->hasHistory()) << "asking made no history";
    EXPECT_FALSE(library->isLoaded());
    // Both getters must give the same object, seen once through its base class. The cast makes the
    // two addresses comparable.
    EXPECT_EQ(&library->getAppConfig(), static_cast<common::AppConfig*>(&library->getConfig()));
}

TEST(LibraryStateTest, MembersAreMadeEmptyOnFirstUseAndKept) {
    auto library = newLibrary();
    Plans& plans = library->getPlans();
    EXPECT_TRUE(plans.isEmpty());
    EXPECT_EQ(&library->getPlans(), &plans);
    // hasPlan asks for content, not for the object: it stays false for the empty list just made
    // and turns true with the first plan.
    EXPECT_FALSE(library->hasPlan());
    plans.add(u"p1");
    EXPECT_TRUE(library->hasPlan());

    History& history = library->getHistory();
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(history.getMaxItems(), 100);
    // History differs from plans and stations: hasHistory is true as soon as the object exists,
    // even while it is empty.
    EXPECT_TRUE(library->hasHistory());
    EXPECT_EQ(&library->getHistory(), &history);
    auto own = std::make_shared<History>();
    // Replaces the object that the history reference above points to, so that reference is not
    // used after this line.
    library->setHistory(own);
    EXPECT_EQ(&library->getHistory(), own.get());

    VersesOfTheDay& verses = library->getVersesOfTheDay();
    EXPECT_TRUE(verses.getYearVerses().isEmpty());
    EXPECT_EQ(&library->getVersesOfTheDay(), &verses);

    PlanInfo& info = library->getCurrentPlanInfo();
    EXPECT_EQ(info.getPlanItem(), nullptr);
    EXPECT_FALSE(library->isInPlan());
    // The null second argument does not matter to isInPlan, which is true once this call has
    // supplied the plan item.
    info.setInfo(library->getPlans().get(0), nullptr, std::make_shared<PlanItem>());
    EXPECT_TRUE(library->isInPlan());
    info.clear();
    EXPECT_FALSE(library->isInPlan());
    EXPECT_EQ(info.getPlan(), nullptr);

    library->getRadioStations();
    EXPECT_FALSE(library->hasRadioStation()) << "made but empty";
    library->getRadioStations().add(u"r1");
    EXPECT_TRUE(library->hasRadioStation());
    // Two calls give one address, so the object is kept and not made anew at each call.
    EXPECT_EQ(&library->getYouVersionConfig(), &library->getYouVersionConfig());
    EXPECT_EQ(&library->getAssistant(), &library->getAssistant());
}

// Any one of three things makes a library loaded: a book in the first collection, a contents
// screen with items, or a radio station. Books in the second collection alone do not count.
TEST(LibraryStateTest, LoadedWithBooksOfTheFirstCollectionOrAContentsScreenOrAStation) {
    struct Case {
        const char* name;
        bool firstHasBook, secondHasBook, screen, station;
        bool expected;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, false},
        {"only the second collection has books", false, true, false, false, false},
        {"first collection has a book", true, false, false, false, true},
        {"contents screen with items", false, false, true, false, true},
        {"bookless collection and a station", false, false, false, true, true},
    };
    for (const auto& c : cases) {
        // Both collections exist in every case, so the first row also shows that collections
        // without books do not make a library loaded.
        auto library = libraryWith({u"C01", u"C02"});
        if (c.firstHasBook) addBook(*library->getBookCollections().get(0), u"MAT");
        if (c.secondHasBook) addBook(*library->getBookCollections().get(1), u"MAT");
        library->getContents().setHasScreenWithItems(c.screen);
        if (c.station) library->getRadioStations().add(u"r1");
        EXPECT_EQ(library->isLoaded(), c.expected) << c.name;
    }
}

TEST(LibraryStateTest, ClearLeavesAnEmptyLibrary) {
    // Everything checked after clear is given a value other than its initial one or is made on
    // first use, since a member still in its first state would pass even if clear forgot it. A new
    // member of the library belongs in both halves of this test.
    auto library = libraryWith({u"C01", u"C02"});
    auto book = addBook(*library->getFirstBookCollection(), u"MAT");
    library->getCurrentBookCollections().add(library->getFirstBookCollection());
    library->setCurrentBook(book);
    library->setCurrentVerse(u"3");
    library->setCurrentTabTypes(std::make_shared<TabTypes>());
    library->setSearchParams(std::make_shared<common::SearchParameters>());
    library->setEditing(true);
    library->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
    Contents& contents = library->getContents();
    // Kept to prove that clear empties this object in place. The contents reference above is also
    // used after clear, and that is valid only because the object is not replaced.
    const auto contentsPtr = library->getContentsPtr();
    contents.setFilename(u"contents.xml");
    contents.getTitle().add(String(), u"Home");
    contents.getFeatures().setValue(Contents::LAUNCH_ACTION, u"reader");
    contents.setHasScreenWithItems(true);
    contents.getItems().add(u"extra");
    library->getRadioStations().add(u"r1");
    library->getHistory();
    library->getAssistant().getTasks().add();
    library->getResourceCollections().add(u"R01");
    library->getYouVersionConfig();
    library->getVersesOfTheDay().getYearVerses().add(std::nullopt, u"JHN 3:16");
    library->getPlans().add(u"p1");
    library->getCurrentPlanInfo().setPlanItem(std::make_shared<PlanItem>());
    // Guards the check after clear: if the library had not been loaded here, a false answer there
    // would prove nothing.
    ASSERT_TRUE(library->isLoaded());

    library->clear();

    EXPECT_FALSE(library->isLoaded());
    EXPECT_FALSE(library->hasBookCollection());
    // Looks the collection up by its id as well, so an entry left behind in a lookup by id would
    // show even though the list is empty.
    EXPECT_EQ(library->getBookCollectionFromId(u"C01"), nullptr);
    EXPECT_TRUE(library->getCurrentBookCollections().isEmpty());
    EXPECT_EQ(library->getCurrentBook(), nullptr);
    EXPECT_EQ(library->getCurrentChapter(), nullptr);
    EXPECT_EQ(library->getCurrentVerse(), u"");
    EXPECT_EQ(library->getCurrentTabTypes(), nullptr);
    EXPECT_EQ(library->getSearchParams(), nullptr);
    EXPECT_FALSE(library->isEditing());
    EXPECT_EQ(library->getConfig().getLayoutMode(), LayoutMode::SINGLE_PANE);
    // The contents menu is the same object, emptied and back to its default features.
    EXPECT_EQ(library->getContentsPtr(), contentsPtr);
    EXPECT_EQ(contents.getFilename(), u"");
    EXPECT_FALSE(contents.hasTitle());
    EXPECT_FALSE(contents.hasScreenWithItems());
    EXPECT_TRUE(contents.getScreens().isEmpty());
    EXPECT_TRUE(contents.getItems().isEmpty());
    // The feature was set to reader above, so the value contents shows that the default came back
    // and was not merely removed.
    EXPECT_EQ(contents.getFeatures().getValue(Contents::LAUNCH_ACTION), u"contents");
    // Comparing the size with that of a new Contents catches a feature left over or lost, without
    // naming the defaults one by one.
    EXPECT_EQ(contents.getFeatures().size(), Contents().getFeatures().size());
    // Every member made on first use is gone; its getter makes it again, empty.
    EXPECT_FALSE(library->hasRadioStation());
    EXPECT_FALSE(library->hasHistory());
    EXPECT_FALSE(library->hasPlan());
    EXPECT_FALSE(library->isInPlan());
    EXPECT_FALSE(library->hasResourceCollections());
    // These find checks have to come before the getters below, because getAssistant makes the
    // assistant again and findAssistant would then no longer give null.
    EXPECT_EQ(library->findAssistant(), nullptr);
    EXPECT_EQ(library->findYouVersionConfig(), nullptr);
    EXPECT_EQ(library->findPlans(), nullptr);
    EXPECT_EQ(library->findRadioStations(), nullptr);
    // From here on the getters make the members again, so these lines test that the new ones start
    // without the verse, task and plan item added above.
    EXPECT_TRUE(library->getVersesOfTheDay().getYearVerses().isEmpty());
    EXPECT_FALSE(library->getAssistant().hasTask());
    EXPECT_EQ(library->getCurrentPlanInfo().getPlanItem(), nullptr);
}

TEST(LibraryStateTest, VersesOfTheDayClearEmptiesBothLists) {
    VersesOfTheDay verses;
    verses.getYearVerses().add(common::YearMonthDay(0, 12, 25), u"LUK 2:11");
    verses.getSpecialDateVerses().add(common::YearMonthDay(2027, 3, 28), u"MAT 28:6");
    verses.clear();
    EXPECT_TRUE(verses.getYearVerses().isEmpty());
    EXPECT_TRUE(verses.getSpecialDateVerses().isEmpty());
}

// The defaulted comparison takes in each field, so a count added here is compared without further
// work, as long as countsOf fills it.
struct Counts {
    int collections = 0, books = 0, stations = 0, plans = 0, tasks = 0, resources = 0;
    bool operator==(const Counts&) const = default;
};

// Uses the find methods and counts a null as 0, so that counting makes no member and leaves the
// library as it was before it is written out.
Counts countsOf(AppLibrary& library) {
    Counts counts;
    counts.collections = library.getBookCollections().size();
    // Adds up the books of all collections, so a book doubled in any one of them changes the
    // total.
    for (const auto& collection : library.getBookCollections()) counts.books += collection->getBooks().size();
    counts.stations = library.findRadioStations() ? library.findRadioStations()->size() : 0;
    counts.plans = library.findPlans() ? library.findPlans()->size() : 0;
    counts.tasks = library.findAssistant() ? library.findAssistant()->getTasks().size() : 0;
    counts.resources = library.findResourceCollections() ? library.findResourceCollections()->size() : 0;
    return counts;
}

// The lines of one written document that the other lacks, each once with its sign ("-" only
// in the first, "+" only in the second), compared as multisets so that a doubled line shows.
std::string differentLines(const std::string& first, const std::string& second) {
    // Splits at line breaks without adding an empty line at the end: a text of a, break, b, break
    // gives the two lines a and b. An empty line in the middle is kept as an empty string.
    auto linesOf = [](const std::string& text) {
        std::multiset<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // The last line may have no break after it; the end of the text then closes it, and
            // the next start lies past the end, which stops the loop.
            if (end == std::string::npos) end = text.size();
            lines.insert(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    };
    const auto a = linesOf(first);
    const auto b = linesOf(second);
    std::vector<std::string> onlyA, onlyB;
    // set_difference needs sorted ranges, which a multiset gives, and it counts repeats: with a
    // once in the first text and twice in the second, the result is +a. Lines that merely change
    // places give no difference, so their order is not tested here.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string out;
    for (const auto& line : onlyA) out += "-" + line + "\n";
    for (const auto& line : onlyB) out += "+" + line + "\n";
    return out;
}

TEST(LibraryStateTest, ReadingTheSameDefinitionAfterClearAddsNothingTwice) {
    const std::string sample = appdeftest::readDataFile("FullSample.xml");
    // Stops at once when the sample could not be read, since two readings of nothing would agree.
    ASSERT_FALSE(sample.empty());
    auto library = appdeftest::newLibrary();
    ASSERT_TRUE(appdeftest::readInto(library, sample).ok);
    const Counts once = countsOf(*library);
    // The counts must be above zero, because doubling zero still gives zero and the comparison
    // after the second reading would pass without showing anything.
    ASSERT_GT(once.collections, 0);
    ASSERT_GT(once.stations, 0);
    ASSERT_GT(once.tasks, 0);
    ASSERT_GT(once.resources, 0);
    // Written out before clear, while the first reading is still there to compare with. It can
    // show doubled parts that have no count of their own.
    const std::string writtenOnce = appdeftest::writeBuilder(library);
    const auto contentsPtr = library->getContentsPtr();

    library->clear();
    EXPECT_FALSE(library->isLoaded());
    // The second reading goes into the same library object, so whatever clear left behind would
    // now stand beside what is read.
    ASSERT_TRUE(appdeftest::readInto(library, sample).ok);
    EXPECT_TRUE(countsOf(*library) == once);
    EXPECT_EQ(library->getContentsPtr(), contentsPtr);
    // An empty result means the same lines the same number of times. On failure the message lists
    // just the lines that differ and not two whole documents.
    EXPECT_EQ(differentLines(writtenOnce, appdeftest::writeBuilder(library)), "");
}

} // namespace
} // namespace rizezivor
