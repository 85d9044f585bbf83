// The two-pane layout of the sample publication in the built program's window: pane 1 shows
// the first collection's chapter and pane 2 the second's, one above the other with the divider
// between them, and side by side once the window is made wider than high through the display
// server. With KAV_SCREENSHOT_DIR set the pictures are written there (the ones kept beside
// this test).
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Line = ReaderProgram::Line;
using platform::testsupport::XwdImage;

struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
};

/// "x,y,width,height" of a status line.
ScreenBox screenBoxOf(const std::string& text) {
    ScreenBox box;
    char comma = 0;
    std::istringstream in(text);
    in >> box.x >> comma >> box.y >> comma >> box.width >> comma >> box.height;
    return box;
}

/// The RGB of a CSS "rgba(r,g,b,a)" text.
std::array<int, 3> cssRgb(const std::string& css) {
    std::array<int, 3> rgb{-1, -1, -1};
    std::sscanf(css.c_str(), "rgba(%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

std::array<int, 3> pixelAt(const XwdImage& image, int x, int y) {
    const std::size_t at = (std::size_t(y) * image.width + x) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

/// How many colours the picture has inside the box (text is drawn in many shades), up to 64.
std::size_t coloursInBox(const XwdImage& image, const ScreenBox& box) {
    std::vector<std::array<int, 3>> seen;
    for (int y = box.y; y < box.y + box.height && y < image.height && seen.size() < 64; y += 2) {
        for (int x = box.x; x < box.x + box.width && x < image.width && seen.size() < 64; x += 2) {
            const auto colour = pixelAt(image, x, y);
            if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
        }
    }
    return seen.size();
}

class TwoPaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Ruth 1 in the two-pane layout as the reading position a first run starts from.
    void storeTwoPanesAtRuth() { storeTwoPanesAt("RUT", 1); }

    /// The chapter of the first collection's book in the two-pane layout as the reading position
    /// a first run starts from: written into the reader's defaults before it starts (no start of
    /// its own to make them).
    void storeTwoPanesAt(const char* bookId, int chapter) { ASSERT_TRUE(ReaderProgram::storeTwoPanePlace(bookId, chapter)); }

    /// The next layout of Ruth 1 whose arrangement is the one asked for.
    static std::optional<Line> layoutOfRuth(ReaderProgram& program, bool sideBySide) {
        return program.waitFor("pagelayout", [sideBySide](const Line& line) {
            const ScreenBox pane2 = screenBoxOf(line["pane2"]);
            const ScreenBox divider = screenBoxOf(line["divider"]);
            const bool beside = divider.height > divider.width;
            return line["book"] == "RUT" && line["chapter"] == "1" && pane2.width > 0 && pane2.height > 0 &&
                   beside == sideBySide;
        });
    }

    /// The window's picture once the page's text is drawn in both panes and the window has
    /// settled (two captures in a row are equal: no spinner turns in a pane still loading);
    /// saved as `name`.
    static std::optional<XwdImage> pictureOfBothPanes(ReaderProgram& program, const Line& layout, const char* name) {
        const ScreenBox origin = screenBoxOf(layout["origin"] + ",0,0");
        ScreenBox pane1 = screenBoxOf(layout["pane1"]);
        ScreenBox pane2 = screenBoxOf(layout["pane2"]);
        // The text of each pane, away from its collection button at the top right.
        for (ScreenBox* box : {&pane1, &pane2}) {
            *box = {origin.x + box->x + 8, origin.y + box->y + 48, box->width * 2 / 3, box->height - 56};
        }
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        std::optional<XwdImage> last;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.settleCapture();
            const bool settled = image && last && last->rgb == image->rgb;
            last = image;
            if (settled && coloursInBox(*image, pane1) > 16 && coloursInBox(*image, pane2) > 16) {
                const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
                image->savePng(((keep ? std::filesystem::path(keep) : std::filesystem::path("/tmp")) / name).string());
                return image;
            }
        }
        return std::nullopt;
    }

    /// The divider is drawn in its colour along its whole length.
    static void expectDividerDrawn(const XwdImage& image, const Line& layout) {
        const ScreenBox origin = screenBoxOf(layout["origin"] + ",0,0");
        const ScreenBox divider = screenBoxOf(layout["divider"]);
        ASSERT_GT(divider.width * divider.height, 0);
        const auto colour = cssRgb(layout["divider-colour"]);
        const bool across = divider.width > divider.height;
        for (int step = 1; step < 10; ++step) {
            const int x = origin.x + divider.x + (across ? divider.width * step / 10 : divider.width / 2);
            const int y = origin.y + divider.y + (across ? divider.height / 2 : divider.height * step / 10);
            const auto drawn = pixelAt(image, x, y);
            // The grip sits in the middle in the same colour; anything else there is a fault.
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawn[c], colour[c], 2) << "at " << x << "," << y;
        }
    }

    /// The page's layout once pane 2's height is `height` (within a point).
    static std::optional<Line> layoutWithPane2Height(ReaderProgram& program, int height) {
        return program.waitFor("pagelayout", [height](const Line& line) {
            return line["book"] == "RUT" && std::abs(screenBoxOf(line["pane2"]).height - height) <= 1;
        });
    }

    /// Where the pane came to rest next (its offset and top verse); none when it did not.
    static std::optional<Line> restOf(ReaderProgram& program, const char* pane) {
        return program.waitFor("scrolled", [pane](const Line& line) {
            return line["pane"] == pane && line["chapter"] == "1" && std::stoi("0" + line["offset"]) > 0;
        });
    }

    TempDataHome home;
};

TEST_F(TwoPaneWindowTest, BothPanesShowTheirCollectionsChapterWithTheDividerBetween) {
    storeTwoPanesAtRuth();
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "RUT 1");
    // Under a loaded machine the engine may take a while over the second page.
    auto pane2 = program.waitFor(
        "pane", [](const Line& line) { return line["pane"] == "2" && line["chapter"] == "1"; },
        ReaderProgram::StartTimeout);
    ASSERT_TRUE(pane2) << program.log();
    EXPECT_EQ((*pane2)["collection"], "C02");
    EXPECT_EQ((*pane2)["book"], "RUT");

    // The window is taller than wide: pane 2 below pane 1, half of the room each.
    auto stacked = layoutOfRuth(program, false);
    ASSERT_TRUE(stacked) << program.log();
    const ScreenBox upper = screenBoxOf((*stacked)["pane1"]);
    const ScreenBox lower = screenBoxOf((*stacked)["pane2"]);
    const ScreenBox divider = screenBoxOf((*stacked)["divider"]);
    EXPECT_EQ(upper.y + upper.height, divider.y);
    EXPECT_EQ(divider.y + divider.height, lower.y);
    EXPECT_NEAR(lower.height, (upper.height + divider.height + lower.height) / 2, 1);
    auto picture = pictureOfBothPanes(program, *stacked, "two-pane-layout.png");
    ASSERT_TRUE(picture) << "both panes show text";
    expectDividerDrawn(*picture, *stacked);

    // Wider than high: side by side, pane 2 at the right.
    ASSERT_TRUE(platform::testsupport::runProgram({"xdotool", "windowsize", program.driver().window(), "900", "600"},
                                                  platform::testsupport::DisplayDriver::CommandTimeout));
    auto beside = layoutOfRuth(program, true);
    ASSERT_TRUE(beside) << program.log();
    const ScreenBox left = screenBoxOf((*beside)["pane1"]);
    const ScreenBox right = screenBoxOf((*beside)["pane2"]);
    EXPECT_LT(left.x, right.x);
    EXPECT_NEAR(right.width, (left.width + 2 + right.width) / 2, 1);
    picture = pictureOfBothPanes(program, *beside, "two-pane-layout-side-by-side.png");
    ASSERT_TRUE(picture) << "both panes show text side by side";
    expectDividerDrawn(*picture, *beside);
    EXPECT_EQ(program.close(), 0) << program.log();
}


// John 3 in two panes: pane 2's collection (WEB Selection) has no John, so its pane says so in
// words drawn on the page rather than staying an empty grey page.
TEST_F(TwoPaneWindowTest, APaneWhoseCollectionLacksTheBookSaysSo) {
    storeTwoPanesAt("JHN", 3);
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "JHN 3");
    auto pane2 = program.waitFor(
        "pane", [](const Line& line) { return line["pane"] == "2"; }, ReaderProgram::StartTimeout);
    ASSERT_TRUE(pane2) << program.log();
    EXPECT_EQ((*pane2)["collection"], "C02");
    EXPECT_EQ((*pane2)["book"], "");
    EXPECT_EQ((*pane2)["message"], "John is not in WEB Selection.");

    auto layout = program.waitFor("pagelayout", [](const Line& line) {
        const ScreenBox pane = screenBoxOf(line["pane2"]);
        return line["book"] == "JHN" && pane.width > 0 && pane.height > 0;
    });
    ASSERT_TRUE(layout) << program.log();
    // The message stands centred near the top of the pane, below its collection button.
    const ScreenBox origin = screenBoxOf((*layout)["origin"] + ",0,0");
    const ScreenBox pane = screenBoxOf((*layout)["pane2"]);
    const ScreenBox words{origin.x + pane.x + pane.width / 6, origin.y + pane.y + 32, pane.width * 2 / 3,
                          std::min(96, pane.height - 40)};
    std::size_t colours = 0;
    const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
    while (colours <= 8 && std::chrono::steady_clock::now() < deadline) {
        if (auto image = program.driver().capture()) colours = coloursInBox(*image, words);
    }
    EXPECT_GT(colours, 8u) << "pane 2 shows words, not an empty page";
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Each pane's collection button stands over the top trailing corner of the pane: the pane's web
// view starts below it, so no text is drawn under a button at any window width (the button's
// size follows its own font, so the text size cannot bring text under it either).
TEST_F(TwoPaneWindowTest, NoTextLiesUnderAPanesCollectionButton) {
    storeTwoPanesAt("JHN", 1);
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    std::string lastSize;
    for (const auto& [width, height] : std::vector<std::pair<std::string, std::string>>{
             {"420", "760"}, {"900", "600"}, {"1240", "520"}}) {
        SCOPED_TRACE(width + "x" + height);
        ASSERT_TRUE(platform::testsupport::runProgram({"xdotool", "windowsize", program.driver().window(), width, height},
                                                      platform::testsupport::DisplayDriver::CommandTimeout));
        auto layout = program.waitFor("pagelayout", [&lastSize](const Line& line) {
            return line["book"] == "JHN" && line["size"] != lastSize && !line["button1"].empty() &&
                   !line["button2"].empty() && !line["text2"].empty();
        });
        ASSERT_TRUE(layout) << program.log();
        lastSize = (*layout)["size"];
        for (const char* pane : {"1", "2"}) {
            SCOPED_TRACE(std::string("pane ") + pane);
            const ScreenBox area = screenBoxOf((*layout)[std::string("pane") + pane]);
            const ScreenBox text = screenBoxOf((*layout)[std::string("text") + pane]);
            const ScreenBox button = screenBoxOf((*layout)[std::string("button") + pane]);
            ASSERT_GT(button.width * button.height, 0);
            EXPECT_GE(text.y, button.y + button.height) << "the page starts below the button";
            EXPECT_GT(text.height, area.height / 2) << "and keeps most of the pane";
            EXPECT_EQ(text.y + text.height, area.y + area.height);
            EXPECT_EQ(text.x, area.x);
            EXPECT_EQ(text.width, area.width);
        }
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Linked panes: the wheel scrolls pane 1 and pane 2 follows to the same verse. The divider's
// grip dragged to a quarter of the page's height from its bottom gives pane 2 a quarter, kept
// after a restart; a drag the reader cancels with Escape changes nothing.
TEST_F(TwoPaneWindowTest, LinkedPanesScrollTogetherAndTheDividerKeepsItsDraggedShare) {
    storeTwoPanesAtRuth();
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    for (const char* pane : {"1", "2"}) {
        ASSERT_TRUE(program.waitFor("pane", [pane](const Line& line) { return line["pane"] == pane && line["chapter"] == "1"; },
                                    ReaderProgram::StartTimeout))
            << program.log();
    }
    auto layout = layoutOfRuth(program, false);
    ASSERT_TRUE(layout) << program.log();
    const ScreenBox origin = screenBoxOf((*layout)["origin"] + ",0,0");
    const ScreenBox upper = screenBoxOf((*layout)["pane1"]);
    // On a busy machine the first wheel turn can reach the page before it scrolls: turn again.
    std::optional<Line> leader;
    for (int attempt = 0; attempt < 3 && !leader; ++attempt) {
        ASSERT_TRUE(program.driver().wheel(origin.x + upper.x + upper.width / 2, origin.y + upper.y + upper.height / 2, 4));
        leader = restOf(program, "1");
    }
    ASSERT_TRUE(leader) << program.log();
    auto follower = restOf(program, "2");
    ASSERT_TRUE(follower) << "pane 2 follows pane 1\n" << program.linesOf("scrolled") << program.log();
    std::printf("[ scrolled ] pane 1 to %s (verse %s), pane 2 to %s (verse %s)\n", (*leader)["offset"].c_str(),
                (*leader)["verse"].c_str(), (*follower)["offset"].c_str(), (*follower)["verse"].c_str());
    EXPECT_FALSE((*leader)["verse"].empty());
    EXPECT_EQ((*follower)["verse"], (*leader)["verse"]) << "pane 2 shows the verse pane 1 shows at its top\n"
                                                        << program.linesOf("scrolled");

    // The grip to a quarter of the page's height from its bottom.
    const ScreenBox size = screenBoxOf((*layout)["size"] + ",0,0");
    const ScreenBox grip = screenBoxOf((*layout)["grip"]);
    const ScreenBox lower = screenBoxOf((*layout)["pane2"]);
    const int room = upper.height + screenBoxOf((*layout)["divider"]).height + lower.height;
    const int gripX = origin.x + grip.x + grip.width / 2;
    ASSERT_TRUE(program.driver().drag(gripX, origin.y + grip.y + grip.height / 2, gripX, origin.y + size.y * 3 / 4));
    const int quarter = room / 4;
    auto dragged = layoutWithPane2Height(program, quarter);
    ASSERT_TRUE(dragged) << program.log();

    // A second drag cancelled with Escape before the release: the divider goes back.
    const ScreenBox moved = screenBoxOf((*dragged)["grip"]);
    const int movedY = origin.y + moved.y + moved.height / 2;
    ASSERT_TRUE(platform::testsupport::runProgram(
        {"xdotool", "mousemove", "--window", program.driver().window(), std::to_string(gripX), std::to_string(movedY),
         "mousedown", "1", "mousemove", "--window", program.driver().window(), std::to_string(gripX),
         std::to_string(origin.y + size.y / 4), "sleep", "0.3", "key", "Escape", "mouseup", "1"},
        platform::testsupport::DisplayDriver::CommandTimeout));
    ASSERT_TRUE(layoutWithPane2Height(program, room * 3 / 4)) << "the cancelled drag moved the divider\n" << program.log();
    ASSERT_TRUE(layoutWithPane2Height(program, quarter)) << "and put it back\n" << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();

    ReaderProgram again(home.path);
    ASSERT_TRUE(again.start()) << again.log();
    ASSERT_TRUE(layoutWithPane2Height(again, quarter)) << "the share is kept after a restart\n" << again.log();
    EXPECT_EQ(again.close(), 0) << again.log();
}

}  // namespace
