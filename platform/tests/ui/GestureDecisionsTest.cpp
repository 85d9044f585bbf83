// The desktop's stand-ins for the phone's gestures, decided without a window: keys, Ctrl+wheel
// pinches, pointer drags, touchpad swipes and when a page key turns the page.
#include "platform/ui/KeyGestureMap.h"
#include "platform/ui/PageKeyRule.h"
#include "platform/ui/PointerDrag.h"
#include "platform/ui/ScrollSwipe.h"
#include "platform/ui/WheelPageTurn.h"
#include "platform/ui/WheelPinch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace platform {
namespace {

using Key = KeyGestureMap::Key;
using Kind = KeyGestureMap::Kind;

struct KeyCase {
    Key key;
    bool control, alt, shift;
    Kind kind;
    SwipeDirection swipe = SwipeDirection::Left;
    PageKey pageKey = PageKey::Left;
};

TEST(KeyGestureMapTest, EachKeyStandsForOneGesture) {
    const KeyCase cases[] = {
        {Key::Right, false, true, false, Kind::Swipe, SwipeDirection::Left},
        {Key::Left, false, true, false, Kind::Swipe, SwipeDirection::Right},
        {Key::Right, false, false, false, Kind::PageKey, {}, PageKey::Right},
        {Key::Left, false, false, false, Kind::PageKey, {}, PageKey::Left},
        {Key::PageDown, false, false, false, Kind::PageKey, {}, PageKey::PageDown},
        {Key::PageUp, false, false, false, Kind::PageKey, {}, PageKey::PageUp},
        {Key::F9, false, false, false, Kind::EdgePan},
        {Key::F10, false, false, true, Kind::LongPress},
        {Key::Menu, false, false, false, Kind::LongPress},
        {Key::Escape, false, false, false, Kind::Back},
        {Key::Plus, true, false, false, Kind::ZoomIn},
        {Key::Plus, true, false, true, Kind::ZoomIn},  // Ctrl+Shift+= on most layouts
        {Key::Minus, true, false, false, Kind::ZoomOut},
        {Key::Zero, true, false, false, Kind::ZoomReset},
        {Key::Plus, true, true, false, Kind::LineSpacingUp},
        {Key::Plus, true, true, true, Kind::LineSpacingUp},
        {Key::Minus, true, true, false, Kind::LineSpacingDown},
        // Nothing for the rest: they keep their usual meaning.
        {Key::F10, false, false, false, Kind::None},
        {Key::Plus, false, false, false, Kind::None},
        {Key::Right, true, false, false, Kind::None},
        {Key::Right, false, true, true, Kind::None},
        {Key::Zero, true, true, false, Kind::None},
        {Key::PageDown, false, false, true, Kind::None},
        {Key::Other, false, true, false, Kind::None},
    };
    for (const auto& c : cases) {
        const auto gesture = KeyGestureMap::translate(c.key, {c.control, c.alt, c.shift});
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(gesture.kind, c.kind);
        if (c.kind == Kind::Swipe) { EXPECT_EQ(gesture.swipe, c.swipe); }
        if (c.kind == Kind::PageKey) { EXPECT_EQ(gesture.pageKey, c.pageKey); }
    }
}

TEST(WheelPinchTest, NotchesMultiplyTheScaleAndARestEndsThePinch) {
    WheelPinch pinch;
    auto first = pinch.scroll(-1, 1000);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->began);
    EXPECT_DOUBLE_EQ(first->scale, WheelPinch::StepFactor);
    auto second = pinch.scroll(-1, 1100);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->began);
    EXPECT_DOUBLE_EQ(second->scale, WheelPinch::StepFactor * WheelPinch::StepFactor);
    EXPECT_FALSE(pinch.endIfIdle(1100 + WheelPinch::IdleEndMilliseconds - 1)) << "still turning";
    auto end = pinch.endIfIdle(1100 + WheelPinch::IdleEndMilliseconds);
    ASSERT_TRUE(end);
    EXPECT_DOUBLE_EQ(*end, second->scale);
    EXPECT_FALSE(pinch.active());
    EXPECT_FALSE(pinch.endIfIdle(5000)) << "ends once";

    auto next = pinch.scroll(2, 6000);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->began) << "a new pinch starts from scale 1";
    EXPECT_NEAR(next->scale, 1 / (WheelPinch::StepFactor * WheelPinch::StepFactor), 1e-12);
}

TEST(WheelPinchTest, SmoothDeltasCountInPixelsAndBadDeltasAreIgnored) {
    EXPECT_DOUBLE_EQ(WheelPinch::notches(2, false), 2);
    EXPECT_DOUBLE_EQ(WheelPinch::notches(WheelPinch::PixelsPerNotch, true), 1);
    WheelPinch pinch;
    EXPECT_FALSE(pinch.scroll(0, 1));
    EXPECT_FALSE(pinch.scroll(std::numeric_limits<double>::quiet_NaN(), 1));
    EXPECT_FALSE(pinch.scroll(std::numeric_limits<double>::infinity(), 1));
    EXPECT_FALSE(pinch.active());
    // A runaway delta keeps the scale a usable number.
    auto huge = pinch.scroll(-1e9, 2);
    ASSERT_TRUE(huge);
    EXPECT_TRUE(std::isfinite(huge->scale));
    EXPECT_GT(huge->scale, 1);
    for (int i = 0; i < 100; ++i) pinch.scroll(1e9, 3);
    EXPECT_GT(pinch.scale(), 0);
}

TEST(PointerDragTest, AQuickSidewaysFlickIsASwipe) {
    struct Case {
        double dx, dy;
        std::int64_t milliseconds;
        std::optional<SwipeDirection> swipe;
    };
    const Case cases[] = {
        {-120, 10, 150, SwipeDirection::Left},
        {120, -10, 150, SwipeDirection::Right},
        {-PointerDrag::SwipeDistance, 0, 10, SwipeDirection::Left},
        {-PointerDrag::SwipeDistance + 1, 0, 10, std::nullopt},              // too short
        {-120, 70, 150, std::nullopt},                                       // too steep
        {-120, 10, PointerDrag::SwipeMilliseconds + 1, std::nullopt},        // a slow drag selects text
    };
    for (const auto& c : cases) {
        PointerDrag drag(400, false);
        drag.begin({200, 300}, 1000);
        EXPECT_FALSE(drag.update(c.dx, c.dy)) << "not from the edge";
        EXPECT_EQ(drag.end(c.dx, c.dy, 1000 + c.milliseconds), c.swipe) << c.dx << "," << c.dy;
    }
}

TEST(PointerDragTest, ADragFromTheLeadingEdgeIsOneEdgePanAndNoSwipe) {
    PointerDrag drag(400, false);
    drag.begin({PointerDrag::EdgeZone, 300}, 0);
    EXPECT_FALSE(drag.update(PointerDrag::EdgePanDistance - 1, 0));
    EXPECT_FALSE(drag.update(-PointerDrag::EdgePanDistance, 0)) << "outward";
    EXPECT_TRUE(drag.update(PointerDrag::EdgePanDistance, 5));
    EXPECT_FALSE(drag.update(PointerDrag::EdgePanDistance + 50, 5)) << "once per drag";
    EXPECT_FALSE(drag.end(150, 5, 100));

    // Right to left: the leading edge is the right one.
    PointerDrag mirrored(400, true);
    mirrored.begin({10, 300}, 0);
    EXPECT_FALSE(mirrored.update(60, 0));
    mirrored.end(60, 0, 1000);
    mirrored.begin({400 - PointerDrag::EdgeZone, 300}, 0);
    EXPECT_TRUE(mirrored.update(-PointerDrag::EdgePanDistance, 0));

    PointerDrag steep(400, false);
    steep.begin({0, 300}, 0);
    EXPECT_FALSE(steep.update(60, 80)) << "mostly downwards is no edge pan";
}

TEST(PointerDragTest, APressThatMovedIsNoTap) {
    EXPECT_TRUE(PointerDrag::staysATap(0, 0));
    EXPECT_TRUE(PointerDrag::staysATap(6, -8));
    EXPECT_FALSE(PointerDrag::staysATap(PointerDrag::TapSlop, 1));
    EXPECT_FALSE(PointerDrag::staysATap(-220, 10));
}

TEST(ScrollSwipeTest, ATouchpadScrollSidewaysSwipesOncePerGesture) {
    ScrollSwipe swipe;
    EXPECT_FALSE(swipe.scroll(500, 0)) << "a wheel has no gesture and never swipes";
    swipe.begin();
    EXPECT_FALSE(swipe.scroll(60, 5));
    EXPECT_EQ(swipe.scroll(60, 5), SwipeDirection::Left) << "towards the right brings in the right page";
    EXPECT_FALSE(swipe.scroll(300, 0)) << "once per gesture";
    swipe.end();
    swipe.begin();
    EXPECT_EQ(swipe.scroll(-ScrollSwipe::SwipeDistance, 0), SwipeDirection::Right);
    swipe.end();
    swipe.begin();
    EXPECT_FALSE(swipe.scroll(130, 100)) << "a diagonal scroll scrolls";
    EXPECT_FALSE(swipe.scroll(std::numeric_limits<double>::quiet_NaN(), 0));
}

// Notches the page passed on at its edge, with their times: the turns they make. One notch
// turned a chapter, and every notch of a run another.
TEST(WheelPageTurnTest, ADeliberatePullPastTheEdgeTurnsOnePagePerGesture) {
    constexpr std::int64_t pause = WheelPageTurn::GesturePauseMilliseconds;
    struct Notch {
        double notches;
        std::int64_t at;
    };
    struct Case {
        const char* name;
        std::vector<Notch> notches;
        std::vector<std::optional<bool>> turns;
    };
    const auto none = std::optional<bool>();
    const auto next = std::optional<bool>(true);
    const auto previous = std::optional<bool>(false);
    const std::vector<Case> cases{
        {"one notch up", {{-1, 0}}, {none}},
        {"one notch down", {{1, 0}}, {none}},
        {"two notches up in a row", {{-1, 0}, {-1, 40}}, {none, previous}},
        {"three notches up: one turn", {{-1, 0}, {-1, 40}, {-1, 80}}, {none, previous, none}},
        {"a long spin down: one turn", {{1, 0}, {1, 40}, {1, 80}, {1, 120}, {1, 160}, {1, 200}}, {none, next, none, none, none, none}},
        {"a spin that never pauses turns once however long",
         {{1, 0}, {1, pause - 1}, {1, 2 * pause - 2}, {1, 3 * pause - 3}},
         {none, next, none, none}},
        {"single notches with pauses between", {{-1, 0}, {-1, pause}, {-1, 2 * pause}}, {none, none, none}},
        {"a pause, then a new pull turns again",
         {{-1, 0}, {-1, 40}, {-1, 40 + pause}, {-1, 80 + pause}},
         {none, previous, none, previous}},
        {"back and forth", {{-1, 0}, {1, 40}, {-1, 80}, {1, 120}}, {none, none, none, none}},
        {"a notch the other way after a turn starts a new gesture", {{1, 0}, {1, 40}, {-1, 80}, {-1, 120}}, {none, next, none, previous}},
        {"a wheel's double step at once", {{-2, 0}}, {previous}},
        {"nothing and no number", {{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 10}, {-1, 20}}, {none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelPageTurn wheel;
        ASSERT_EQ(c.notches.size(), c.turns.size());
        for (std::size_t i = 0; i < c.notches.size(); ++i) {
            EXPECT_EQ(wheel.pull(c.notches[i].notches, c.notches[i].at), c.turns[i]) << "notch " << i;
        }
    }
}

TEST(PageKeyRuleTest, APageKeyTurnsOnlyAtTheEndItPointsTo) {
    const ScrollEdges middle{false, false, true, true};
    const ScrollEdges top{true, false, true, true};
    const ScrollEdges bottom{false, true, true, true};
    const ScrollEdges wideMiddle{false, false, false, false};
    struct Case {
        PageKey key;
        ScrollEdges edges;
        bool rightToLeft;
        std::optional<SwipeDirection> turn;
    };
    const Case cases[] = {
        {PageKey::PageDown, middle, false, std::nullopt},
        {PageKey::PageDown, bottom, false, SwipeDirection::Left},
        {PageKey::PageDown, bottom, true, SwipeDirection::Right},
        {PageKey::PageUp, middle, false, std::nullopt},
        {PageKey::PageUp, top, false, SwipeDirection::Right},
        {PageKey::PageUp, top, true, SwipeDirection::Left},
        {PageKey::PageUp, bottom, false, std::nullopt},
        // A page that does not scroll sideways is at both its side ends.
        {PageKey::Right, middle, false, SwipeDirection::Left},
        {PageKey::Right, middle, true, SwipeDirection::Left},
        {PageKey::Left, middle, false, SwipeDirection::Right},
        {PageKey::Right, wideMiddle, false, std::nullopt},
        {PageKey::Left, wideMiddle, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageKeyRule::turn(c.key, c.edges, c.rightToLeft), c.turn)
            << pageKeyName(c.key) << " rtl=" << c.rightToLeft;
    }
}

}  // namespace
}  // namespace platform
