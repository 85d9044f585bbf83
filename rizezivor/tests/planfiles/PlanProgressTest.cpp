// Where a reader stands in a plan: headings count as completed, a day is completed when all
// its items are, the next uncompleted item after one wraps round to the day's start and is
// never that item, and a plan's next uncompleted day is its first day not completed.

#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;

/// A day of readings "a" to "d" (their reference texts), the completed ones named.
struct MarkedDay {
    rizezivor::PlanDay day{1};
    std::vector<std::shared_ptr<rizezivor::PlanItem>> items;
    explicit MarkedDay(const std::string& completed) {
        for (const char* name : {"RUT.1", "RUT.2", "RUT.3", "RUT.4"}) items.push_back(day.addReferenceItem(String::fromUtf8(name)));
        for (char mark : completed) items[static_cast<std::size_t>(mark - 'a')]->setCompleted(true);
    }
    /// The letter of the item, '-' for none.
    char letterOf(const std::shared_ptr<rizezivor::PlanItem>& item) const {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == item) return static_cast<char>('a' + i);
        }
        return '-';
    }
};

TEST(PlanProgressTest, TheNextUncompletedItemWrapsRoundAndIsNeverTheItemItself) {
    struct Case {
        const char* completed;
        char after;
        char next;
    };
    const Case cases[] = {
        {"", 'a', 'b'},   {"b", 'a', 'c'},   {"cd", 'b', 'a'}, {"a", 'd', 'b'},
        {"abd", 'c', '-'}, {"", 'd', 'a'},   {"abcd", 'b', '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("completed ") + c.completed + ", after " + c.after);
        MarkedDay marked(c.completed);
        const auto& after = marked.items[static_cast<std::size_t>(c.after - 'a')];
        EXPECT_EQ(marked.letterOf(marked.day.getNextUncompletedItem(after)), c.next);
    }
    MarkedDay marked("");
    EXPECT_FALSE(marked.day.getNextUncompletedItem(std::make_shared<rizezivor::PlanItem>())) << "an item of no day";
    EXPECT_FALSE(marked.day.getNextUncompletedItem(nullptr));
}

TEST(PlanProgressTest, HeadingsCountAsCompletedAndDaysAsTheirItems) {
    rizezivor::Plan plan(String(u"p1"));
    auto first = plan.addDay();
    auto heading = first->addHeadingItem();
    auto reading = first->addReferenceItem(String(u"RUT.1"));
    plan.addDay()->addReferenceItem(String(u"RUT.2"));
    EXPECT_TRUE(heading->isCompleted());
    EXPECT_FALSE(first->isCompleted());
    EXPECT_EQ(first->getNextUncompletedItem(reading), nullptr) << "a heading is never next";
    EXPECT_EQ(plan.getNextUncompletedPlanDay(), first);
    reading->setCompleted(true);
    EXPECT_TRUE(first->isCompleted());
    EXPECT_EQ(plan.getNextUncompletedPlanDay(), plan.getDay(2));
    plan.getDay(2)->getItems().get(0)->setCompleted(true);
    EXPECT_EQ(plan.getNextUncompletedPlanDay(), nullptr);
}

}  // namespace
