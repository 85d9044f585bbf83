// Tapped links of a chapter page in the built program, clicked through the display server: a
// footnote caller, a glossary word and a cross reference each open the popup of their note
// beside the click, and a click elsewhere closes it. The page reports where its links are
// ("links" lines), the page and the window what they open ("popup", "popover", "screen").
#include "ReaderProgram.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "platform/ui/PopoverPresentation.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using Line = ReaderProgram::Line;

/// Wide enough that the window counts as regular: popups are popovers, not full screens.
constexpr int WindowWidth = 900;
constexpr int WindowHeight = 800;
/// Narrower than the desktop's regular width (platform::CompactBelow): popups cover the window,
/// which holds them itself and outlives each of them.
constexpr int NarrowWidth = 400;
constexpr int NarrowHeight = 700;

/// The place of a book in the sample's first collection, as the stored reading position has it.
int sampleBookIndex(const std::string& bookId) {
    const std::filesystem::path config =
        testenv::sourceDir() / "samples" / "web" / "Config.xml";
    std::ifstream in(config);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = text.find("<books id=\"C01\"");
    const std::string books = text.substr(start, text.find("</books>", start) - start);
    const std::regex book(R"re(<book id="([^"]+)")re");
    int index = 0;
    for (auto it = std::sregex_iterator(books.begin(), books.end(), book); it != std::sregex_iterator(); ++it, ++index) {
        if ((*it)[1] == bookId) return index;
    }
    return -1;
}

struct Spot {
    int x = 0;
    int y = 0;
};

class LinkPopupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Revelation 22 as the reading position: its first verse has a footnote, its last a
    /// glossary word (the sample's only one), and Revelation 19 has a cross reference.
    void storeRevelation22() {
        const int book = sampleBookIndex("REV");
        ASSERT_GE(book, 0);
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{book}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{22}));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// The newest spot of the kind the page of the chapter reported at the window's width, once
    /// its reports have come to rest; none when it shows no such link.
    static std::optional<Spot> restingSpot(ReaderProgram& program, const std::string& kind, const std::string& chapter,
                                           int windowWidth = WindowWidth) {
        std::optional<Line> last;
        const auto ofChapter = [&chapter, windowWidth](const Line& line) {
            return line["chapter"] == chapter && std::stoi("0" + line["width"]) > windowWidth / 2;
        };
        while (auto line = program.waitFor("links", ofChapter, std::chrono::milliseconds(last ? 800 : 3000))) last = line;
        if (!last || (*last)[kind].empty()) return std::nullopt;
        const std::string value = (*last)[kind];
        return Spot{std::stoi(value), std::stoi(value.substr(value.find(',') + 1))};
    }

    /// The spot of the kind in the last report of the page's links read so far.
    static std::optional<Spot> lastReportedSpot(const ReaderProgram& program, const std::string& kind) {
        std::string value;
        for (const Line& line : program.lines()) {
            if (line.event == "links") value = line[kind];
        }
        if (value.empty()) return std::nullopt;
        return Spot{std::stoi(value), std::stoi(value.substr(value.find(',') + 1))};
    }

    /// 1 Esdras 1 as the reading position: the cross reference of its first verse names 2 Kings
    /// 23:21 and 2 Chronicles 35:1.
    void storeFirstEsdras1() {
        const int book = sampleBookIndex("1ES");
        ASSERT_GE(book, 0);
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{book}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{1}));
        ASSERT_TRUE(defaults.synchronize());
    }

    static ReaderProgram::Matches shownAs(const char* type) {
        return [type](const Line& line) { return line["type"] == type; };
    }

    /// Clicks the page's cross reference: its popup is shown and reports the spot of its first
    /// reference ("r").
    static std::optional<Line> openCrossReference(ReaderProgram& program, const Spot& crossReference) {
        // Lines of popups shown before (told again as their pages were resized) are not this one's.
        program.dropLinesRead("popup-links");
        if (!program.driver().click(crossReference.x, crossReference.y)) return std::nullopt;
        if (!program.waitFor("screen", shownAs("app::AnnotationViewController"))) return std::nullopt;
        return program.waitFor("popup-links", [](const Line& line) { return line["nested"] == "false" && !line["r"].empty(); });
    }

    /// Clicks the first reference of the cross reference's popup: a nested popup is pushed over it.
    static std::optional<Line> openNestedReference(ReaderProgram& program, const Line& first) {
        const std::string spot = first["r"];
        program.dropLinesRead("popup-links");
        if (!program.driver().click(std::stoi(spot), std::stoi(spot.substr(spot.find(',') + 1)))) return std::nullopt;
        if (!program.waitFor("screen", shownAs("app::AnnotationViewController2"))) return std::nullopt;
        return program.waitFor("popup-links", [](const Line& line) { return line["nested"] == "true"; });
    }

    /// Alt+Left in a nested popup: the popup under it is shown again. Its links' line, written
    /// once it has been laid out again without the nested popup's bar and stands still (a click
    /// taken before that layout missed the link); none when it did not come.
    static std::optional<Line> goBackToFirstPopup(ReaderProgram& program) {
        program.dropLinesRead("popup-links");
        if (!program.driver().key("alt+Left")) return std::nullopt;
        if (!program.waitFor("screen", shownAs("app::AnnotationViewController"))) return std::nullopt;
        return program.waitFor("popup-links", [](const Line& line) { return line["nested"] == "false" && !line["r"].empty(); });
    }

    /// Scrolls the page down with the wheel until a link of the kind is in view.
    static std::optional<Spot> scrollToSpot(ReaderProgram& program, const std::string& kind, const std::string& chapter,
                                            int windowWidth = WindowWidth, int windowHeight = WindowHeight) {
        for (int turn = 0; turn < 12; ++turn) {
            if (auto spot = restingSpot(program, kind, chapter, windowWidth)) return spot;
            if (!program.driver().wheel(windowWidth / 2, windowHeight / 2, 3)) return std::nullopt;
        }
        return std::nullopt;
    }

    /// Clicks the spot: the popup of the type opens with the text, pointing at the click, no
    /// higher than `maxHeight` once fitted to its text; a click elsewhere closes it. With a
    /// picture name, the open popup is saved as that picture.
    void openAndClose(ReaderProgram& program, const Spot& spot, const std::string& type, const std::string& text,
                      int maxHeight, const std::string& picture = {}) {
        auto before = picture.empty() ? std::nullopt : program.driver().capture();
        ASSERT_TRUE(program.driver().click(spot.x, spot.y));
        auto popup = program.waitFor("popup");
        ASSERT_TRUE(popup) << type << "\n" << program.log();
        EXPECT_EQ((*popup)["type"], type);
        EXPECT_NE((*popup)["text"].find(text), std::string::npos) << (*popup)["text"];
        auto popover = program.waitFor("popover");
        ASSERT_TRUE(popover) << program.log();
        EXPECT_NEAR(std::stoi((*popover)["x"]), spot.x, 3) << "the popover points at the click";
        EXPECT_NEAR(std::stoi((*popover)["y"]), spot.y, 3);
        // The upper half of the page opens the popup below the spot, the lower half above it (the
        // page lies below the window's bar: spots near the middle may go either way).
        if (std::abs(spot.y * 2 - WindowHeight) > 80) {
            EXPECT_EQ((*popover)["side"], spot.y * 2 > WindowHeight ? "above" : "below");
        }
        auto shown = program.waitFor("screen", [](const Line& line) { return line["type"] == "app::AnnotationViewController"; });
        ASSERT_TRUE(shown) << program.log();
        // Once its page has loaded the popover is as high as its text, within the tallest popup.
        auto fitted = program.waitFor("popover-size");
        ASSERT_TRUE(fitted) << program.log();
        EXPECT_LE(std::stoi((*fitted)["height"]), maxHeight) << type;
        if (!picture.empty()) {
            ASSERT_TRUE(before);
            const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
            ASSERT_TRUE(program.savePopupPicture(*before, (keep ? std::filesystem::path(keep) : home.path) / picture));
        }
        const Spot elsewhere = spot.y * 2 > WindowHeight ? Spot{WindowWidth - 12, 12} : Spot{WindowWidth - 12, WindowHeight - 12};
        ASSERT_TRUE(program.driver().click(elsewhere.x, elsewhere.y));
        auto back = program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; });
        ASSERT_TRUE(back) << "a click elsewhere closes the popup\n" << program.log();
    }

    TempDataHome home;
};

TEST_F(LinkPopupWindowTest, FootnoteGlossaryWordAndCrossReferenceOpenTheirPopupBesideTheClick) {
    storeRevelation22();
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], "REV 22");
    // The reading screen's own line, so that a later wait for it sees it shown again.
    ASSERT_TRUE(program.waitFor("screen", shownAs("app::RizezivorPageViewController"))) << program.log();
    ASSERT_TRUE(program.driver().resize(WindowWidth, WindowHeight));

    auto footnote = restingSpot(program, "footnote", "22");
    ASSERT_TRUE(footnote) << program.log();
    openAndClose(program, *footnote, "footnote", "pure", 100, "footnote-popup.png");
    if (HasFatalFailure()) return;

    auto glossary = scrollToSpot(program, "glossary", "22");
    ASSERT_TRUE(glossary) << "the glossary word of verse 21\n" << program.log();
    openAndClose(program, *glossary, "glossary", "so be it", app::Constants::AnnotationHeight);
    if (HasFatalFailure()) return;

    for (const char* chapter : {"21", "20", "19"}) {
        ASSERT_TRUE(program.driver().key("alt+Left"));
        auto turned = program.waitFor("page", [chapter](const Line& line) { return line["chapter"] == chapter; });
        ASSERT_TRUE(turned) << "towards Revelation " << chapter << "\n" << program.log();
    }
    auto crossReference = scrollToSpot(program, "crossref", "19");
    ASSERT_TRUE(crossReference) << "the cross reference of verse 15\n" << program.log();
    openAndClose(program, *crossReference, "crossRef", "Psalm 2:9", app::Constants::AnnotationHeight);
    if (HasFatalFailure()) return;
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The cross reference of 1 Esdras 1:1 names 2 Kings 23:21 and 2 Chronicles 35:1: a click on
// the first pushes a popup with its verses over it (not an empty page), Alt+Left goes back to
// the cross reference, and Escape closes every popup at once, in a popover and then in a narrow
// window. Each popup reports the spots of its links ("popup-links").
TEST_F(LinkPopupWindowTest, AReferenceInACrossReferencePopupOpensItsVersesInANestedPopupInBothWidths) {
    storeFirstEsdras1();
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], "1ES 1");
    // The reading screen's own line, so that a later wait for it sees it shown again.
    ASSERT_TRUE(program.waitFor("screen", shownAs("app::RizezivorPageViewController"))) << program.log();
    ASSERT_TRUE(program.driver().resize(WindowWidth, WindowHeight));
    auto crossReference = scrollToSpot(program, "crossref", "1");
    ASSERT_TRUE(crossReference) << program.log();
    auto first = openCrossReference(program, *crossReference);
    ASSERT_TRUE(first) << program.linesOf("popup-links") << program.log();
    EXPECT_EQ((*first)["type"], "crossRef");
    auto before = program.driver().captureWithPopups();
    auto nested = openNestedReference(program, *first);
    ASSERT_TRUE(nested) << program.linesOf("popup-links") << program.log();
    EXPECT_EQ((*nested)["type"], "reference");
    // Psalm 2:9's verse, not an empty page.
    EXPECT_GT(std::stoi("0" + (*nested)["text-length"]), 40) << "the nested popup is empty\n" << program.linesOf("popup-links");
    ASSERT_TRUE(before);
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    ASSERT_TRUE(program.savePopupPicture(*before, (keep ? std::filesystem::path(keep) : home.path) / "nested-reference-popup.png"));

    auto back = goBackToFirstPopup(program);
    ASSERT_TRUE(back) << "Alt+Left goes back to the cross reference\n" << program.linesOf("screen")
                      << program.linesOf("popup-links") << program.log();
    // The cross reference's page is where it was: its link opens the verses again.
    EXPECT_EQ((*back)["r"], (*first)["r"]);
    ASSERT_TRUE(openNestedReference(program, *back)) << program.linesOf("popup-links") << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", shownAs("app::RizezivorPageViewController")))
        << "Escape closes every popup\n" << program.log();

    // In a narrow window the popups cover the window, which holds them itself and outlives each
    // of them. A popup opened and closed with Escape, then a second one (a footnote's, then a
    // cross reference's): Alt+Left in the popup nested over the second goes back to it, and
    // Escape there closes both, as in a popover.
    SCOPED_TRACE("in a narrow window");
    static_assert(NarrowWidth < platform::CompactBelow);
    // What the page and its popups told at the regular width is not the narrow window's.
    for (const char* event : {"links", "popup-links", "popover", "screen"}) program.dropLinesRead(event);
    ASSERT_TRUE(program.driver().resize(NarrowWidth, NarrowHeight));
    auto narrowCrossReference = scrollToSpot(program, "crossref", "1", NarrowWidth, NarrowHeight);
    ASSERT_TRUE(narrowCrossReference) << program.log();

    // The footnote first: far from the cross reference, so that the next click is no double click.
    auto footnote = lastReportedSpot(program, "footnote");
    ASSERT_TRUE(footnote) << program.linesOf("links");
    ASSERT_TRUE(program.driver().click(footnote->x, footnote->y));
    ASSERT_TRUE(program.waitFor("screen", shownAs("app::AnnotationViewController"))) << program.log();
    ASSERT_TRUE(program.waitFor("popup-links", [](const Line& line) { return line["type"] == "footnote"; }))
        << program.linesOf("popup-links") << program.log();
    EXPECT_FALSE(program.waitFor("popover", {}, std::chrono::milliseconds(0))) << "a popover in a narrow window";
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", shownAs("app::RizezivorPageViewController")))
        << "Escape closes the first popup\n" << program.log();

    auto second = openCrossReference(program, *narrowCrossReference);
    ASSERT_TRUE(second) << program.linesOf("popup-links") << program.linesOf("screen") << program.linesOf("gesture")
                        << program.log();
    ASSERT_TRUE(openNestedReference(program, *second)) << program.linesOf("popup-links") << program.log();
    auto backToSecond = goBackToFirstPopup(program);
    ASSERT_TRUE(backToSecond) << "Alt+Left goes back to the second popup\n" << program.linesOf("screen")
                      << program.linesOf("popup-links") << program.log();
    // Back in the second popup, whose reference opens its verses again; Escape closes both.
    EXPECT_EQ((*backToSecond)["r"], (*second)["r"]);
    ASSERT_TRUE(openNestedReference(program, *backToSecond)) << program.linesOf("popup-links") << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", shownAs("app::RizezivorPageViewController")))
        << "Escape closes every popup\n" << program.linesOf("screen") << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
