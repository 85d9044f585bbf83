// Where the parts of a chapter page's scene go, from the page's constraint constants: panes,
// divider and grip one above the other or side by side (pane 1 on the right when the interface
// runs right to left), the border pictures around the page, and no rectangle that is negative
// or overlaps another, whatever lengths come in.
#include "pages/PaneLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace platform {
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}
}  // namespace platform

namespace {

using app::PaneLayout;
using platform::Rect;

/// A 400 by 700 page with borders of 10 (top), 20 (bottom), 4 (left) and 6 (right).
PaneLayout::Scene framedPage() {
    PaneLayout::Scene scene;
    scene.page = {400, 700};
    scene.borderTop = 10;
    scene.borderBottom = 20;
    scene.borderLeft = 4;
    scene.borderRight = 6;
    scene.dividerThickness = 2;
    return scene;
}

TEST(PaneLayoutTest, PanesDividerAndGripInEachArrangement) {
    struct Case {
        const char* name;
        bool sideBySide;
        bool rightToLeft;
        double pane2;
        PaneLayout::Size grip;
        Rect pane1, divider, pane2Frame, gripFrame;
    };
    // Content: x 4..394 (390 wide), y 10..680 (670 high).
    const Case cases[] = {
        {"one above the other", false, false, 300, {40, 20}, {4, 10, 390, 368}, {4, 378, 390, 2}, {4, 380, 390, 300},
         {179, 369, 40, 20}},
        {"one above the other, right to left", false, true, 300, {40, 20}, {4, 10, 390, 368}, {4, 378, 390, 2},
         {4, 380, 390, 300}, {179, 369, 40, 20}},
        {"side by side", true, false, 100, {20, 40}, {4, 10, 288, 670}, {292, 10, 2, 670}, {294, 10, 100, 670},
         {283, 325, 20, 40}},
        {"side by side, right to left", true, true, 100, {20, 40}, {106, 10, 288, 670}, {104, 10, 2, 670},
         {4, 10, 100, 670}, {95, 325, 20, 40}},
    };
    for (const Case& c : cases) {
        auto scene = framedPage();
        scene.sideBySide = c.sideBySide;
        scene.rightToLeft = c.rightToLeft;
        scene.pane2Length = c.pane2;
        scene.grip = c.grip;
        const auto frames = PaneLayout::frames(scene);
        EXPECT_EQ(frames.pane1, c.pane1) << c.name;
        EXPECT_EQ(frames.dividerLine, c.divider) << c.name;
        EXPECT_EQ(frames.pane2, c.pane2Frame) << c.name;
        EXPECT_EQ(frames.dividerGrip, c.gripFrame) << c.name;
    }
}

// The top illustration area heads the content; the panes share what is below it.
TEST(PaneLayoutTest, TheIllustrationAreaHeadsThePanes) {
    auto scene = framedPage();
    scene.imageHeight = 200;
    scene.pane2Length = 100;
    const auto frames = PaneLayout::frames(scene);
    EXPECT_EQ(frames.image, (Rect{4, 10, 390, 200}));
    EXPECT_EQ(frames.pane1, (Rect{4, 210, 390, 368}));
    EXPECT_EQ(frames.pane2, (Rect{4, 580, 390, 100}));
}

// Lengths the layout cannot honour are cut to the room there is: nothing is negative, pane 2
// never covers pane 1 or leaves the page, and a closed pane 2 gives pane 1 everything.
TEST(PaneLayoutTest, LengthsBeyondTheRoomAreCutAndBadOnesAreNone) {
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double pane2;
        double divider;
        double image;
        double pane1Height;
        double pane2Height;
    };
    const Case cases[] = {
        {"closed pane 2", 0, 0, 0, 670, 0},
        {"longer than the room", 5000, 2, 0, 0, 668},
        {"infinite", infinity, 2, 0, 670 - 2, 0},
        {"not a number", nan, nan, nan, 670, 0},
        {"negative", -50, -2, -10, 670, 0},
        {"an illustration taller than the page", 100, 2, 9999, 0, 0},
    };
    for (const Case& c : cases) {
        auto scene = framedPage();
        scene.pane2Length = c.pane2;
        scene.dividerThickness = c.divider;
        scene.imageHeight = c.image;
        const auto frames = PaneLayout::frames(scene);
        EXPECT_DOUBLE_EQ(frames.pane1.height, c.pane1Height) << c.name;
        EXPECT_DOUBLE_EQ(frames.pane2.height, c.pane2Height) << c.name;
        for (const Rect& rect : {frames.pane1, frames.pane2, frames.dividerLine, frames.image}) {
            EXPECT_GE(rect.width, 0) << c.name;
            EXPECT_GE(rect.height, 0) << c.name;
            EXPECT_LE(rect.y + rect.height, 680) << c.name << ": inside the bottom border";
        }
        EXPECT_LE(frames.pane1.y + frames.pane1.height, frames.pane2.y) << c.name << ": no overlap";
    }
}

// A page that has no size yet (before its first allocation) or borders wider than itself
// gives empty rectangles, not negative ones.
TEST(PaneLayoutTest, APageWithoutRoomGivesEmptyRectangles) {
    PaneLayout::Scene empty;
    empty.pane2Length = 100;
    empty.dividerThickness = 2;
    auto frames = PaneLayout::frames(empty);
    EXPECT_EQ(frames.pane1, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(frames.pane2, (Rect{0, 0, 0, 0}));

    auto crowded = framedPage();
    crowded.borderLeft = 300;
    crowded.borderRight = 300;
    crowded.sideBySide = true;
    crowded.pane2Length = 50;
    frames = PaneLayout::frames(crowded);
    EXPECT_EQ(frames.pane1.width, 0);
    EXPECT_EQ(frames.pane2.width, 0);
    EXPECT_GE(frames.borders[PaneLayout::Right].x, 0);
}

TEST(PaneLayoutTest, BorderPiecesFrameThePage) {
    auto scene = framedPage();
    scene.topLeft = {30, 12};
    scene.topRight = {25, 14};
    scene.bottomLeft = {28, 22};
    scene.bottomRight = {26, 24};
    const auto frames = PaneLayout::frames(scene);
    const auto& b = frames.borders;
    EXPECT_EQ(b[PaneLayout::TopLeft], (Rect{0, 0, 30, 12}));
    EXPECT_EQ(b[PaneLayout::Top], (Rect{30, 0, 345, 10}));
    EXPECT_EQ(b[PaneLayout::TopRight], (Rect{375, 0, 25, 14}));
    EXPECT_EQ(b[PaneLayout::Left], (Rect{0, 12, 4, 666}));
    EXPECT_EQ(b[PaneLayout::Right], (Rect{394, 14, 6, 662}));
    EXPECT_EQ(b[PaneLayout::BottomLeft], (Rect{0, 678, 28, 22}));
    EXPECT_EQ(b[PaneLayout::Bottom], (Rect{28, 680, 346, 20}));
    EXPECT_EQ(b[PaneLayout::BottomRight], (Rect{374, 676, 26, 24}));
}

TEST(PaneLayoutTest, CollectionButtonsSitAtTheTopTrailingCornerOfTheirPane) {
    const Rect pane{4, 10, 300, 200};
    EXPECT_EQ(PaneLayout::configButton(pane, {60, 24}, false), (Rect{238, 16, 60, 24}));
    EXPECT_EQ(PaneLayout::configButton(pane, {60, 24}, true), (Rect{10, 16, 60, 24}));
    // A button larger than its pane keeps inside it; a closed pane gives the button no room.
    EXPECT_EQ(PaneLayout::configButton(pane, {900, 900}, false), (Rect{10, 16, 288, 188}));
    EXPECT_EQ(PaneLayout::configButton(Rect{4, 400, 300, 0}, {60, 24}, false).height, 0);
}

// The page of a pane with its collection button starts below the button, so no text is drawn under
// it; without a button it fills the pane, and a button filling the pane leaves the page no room.
TEST(PaneLayoutTest, APanesPageStartsBelowItsCollectionButton) {
    const Rect pane{4, 10, 300, 200};
    struct Case {
        const char* what;
        std::optional<Rect> button;
        Rect page;
    };
    const Case cases[] = {
        {"no button", std::nullopt, pane},
        {"a button", PaneLayout::configButton(pane, {60, 24}, false), Rect{4, 46, 300, 164}},
        {"right to left", PaneLayout::configButton(pane, {60, 24}, true), Rect{4, 46, 300, 164}},
        {"a closed button", Rect{238, 16, 60, 0}, pane},
        {"a button as large as the pane", PaneLayout::configButton(pane, {900, 900}, false), Rect{4, 210, 300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect page = PaneLayout::belowButton(pane, c.button);
        EXPECT_EQ(page, c.page);
        if (c.button && c.button->height > 0 && page.height > 0) {
            EXPECT_GE(page.y, c.button->y + c.button->height) << "clear of the button";
        }
    }
}

}  // namespace
