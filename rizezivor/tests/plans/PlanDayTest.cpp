// Plan days and items: completion, the next reading after a given one, copies, kinds.

#include "PlanTestSupport.h"

#include "common/text/Exceptions.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/PlanItemType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace rizezivor {
namespace {

using common::String;

// Checks how a day derives its state from its items, and how items keep their kind, marks and
// contents. Days for the completion tests are built from short strings of item letters, while the
// copy test adds real readings, notes and headings to compare a copy with its original. Headings
// run through all of this as items that are completed whatever is set or cleared. The last test
// covers the text forms of the kinds and how an item's kind changes.
TEST(PlanDayTest, CompletionCountsHeadingsAsDone) {
    struct Case {
        // Each letter makes one item: r an open reading, R a completed one, h a heading.
        const char* items;
        bool completed;
        int done;
        int open;
    } cases[] = {
        {"", true, 0, 0},
        {"hh", true, 2, 0},
        {"RhR", true, 3, 0},
        {"rRh", false, 2, 1},
        {"rr", false, 0, 2},
    };
    for (const Case& c : cases) {
        Plan plan;
        auto day = plantest::addPlanDay(plan, c.items);
        EXPECT_EQ(day->isCompleted(), c.completed) << c.items;
        EXPECT_EQ(day->getCompletedItemCount(), c.done) << c.items;
        EXPECT_EQ(day->getUncompletedItemCount(), c.open) << c.items;
        // Clearing reaches the readings only: "RhR" drops from three completed items to one, its
        // heading.
        day->clearCompletedItems();
        // Headings stay completed after the marks are cleared.
        EXPECT_EQ(day->getCompletedItemCount(), static_cast<int>(std::count(c.items, c.items + std::strlen(c.items), 'h')))
            << c.items;
    }
}

TEST(PlanDayTest, NextUncompletedItemWrapsAndNeverGivesTheItemItself) {
    Plan plan;
    auto day = plantest::addPlanDay(plan, "rRr");
    const auto& a = day->getItems().get(0);
    const auto& c = day->getItems().get(2);
    // Without an argument the search starts at the top and gives the first open item.
    EXPECT_EQ(day->getNextUncompletedItem(), a);
    // The middle reading is completed, so the search from the first passes it and gives the third;
    // from the third it wraps to the first.
    EXPECT_EQ(day->getNextUncompletedItem(a), c);
    EXPECT_EQ(day->getNextUncompletedItem(c), a);
    c->setCompleted(true);
    // The first reading is still open, but it is the item asked about, so the wrapped search ends
    // with nothing.
    EXPECT_EQ(day->getNextUncompletedItem(a), nullptr);
    auto other = plantest::addPlanDay(plan, "r");
    EXPECT_EQ(day->getNextUncompletedItem(other->getItems().get(0)), nullptr);
    // Passing null is not the same as passing no argument: it gives nothing even though the first
    // reading is open.
    EXPECT_EQ(day->getNextUncompletedItem(nullptr), nullptr);

    auto mixed = plantest::addPlanDay(plan, "RhR");
    // Reopens a completed reading, leaving it the only open item, since the heading between the
    // two readings never counts as open.
    mixed->getItems().get(0)->setCompleted(false);
    const auto open = mixed->getUncompletedItems();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], mixed->getItems().get(0));
    EXPECT_EQ(mixed->getNextUncompletedItem(), mixed->getItems().get(0));
}

TEST(PlanDayTest, CopiesAreDeepAndKeepKindsAndMarks) {
    PlanDay day(4);
    auto reading = day.addReferenceItem(String(u"C01|JHN.3.16-18"));
    reading->setCompleted(true);
    auto notes = day.addNotesItem();
    notes->getTitle().addOrModify(u"fr", u"Notes");
    notes->addNotesElement(u"p", u"read slowly");
    auto heading = day.addHeadingItem();
    heading->setHeading(u"en", u"Gospels");

    PlanDay copy(day);
    ASSERT_EQ(copy.getItems().size(), 3);
    EXPECT_EQ(copy.getDay(), 4);
    const auto& r = copy.getItems().get(0);
    // The copy has its own item and its own reference object, equal in value to the original's.
    EXPECT_NE(r.get(), reading.get());
    ASSERT_TRUE(r->hasReference());
    EXPECT_NE(r->getReference().get(), reading->getReference().get());
    EXPECT_TRUE(*r->getReference() == *reading->getReference());
    // Copying a reading that has no title must not give the copy one.
    EXPECT_EQ(r->findTitle(), nullptr);
    EXPECT_TRUE(r->isCompleted());
    const auto& n = copy.getItems().get(1);
    EXPECT_EQ(n->getItemType(), PlanItemType::NOTES);
    EXPECT_EQ(n->getTitle().getString(u"fr"), String(u"Notes"));
    ASSERT_EQ(n->getNotes().size(), 1);
    EXPECT_EQ(n->getNotes().get(0)->getContent(), String(u"read slowly"));
    EXPECT_NE(n->getNotes().get(0).get(), notes->getNotes().get(0).get());
    const auto& h = copy.getItems().get(2);
    EXPECT_TRUE(h->isHeadingItem());
    EXPECT_TRUE(h->isCompleted());
    // Unmarking a heading has no effect; it still reports completed.
    h->setCompleted(false);
    EXPECT_TRUE(h->isCompleted());
    // Changing the copy leaves the original alone.
    n->getTitle().addOrModify(u"fr", u"Autre");
    EXPECT_EQ(notes->getTitle().getString(u"fr"), String(u"Notes"));

    copy.clear();
    // Clearing resets the day number to 0 as well as removing the items.
    EXPECT_EQ(copy.getDay(), 0);
    EXPECT_TRUE(copy.getItems().isEmpty());
}

TEST(PlanDayTest, KindsAndTheirTexts) {
    EXPECT_EQ(PlanItemType::fromString(u"notes"), PlanItemType::NOTES);
    // The text form must match exactly, case included, and an unknown text gives no value; valueOf
    // takes the upper-case constant name instead and throws when nothing matches.
    EXPECT_FALSE(PlanItemType::fromString(u"Notes").has_value());
    EXPECT_FALSE(PlanItemType::fromString(String()).has_value());
    EXPECT_EQ(PlanItemType::valueOf("HEADING"), PlanItemType::HEADING);
    EXPECT_THROW(PlanItemType::valueOf("heading"), common::InvalidArgumentException);
    ASSERT_EQ(PlanItemType::values().size(), 3u);

    PlanItem item;
    // A new item has no kind until it is given content.
    EXPECT_FALSE(item.getItemType().has_value());
    EXPECT_FALSE(item.isCompleted());
    item.setReference(std::make_shared<Reference>(String(u"GEN.1")));
    // The content given last decides the kind, so adding notes turns the reading into a notes item
    // while its reference stays.
    item.addNotesElement(u"p", u"x");
    EXPECT_EQ(item.getItemType(), PlanItemType::NOTES);
    EXPECT_TRUE(item.hasReference());  // the reference stays held
    EXPECT_TRUE(item.hasNotes());
}

} // namespace
} // namespace rizezivor
