// The picture motion: its geometry (start and end frames, the bottom rule, zero sizes), its easing,
// and its states (start, pause, resume, end) on a virtual clock.
#include "webpanes/KenBurnsTransition.h"

#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using app::KenBurnsTransition;
using common::ImageRect;
using namespace std::chrono_literals;

/// Rectangles hold floats: 0.1 is a little off in double arithmetic.
constexpr double kRectSlack = 1e-3;

// The manual queue is both the main queue and the source of the clock, so one advance() moves the
// motion's progress and runs its due end together, with no real waiting.
class KenBurnsTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        container->frame = {0, 0, 400, 300};
    }
    // The main queue is set as a plain pointer to a member of the fixture, so it is taken back
    // before that member is destroyed.
    void TearDown() override { platform::setMainQueue(nullptr); }

    // The defaults give the 800 by 1200 picture that the expected numbers rest on; the duration is
    // in seconds, as is the clock. The clock captures the fixture, so a transition must not
    // outlive its test.
    std::shared_ptr<KenBurnsTransition> make(ImageRect start, ImageRect end, double duration = 10,
                                             int width = 800, int height = 1200) {
        auto motion = std::make_shared<common::ImageMotion>(std::make_shared<ImageRect>(start),
                                                            std::make_shared<ImageRect>(end));
        auto made = std::make_shared<KenBurnsTransition>(container, std::make_shared<platform::Image>(width, height),
                                                         motion, duration);
        made->setClock([this] { return std::chrono::duration<double>(queue.now()).count(); });
        return made;
    }

    platform::ManualMainQueue queue;
    std::shared_ptr<platform::View> container = std::make_shared<platform::View>();
};

// A 400 by 300 container and an 800 by 1200 picture (fit ratio 0.5, drawn 400 by 600 at scale 1).
TEST_F(KenBurnsTransitionTest, GeometryFillsTheContainerWidthWithEachRectangleAndKeepsThePictureBottomDown) {
    struct Case {
        const char* what;
        ImageRect start, end;
        double width, height, x0, y0, y1, scale, tx, ty;
    };
    // The drawn width is the container's width divided by the start's width: 400 / 0.5 = 800 in
    // the second case, with x0 = -0.25 * 800 = -200 and y0 = -0.1 * 1200 = -120. In the third, a
    // top of 0.9 would give -540 and leave a gap below the picture, so y stops at 300 - 600 =
    // -300. In the last, the scale is 1 / 0.5 = 2. Doubled about its middle, the 400 by 600
    // picture would begin at -200, -300; the translation of 100, 150, doubled with it, brings the
    // corner back to 0, 0.
    const Case cases[] = {
        {"a start of width 1 draws the picture as wide as the container", {0, 0, 1, 1}, {0, 0, 1, 1},
         400, 600, 0, 0, 0, 1, 0, 0},
        {"equal rectangles: no zoom, no translation", {0.25, 0.1, 0.5, 0.5}, {0.25, 0.1, 0.5, 0.5},
         800, 1200, -200, -120, -120, 1, 0, 0},
        {"a top near the bottom puts the picture's bottom at the container's bottom", {0, 0.9, 1, 1}, {0, 0.9, 1, 1},
         400, 600, 0, -300, -300, 1, 0, 0},
        {"zoom in from the whole picture to its left half", {0, 0, 1, 1}, {0, 0, 0.5, 0.5},
         400, 600, 0, 0, 0, 2, 100, 150},
    };
    for (const Case& c : cases) {
        auto g = KenBurnsTransition::geometry(400, 300, 800, 1200, c.start, c.end);
        // The lines below dereference the geometry, so a case without one has to end the test.
        ASSERT_TRUE(g) << c.what;
        EXPECT_NEAR(g->width, c.width, kRectSlack) << c.what;
        EXPECT_NEAR(g->height, c.height, kRectSlack) << c.what;
        EXPECT_NEAR(g->x0, c.x0, kRectSlack) << c.what;
        EXPECT_NEAR(g->y0, c.y0, kRectSlack) << c.what;
        EXPECT_NEAR(g->y1, c.y1, kRectSlack) << c.what;
        EXPECT_NEAR(g->scale, c.scale, kRectSlack) << c.what;
        EXPECT_NEAR(g->tx, c.tx, kRectSlack) << c.what;
        EXPECT_NEAR(g->ty, c.ty, kRectSlack) << c.what;
    }
}

TEST_F(KenBurnsTransitionTest, NothingToDivideByGivesNoGeometry) {
    // Comparisons of a NaN with zero are false, so a check for zero or less alone would let it
    // through; it needs a case of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ImageRect whole{0, 0, 1, 1};
    struct Case {
        const char* what;
        double cw, ch, iw, ih;
        ImageRect start, end;
    };
    const Case cases[] = {
        {"picture of no width", 400, 300, 0, 100, whole, whole},
        {"container of no width", 0, 300, 800, 600, whole, whole},
        {"start of no width", 400, 300, 800, 600, {0, 0, 0, 1}, whole},
        {"end of no width", 400, 300, 800, 600, whole, {0, 0, 0, 1}},
        {"negative end width", 400, 300, 800, 600, whole, {0, 0, -0.5f, 1}},
        {"not a number", 400, nan, 800, 600, whole, whole},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(KenBurnsTransition::geometry(c.cw, c.ch, c.iw, c.ih, c.start, c.end)) << c.what;
    }
    // The transition then shows and runs nothing.
    auto flat = make(whole, {0, 0, 0, 1});
    // Neither call may put a picture up when the end has no width: there is no placement and no
    // motion to end later.
    flat->setInitialImage();
    flat->startAnimation(false);
    EXPECT_FALSE(flat->placement());
    EXPECT_FALSE(flat->animationInProgress());
    // A transition without picture and motion has to stand a start too, and its resize ratio is 0
    // instead of a division by a missing size.
    auto empty = std::make_shared<KenBurnsTransition>(container, nullptr, nullptr, 3);
    empty->startAnimation(true);
    EXPECT_FALSE(empty->animationInProgress());
    EXPECT_EQ(empty->getResizeRatioFromImage(400, 300), 0);
}

TEST_F(KenBurnsTransitionTest, EasingIsTheDefaultEaseInEaseOutCurve) {
    struct Case {
        double in, out;
    };
    // Input outside 0 to 1 is held at the ends, so a late clock reading cannot carry the motion
    // past its end. The curve is symmetric: the values at 0.25 and 0.75 add up to 1.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25, 0.12916193}, Case{0.5, 0.5}, Case{0.75, 0.87083807},
                   Case{1, 1}, Case{2, 1}}) {
        EXPECT_NEAR(KenBurnsTransition::easeInEaseOut(c.in), c.out, 1e-6) << c.in;
    }
    double last = 0;
    for (int i = 1; i <= 100; ++i) {
        const double value = KenBurnsTransition::easeInEaseOut(i / 100.0);
        // Equal neighbours are allowed, but a smaller value would make the picture step back
        // during the motion.
        EXPECT_GE(value, last);
        last = value;
    }
}

// The start frame shows the start rectangle at the container's top left filling its width, the
// end frame the end rectangle; between them the eased progress.
TEST_F(KenBurnsTransitionTest, TheMotionGlidesFromTheStartRectangleToTheEndRectangle) {
    // At the start the picture is 400 / 0.5 = 800 wide and 1200 high, placed at -200, -120. At the
    // end it is 400 / 0.25 = 1600 wide and 2400 high, placed at -800, -480.
    auto motion = make({0.25, 0.1, 0.5, 0.5}, {0.5, 0.2, 0.25, 0.25}, 10);
    motion->setInitialImage();
    EXPECT_TRUE(motion->displayingInitialImage());
    auto first = motion->placement();
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->picture.x + 0.25 * first->picture.width, 0, kRectSlack) << "start rectangle's left edge";
    EXPECT_NEAR(first->picture.y + 0.1 * first->picture.height, 0, kRectSlack) << "start rectangle's top edge";
    EXPECT_NEAR(0.5 * first->picture.width, 400, kRectSlack) << "start rectangle's width";
    EXPECT_EQ(first->opacity, 0) << "a new picture fades in";

    motion->startAnimation(false);
    EXPECT_FALSE(motion->displayingInitialImage());
    EXPECT_TRUE(motion->animationInProgress());
    // A quarter of the ten seconds has passed, so the progress is the eased value of 0.25, about
    // 0.129, and not 0.25 itself.
    queue.advance(2500ms);
    EXPECT_NEAR(motion->progress(), KenBurnsTransition::easeInEaseOut(0.25), 1e-9);
    EXPECT_EQ(motion->placement()->opacity, 1) << "faded in after a second";
    queue.advance(7500ms);
    EXPECT_FALSE(motion->animationInProgress()) << "the end is due on the main queue";
    // The placement outlives the motion: the picture stays at its end frame after the animation
    // has finished.
    auto last = motion->placement();
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->picture.x + 0.5 * last->picture.width, 0, kRectSlack) << "end rectangle's left edge";
    EXPECT_NEAR(last->picture.y + 0.2 * last->picture.height, 0, kRectSlack) << "end rectangle's top edge";
    EXPECT_NEAR(0.25 * last->picture.width, 400, kRectSlack) << "end rectangle's width";
    EXPECT_EQ(last->containerWidth, 400);
}

TEST_F(KenBurnsTransitionTest, PauseFreezesTheMotionAndOnlyAResumingStartContinuesIt) {
    auto motion = make({0, 0, 1, 1}, {0, 0, 0.5, 0.5}, 4);
    motion->pauseAnimation();
    motion->resumeAnimation();
    EXPECT_FALSE(motion->isPaused()) << "nothing to pause or resume before a start";

    motion->startAnimation(false);
    queue.advance(1000ms);
    motion->resumeAnimation();
    EXPECT_FALSE(motion->isPaused()) << "resuming a running motion does nothing";
    motion->pauseAnimation();
    const double frozen = motion->progress();
    // Ten seconds go well past the four of the motion, so an end still due from the start would
    // show here by finishing the paused motion.
    queue.advance(10000ms);
    EXPECT_TRUE(motion->animationInProgress()) << "a paused motion does not end";
    EXPECT_EQ(motion->progress(), frozen);
    const int putUps = motion->putUps();
    motion->startAnimation(false);
    EXPECT_TRUE(motion->isPaused()) << "a start without resuming changes nothing";
    EXPECT_EQ(motion->putUps(), putUps);
    motion->startAnimation(true);
    EXPECT_FALSE(motion->isPaused());
    EXPECT_EQ(motion->putUps(), putUps) << "resuming keeps the picture";
    // Paused time does not count: one second before the pause and two now make three of four, and
    // the end comes one second later.
    queue.advance(2000ms);
    EXPECT_TRUE(motion->animationInProgress()) << "three of four seconds run";
    queue.advance(1000ms);
    EXPECT_FALSE(motion->animationInProgress());
    EXPECT_FALSE(motion->isPaused());
    EXPECT_EQ(motion->progress(), 1);
}

// Each put-up replaces the image view before it instead of piling views up, and a new start
// begins unpaused and from the start rectangle.
TEST_F(KenBurnsTransitionTest, EachPutUpReplacesTheImageViewAndANewStartBeginsAfresh) {
    auto motion = make({0, 0, 1, 1}, {0.5, 0.5, 0.5, 0.5}, 1);
    motion->setInitialImage();
    // A weak pointer watches the view without keeping it alive, so it expires only when neither
    // the container nor the transition holds the view any more.
    std::weak_ptr<platform::ImageView> firstView = motion->imageView();
    motion->setInitialImage();
    EXPECT_TRUE(firstView.expired()) << "the earlier view is not kept";
    std::weak_ptr<platform::ImageView> secondView = motion->imageView();
    motion->startAnimation(false);
    EXPECT_TRUE(secondView.expired());
    // The start puts the picture up itself, even after setInitialImage(): two initial images and
    // one start make three.
    EXPECT_EQ(motion->putUps(), 3);
    EXPECT_EQ(motion->imageView()->frame, (platform::Rect{0, 0, 400, 600}));
    queue.advance(1000ms);
    ASSERT_FALSE(motion->animationInProgress());
    // The finished motion is neither running nor paused, so a start without resuming is not
    // ignored here as it is during a pause.
    motion->startAnimation(false);
    EXPECT_TRUE(motion->animationInProgress());
    EXPECT_EQ(motion->progress(), 0) << "from the start rectangle again";
    EXPECT_EQ(motion->placement()->picture.x, 0);
}

TEST_F(KenBurnsTransitionTest, AMotionOfNoDurationEndsOnTheNextTurnAtItsEndFrame) {
    auto motion = make({0, 0, 1, 1}, {0, 0, 0.5, 0.5}, 0);
    motion->startAnimation(false);
    // With no duration there is no elapsed share to compute, so the progress is 1 at once.
    EXPECT_EQ(motion->progress(), 1);
    // The end still comes through the main queue, so its pending work has to run, though the clock
    // need not move.
    queue.runPending();
    EXPECT_FALSE(motion->animationInProgress());
    // The end rectangle is half the picture's width, so the picture is drawn 400 / 0.5 = 800 wide.
    EXPECT_DOUBLE_EQ(motion->placement()->picture.width, 800);
}

}  // namespace
