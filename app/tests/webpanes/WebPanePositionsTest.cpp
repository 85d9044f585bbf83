// A pane's measurements of its book's verse positions over a fake web view, in virtual time:
// when one starts, runs its script and ends, how the page's posts are filed, and that posts
// and end steps of an older measurement, or a pane released on the way, leave the book sound.
#include "WebPaneFixture.h"

#include "books/BookPageScripts.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"

namespace {

using common::String;
using std::chrono::milliseconds;

class WebPanePositionsTest : public testsupport::WebPaneFixture {
protected:
    bool running() const { return book->mUpdatingVersePositions; }
    int measurementScripts() {
        const auto& scripts = view().scripts();
        return static_cast<int>(std::count(scripts.begin(), scripts.end(), app::BookPageScripts::versePositions()));
    }
    void post(const char* id, const char* yTop) {
        view().postMessage(u"addVersePosition", String::fromUtf8(std::string("{\"id\":\"") + id + "\",\"yTop\":" + yTop +
                                                                  ",\"yBottom\":0}"));
    }
    std::vector<std::string> filed() {
        std::vector<std::string> list;
        if (auto positions = book->getVersePositions()) {
            for (const auto& entry : *positions) list.push_back(entry->getId().toUtf8() + "@" + std::to_string(entry->getPos()));
        }
        return list;
    }
};

TEST_F(WebPanePositionsTest, TheLoadStartsAMeasurementWhoseScriptRunsAfterATenthAndWhichEndsAfterASecond) {
    loadPage();
    EXPECT_TRUE(running()) << "Requested, then Running with a new list";
    EXPECT_TRUE(filed().empty());
    queue().advance(milliseconds(99));
    EXPECT_EQ(measurementScripts(), 0);
    queue().advance(milliseconds(1));
    EXPECT_EQ(measurementScripts(), 1);

    // Only the first element of each verse is filed, under its leading digits; continuation parts
    // never; other ids always; positions are cut toward zero.
    post("1", "10.9");
    post("1a", "20");
    post("2", "30");
    post("2+1", "40");
    post("s1", "50");
    post("3", "-3.5");
    post("12b", "70");
    EXPECT_EQ(filed(), (std::vector<std::string>{"1@10", "2@30", "s1@50", "3@-3", "12@70"}));

    pane->needToUpdateVersePositions();
    pane->updateVersePositions();
    queue().advance(milliseconds(200));
    EXPECT_EQ(measurementScripts(), 1) << "a measurement that runs is not started again";
    answerAll();
    queue().advance(milliseconds(700));
    EXPECT_FALSE(running()) << "the second step ends it without the page's end message";
    EXPECT_FALSE(book->needToUpdateVersePositions());
    EXPECT_EQ(filed().size(), 5u) << "what was posted stays";
}

// On a loaded machine the page may take more than the second over its script: the measurement
// then ends at the script's answer, which comes after its last post, not at the second with a
// list half filled (a linked pane would follow to a place taken from it, or to its top).
TEST_F(WebPanePositionsTest, AScriptNotAnsweredByTheSecondEndsTheMeasurementAtItsAnswer) {
    loadPage();
    queue().advance(milliseconds(1000));
    ASSERT_EQ(measurementScripts(), 1);
    EXPECT_TRUE(running()) << "the script's posts are still to come";
    EXPECT_EQ(book->getCurrentScrollPosition_yPosition(20), nullptr) << "no place from a list half filled";
    post("1", "0");
    post("2", "400");
    answerAll();
    EXPECT_FALSE(running()) << "its answer ends it";
    EXPECT_EQ(filed(), (std::vector<std::string>{"1@0", "2@400"}));

    // A page that never answers is ended by the book's own time-out.
    pane->needToUpdateVersePositions();
    pane->updateVersePositions();
    ASSERT_TRUE(running());
    queue().advance(app::Book::kVersePositionsTimeout);
    EXPECT_FALSE(running());
}

TEST_F(WebPanePositionsTest, TheCheckAsksForAMeasurementOnlyWhenOneIsDue) {
    EXPECT_FALSE(pane->updateVersePositionCheck()) << "not before the web view has loaded";
    pane->needToUpdateVersePositions();
    pane->updateVersePositions();
    EXPECT_FALSE(running()) << "Requested waits for a loaded page";
    EXPECT_TRUE(book->needToUpdateVersePositions());

    loadPage();
    EXPECT_TRUE(running());
    queue().advance(milliseconds(100));
    view().postMessage(u"finishedUpdatingVersePositions", u"\"Finished\"");
    EXPECT_FALSE(running());
    answerAll();
    EXPECT_TRUE(pane->updateVersePositionCheck()) << "an empty list is measured again";
    EXPECT_TRUE(running());
    queue().advance(milliseconds(100));
    post("1", "5");
    view().postMessage(u"finishedUpdatingVersePositions", u"null");
    EXPECT_FALSE(running()) << "any end message ends it";
    EXPECT_FALSE(pane->updateVersePositionCheck()) << "positions at hand";
    book->mNeedToUpdateVersePositions = true;
    EXPECT_TRUE(pane->updateVersePositionCheck()) << "positions marked stale";
}

TEST_F(WebPanePositionsTest, PostsAndTheEndStepOfAnOlderMeasurementLeaveANewerOneAlone) {
    loadPage();
    queue().advance(milliseconds(100));
    ASSERT_EQ(measurementScripts(), 1);
    queue().advance(app::Book::kVersePositionsTimeout);
    ASSERT_FALSE(running()) << "the first measurement's page never ended it nor answered";
    pane->needToUpdateVersePositions();
    pane->updateVersePositions();
    ASSERT_TRUE(running());
    post("1", "999");
    EXPECT_TRUE(filed().empty()) << "a post of the first script, still running, is late";
    answerAll();  // the first script's late answer ends nothing
    ASSERT_TRUE(running());
    post("1", "10");
    post("2", "20");
    EXPECT_EQ(filed(), (std::vector<std::string>{"1@10", "2@20"}));

    view().postMessage(u"finishedUpdatingVersePositions", u"\"Finished\"");
    ASSERT_FALSE(running());
    queue().advance(milliseconds(500));
    pane->needToUpdateVersePositions();
    pane->updateVersePositions();
    ASSERT_TRUE(running());
    queue().advance(milliseconds(600));
    EXPECT_TRUE(running()) << "the second measurement's late end step does not end the third";
}

TEST_F(WebPanePositionsTest, APaneReleasedMidMeasurementLeavesItsBookIdle) {
    loadPage();
    queue().advance(milliseconds(100));
    post("1", "0");
    post("2", "400");
    ASSERT_TRUE(running());
    pane->cleanupBeforeRemoval();
    pane.reset();
    EXPECT_FALSE(running()) << "at once, not only after a time-out";
    EXPECT_FALSE(book->needToUpdateVersePositions());
    auto position = book->getCurrentScrollPosition_yPosition(200);
    ASSERT_TRUE(position) << "scroll positions are given again";
    EXPECT_EQ(position->getFirstVisiblElementId(), u"2");
    queue().advance(milliseconds(1000));
    EXPECT_FALSE(running());
}

}  // namespace
