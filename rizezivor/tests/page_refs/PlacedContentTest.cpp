// Pictures, videos, resources and plan progress placed at points of a chapter.
#include "RefsTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/features/Features.h"
#include "common/media/Image.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/media/Placement.h"
#include "common/media/PlacementPosition.h"
#include "common/media/Placements.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/VerseRange.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceItem.h"
#include "rizezivor/resources/ResourceItems.h"
#include "rizezivor/writer/DisplayWriterInfo.h"
#include "rizezivor/writer/display/PlanProgressRules.h"

#include <gtest/gtest.h>

#include <vector>

using common::PlacementPosition;
using common::String;
using namespace rizezivor;
using namespace rizezivor::refstest;

namespace {

// Adds one picture with its placements to the library's "illustration" collection. An empty
// reference is allowed, and a reference may carry a collection prefix, as in "C02|GEN 3:1".
std::shared_ptr<common::Image> addPlacedImage(AppLibrary& library, const char16_t* file,
                                              std::vector<std::pair<PlacementPosition, const char16_t*>> placements) {
    auto& collections = library.getConfig().getImageCollections();
    auto images = collections.getImages(u"illustration");
    // Only the first call creates the collection. Later calls find it by type, so pictures share
    // one collection in the order they were added, which the checks by index below rely on.
    if (!images) images = collections.add(u"illustration");
    auto image = images->add();
    image->setFilename(file);
    for (const auto& [position, reference] : placements) image->getPlacements().add(position, reference);
    return image;
}

std::shared_ptr<Chapter> chapter(int number) { return std::make_shared<Chapter>(number, number); }

} // namespace

// The static position test needs no library or page, only a position, the current verse or bridge,
// and the placement's reference. No current chapter is passed, so a caller has to pick the
// placements of the right chapter beforehand.
TEST(PlacedContentTest, PositionTestAgainstVerseAndBridge) {
    struct Row {
        PlacementPosition position;
        const char16_t* currentVerse;
        const char16_t* placement;
        bool expected;
    };
    // AFTER matches when the placed verse lies anywhere in the bridge: verse 5 matches 4-6, 5-7
    // and 3-5, but not 6. BEFORE needs a verse in the reference, so "GEN 1" does not match at
    // verse 5. TOP and BOTTOM ignore verse numbers: GEN 1:40 matches at the top with no current
    // verse yet, and GEN 1:2 matches at the bottom after verse 31.
    const std::vector<Row> rows = {
        {PlacementPosition::AFTER, u"5", u"GEN 1:5", true},
        {PlacementPosition::AFTER, u"4-6", u"GEN 1:5", true},
        {PlacementPosition::AFTER, u"5-7", u"GEN 1:5", true},
        {PlacementPosition::AFTER, u"3-5", u"GEN 1:5", true},
        {PlacementPosition::AFTER, u"6", u"GEN 1:5", false},
        {PlacementPosition::BEFORE, u"5", u"GEN 1:5", true},
        {PlacementPosition::BEFORE, u"5", u"GEN 1", false},
        {PlacementPosition::TOP, u"", u"GEN 1:40", true},
        {PlacementPosition::BOTTOM, u"31", u"GEN 1:2", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(String(row.currentVerse).toUtf8() + " " + String(row.placement).toUtf8());
        EXPECT_EQ(DisplayWriter::isInsertedHere(row.position, VerseRange(row.currentVerse), Reference(row.placement)),
                  row.expected);
    }
}

// Selection for a chapter works per picture, not per placement: twice.jpg has two placements in
// chapter 3 but gives one entry. A collection prefix keeps or drops the picture according to the
// page's collection, and an empty reference belongs to no chapter.
TEST(PlacedContentTest, PicturesPlacedInAChapterAreListedOnce) {
    RefsFixture f;
    f.addStandardBooks();
    auto genesis = f.page.collection->getBook(u"GEN");
    addPlacedImage(*f.page.library, u"twice.jpg",
                   {{PlacementPosition::AFTER, u"GEN 3:3"}, {PlacementPosition::AFTER, u"GEN 3:7"}});
    addPlacedImage(*f.page.library, u"other-chapter.jpg", {{PlacementPosition::AFTER, u"GEN 4:1"}});
    addPlacedImage(*f.page.library, u"other-collection.jpg", {{PlacementPosition::TOP, u"C02|GEN 3:1"}});
    addPlacedImage(*f.page.library, u"this-collection.jpg", {{PlacementPosition::TOP, u"c01|GEN 3:1"}});
    addPlacedImage(*f.page.library, u"no-reference.jpg", {{PlacementPosition::TOP, u""}});

    auto placed = f.writer->getImagesToPlaceInChapter(f.page.collection, genesis, chapter(3));
    // This must be an ASSERT, since a shorter list would make the indexed reads below invalid.
    ASSERT_EQ(placed->size(), 2);
    EXPECT_EQ(placed->get(0)->getFilename(), u"twice.jpg");
    EXPECT_EQ(placed->get(1)->getFilename(), u"this-collection.jpg");
    EXPECT_EQ(placed->getType(), u"illustration");
    // A null chapter gives an empty list, not a null one, so callers can use the result without a
    // check.
    EXPECT_EQ(f.writer->getImagesToPlaceInChapter(f.page.collection, genesis, nullptr)->size(), 0);
    EXPECT_EQ(f.writer->getVideosToPlaceInChapter(f.page.collection, genesis, chapter(3))->size(), 0);
}

TEST(PlacedContentTest, HiddenPicturesOnlyInBibleBooks) {
    RefsFixture f;
    auto genesis = addNamedBook(*f.page.collection, u"GEN", u"Genesis", u"Gen");
    auto glossary = addNamedBook(*f.page.collection, u"GLO", u"Glossary", u"Glo");
    // With no feature set, pictures are displayed, so the false result below comes from the
    // "hidden" value alone.
    EXPECT_TRUE(f.writer->isImageDisplayedInBook(genesis));
    f.page.library->getAppConfig().getFeatures().add(u"display-images-in-bible-text", u"hidden");
    f.page.library->getAppConfig().getFeatures().add(u"display-videos-in-bible-text", u"small");
    EXPECT_FALSE(f.writer->isImageDisplayedInBook(genesis));
    EXPECT_TRUE(f.writer->isImageDisplayedInBook(glossary));
    // Pictures and videos have separate features: hiding pictures leaves videos displayed, and
    // "small" still counts as displayed.
    EXPECT_TRUE(f.writer->isVideoDisplayedInBook(genesis));
}

TEST(PlacedContentTest, PlanProgressFormAtEachPoint) {
    using Form = PlanProgressRules::Form;
    struct Row {
        PlacementPosition position;
        const char16_t* reading;
        int chapter;
        const char16_t* verse;
        Form expected;
    };
    // A reading that ends at a verse completes AFTER that verse, and one made of whole chapters
    // completes at the BOTTOM of its last chapter. Each reading therefore has one completion
    // point: 3:1-16 gives NONE at the bottom of chapter 3 because verse 16 already had the form.
    // Chapter 5 lies beyond 3-4 and gives NONE.
    const std::vector<Row> rows = {
        // John 3:1-16: completed after verse 16, nothing at the bottom.
        {PlacementPosition::AFTER, u"JHN 3:1-16", 3, u"16", Form::COMPLETED},
        {PlacementPosition::AFTER, u"JHN 3:1-16", 3, u"15", Form::NONE},
        {PlacementPosition::BOTTOM, u"JHN 3:1-16", 3, u"36", Form::NONE},
        {PlacementPosition::BEFORE, u"JHN 3:1-16", 3, u"16", Form::NONE},
        // A reading that ends inside a verse bridge completes after the bridge.
        {PlacementPosition::AFTER, u"JHN 3:1-5", 3, u"5-6", Form::COMPLETED},
        // John 3-4: reading form at the bottom of 3, completed at the bottom of 4.
        {PlacementPosition::BOTTOM, u"JHN.3-4", 3, u"36", Form::READING},
        {PlacementPosition::AFTER, u"JHN.3-4", 3, u"36", Form::NONE},
        {PlacementPosition::BOTTOM, u"JHN.3-4", 4, u"54", Form::COMPLETED},
        {PlacementPosition::BOTTOM, u"JHN.3-4", 5, u"1", Form::NONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(String(row.reading).toUtf8() + " ch " + std::to_string(row.chapter) + " v " +
                     String(row.verse).toUtf8());
        EXPECT_EQ(PlanProgressRules::formAt(row.position, Reference(row.reading), row.chapter, row.verse),
                  row.expected);
    }
}

namespace {

// A page for Genesis 1 with one output buffer and one page info. Both persist between insert
// calls, so a test sees the writer's behaviour across a whole page and not just at one verse.
struct InsertFixture {
    RefsFixture f;
    std::shared_ptr<Book> genesis;
    std::shared_ptr<Chapter> chapterOne = chapter(1);
    DisplayWriterInfo info;
    // Output accumulates here. Counts cover all calls so far unless a test empties the buffer
    // first.
    String sb{u""};

    InsertFixture() {
        genesis = addNamedBook(*f.page.collection, u"GEN", u"Genesis", u"Gen");
        // The info is assigned in the body because it needs the book, which can only be added once
        // the fixture's collection exists.
        info = DisplayWriterInfo(f.page.collection, genesis, chapterOne);
    }

    // Moves the page to the given verse or bridge such as "5-6", then inserts. The result tells
    // whether anything was written there.
    bool insertAfter(const char16_t* verse) {
        info.setCurrentVerseNumber(verse);
        return f.writer->insertContent(PlacementPosition::AFTER, sb, f.links, info);
    }

    // Files an item under its collection's list in the chapter, creating the list on first use.
    // The id need not be registered in the library, which lets a test add items of an unknown
    // collection.
    void addResourceItem(const char16_t* collectionId, const char16_t* reference, const char16_t* text) {
        auto& lists = chapterOne->getResourceItemsList();
        std::shared_ptr<ResourceItems> items;
        for (const auto& list : lists) {
            if (list->getResourceCollectionId() == collectionId) items = list;
        }
        if (!items) {
            items = std::make_shared<ResourceItems>(collectionId);
            lists.add(items);
        }
        auto item = std::make_shared<ResourceItem>();
        item->setReference(std::make_shared<Reference>(reference));
        item->getElements()->addElement(u"p", text);
        items->addItem(item);
    }

    int count(const char16_t* text) const {
        int n = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // occurs twice in "aaa".
        for (int at = sb.indexOf(text); at >= 0; at = sb.indexOf(text, at + 1)) ++n;
        return n;
    }
};

} // namespace

TEST(PlacedContentTest, PicturesAfterAVerseAndItsBridges) {
    InsertFixture x;
    addPlacedImage(*x.f.page.library, u"five.jpg",
                   {{PlacementPosition::AFTER, u"GEN 1:5"}, {PlacementPosition::AFTER, u"GEN 1:7"}});
    addPlacedImage(*x.f.page.library, u"unknown-file.jpg", {{PlacementPosition::AFTER, u"GEN 1:3"}});
    x.f.writer->setIllustrationFilenames(common::StringList{u"five.jpg"});
    // The list is selected once here and kept in the page info. The later steps depend only on the
    // verse, the known filenames and the features.
    x.info.setImagesToPlace(x.f.writer->getImagesToPlaceInChapter(x.f.page.collection, x.genesis, x.chapterOne));
    // A picture outside the known illustration files is not written.
    EXPECT_FALSE(x.insertAfter(u"3"));
    EXPECT_TRUE(x.insertAfter(u"4-6"));
    EXPECT_FALSE(x.insertAfter(u"6"));
    EXPECT_TRUE(x.insertAfter(u"7"));
    // One copy comes from bridge 4-6, which contains verse 5, and one from verse 7. Verse 6 alone
    // added none.
    EXPECT_EQ(x.count(u"five.jpg"), 2);
    EXPECT_FALSE(x.f.writer->insertContent(PlacementPosition::BEFORE, x.sb, x.f.links, x.info));
    // Hidden pictures of Bible books are not placed.
    x.f.page.library->getAppConfig().getFeatures().add(u"display-images-in-bible-text", u"hidden");
    // The info still holds the list chosen before the feature was set, so the feature has to be
    // checked at insertion as well.
    EXPECT_FALSE(x.insertAfter(u"5"));
}

TEST(PlacedContentTest, ResourcesEndingAtTheVerseOrInsideItsBridge) {
    InsertFixture x;
    x.f.page.library->getResourceCollections().add(u"notes");
    x.f.page.library->getResourceCollections().add(u"maps");
    x.addResourceItem(u"notes", u"GEN 1:5", u"first note on five");
    // This range also ends at verse 5, but only the first item of a collection is written for a
    // verse, so this one stays out.
    x.addResourceItem(u"notes", u"GEN 1:4-5", u"second note on five");
    x.addResourceItem(u"notes", u"GEN 1:6", u"note on six");
    x.addResourceItem(u"maps", u"GEN 1:5", u"map on five");
    x.addResourceItem(u"unknown", u"GEN 1:5", u"note of an unknown collection");

    EXPECT_TRUE(x.insertAfter(u"5"));
    EXPECT_EQ(x.count(u"first note on five"), 1);
    EXPECT_EQ(x.count(u"second note on five"), 0);
    EXPECT_EQ(x.count(u"map on five"), 1);
    EXPECT_LT(x.sb.indexOf(u"first note on five"), x.sb.indexOf(u"map on five"));
    EXPECT_EQ(x.count(u"unknown collection"), 0);

    // Items that end inside a bridge are written after it, each verse's first item once.
    x.sb = u"";
    // The first note was already written at verse 5 above and appears again here: resources,
    // unlike the plan block, are not limited to once per page.
    EXPECT_TRUE(x.insertAfter(u"5-6"));
    EXPECT_EQ(x.count(u"first note on five"), 1);
    EXPECT_EQ(x.count(u"note on six"), 1);
    EXPECT_FALSE(x.f.writer->insertResource(PlacementPosition::BEFORE, x.sb, x.f.links, x.info));
}

// The block of the plan reading being read goes at the reading's end, once per page: the
// reading form before its last chapter, then the completed form with the next reading, or the
// plan's end; nothing for a reading already read or outside a plan. The plan's title is text.
TEST(PlacedContentTest, PlanProgressBlockAtTheReadingsEnd) {
    // The current field is the index of the day's item being read, and read is its completed
    // state. An empty present list also means that the insert must report nothing written.
    struct Row {
        const char* what;
        std::vector<const char16_t*> readings;
        int current;
        bool read;
        std::vector<const char16_t*> present, absent;
    };
    const std::vector<Row> rows = {
        {"a whole chapter, another reading after it", {u"GEN.1", u"GEN.2"}, 0, false,
         {u"id=\"plan-progress\"", u"PLAN-close", u"id=\"PLAN-next\"", u"<hr/>"}, {u"PLAN-continue", u"PLAN-view"}},
        {"the plan's last reading", {u"GEN.2", u"GEN.1"}, 1, false, {u"id=\"PLAN-view\"", u"&lt;b&gt;Year"}, {u"PLAN-next", u"<b>Year"}},
        {"the first of two chapters", {u"GEN.1-2"}, 0, false, {u"id=\"PLAN-continue\""}, {u"PLAN-next", u"PLAN-view"}},
        {"a reading already read", {u"GEN.1", u"GEN.2"}, 0, true, {}, {u"plan-progress"}},
        {"another book's reading", {u"EXO.1"}, 0, false, {}, {u"plan-progress"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new fixture per row starts with an empty buffer and page info, so one row's block
        // cannot be counted in the next.
        InsertFixture x;
        auto plan = std::make_shared<Plan>(u"p1");
        plan->setTitle(u"<b>Year");
        auto day = plan->addDay();
        for (const char16_t* reading : row.readings) day->addReferenceItem(String(reading));
        // When the second item is current, the first is marked completed, so no unread reading is
        // left and the plan's end is shown instead of a next reading.
        if (row.current == 1) day->getItems().get(0)->setCompleted(true);
        auto item = day->getItems().get(row.current);
        item->setCompleted(row.read);
        // The plan reaches the writer through the library's current plan info, not through the
        // page info passed to the insert.
        x.f.page.library->getCurrentPlanInfo().setInfo(plan, day, item);
        x.info.setCurrentVerseNumber(u"31");
        const bool written = x.f.writer->insertContent(PlacementPosition::BOTTOM, x.sb, x.f.links, x.info);
        EXPECT_EQ(written, !row.present.empty());
        for (const char16_t* text : row.present) EXPECT_EQ(x.count(text), 1) << String(text).toUtf8() << "\n" << x.sb.toUtf8();
        for (const char16_t* text : row.absent) EXPECT_EQ(x.count(text), 0) << String(text).toUtf8();
        // This repeat comes after the counts, so they reflect the first call only. It must be
        // false for every row, including those that wrote nothing.
        EXPECT_FALSE(x.f.writer->insertContent(PlacementPosition::BOTTOM, x.sb, x.f.links, x.info)) << "once per page";
        x.f.page.library->getCurrentPlanInfo().clear();
    }
}
