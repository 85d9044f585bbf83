// The reader searches the sample publication in the built program's window, with keys and
// clicks through the display server: Ctrl+F opens the search, "living water" lists its verses
// (John's three verses) and a click on the first result opens that verse. Skips without a display, xdotool or the built program.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;
constexpr std::chrono::milliseconds SearchTimeout{120000};

std::pair<int, int> pointOf(const std::string& text) {
    int x = -1;
    int y = -1;
    std::sscanf(text.c_str(), "%d,%d", &x, &y);
    return {x, y};
}

/// Types the text key by key (letters and spaces).
bool type(ReaderProgram& program, const std::string& text) {
    for (char c : text) {
        if (!program.driver().key(c == ' ' ? std::string("space") : std::string(1, c))) return false;
    }
    return true;
}

class SearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }
    TempDataHome home;
};

TEST_F(SearchWindowTest, LivingWaterIsFoundAndTheFirstResultOpens) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();

    ASSERT_TRUE(program.driver().key("ctrl+f"));
    auto entry = program.waitFor("search-entry");
    ASSERT_TRUE(entry) << "Ctrl+F opened no search\n" << program.log();
    ASSERT_TRUE(type(program, "living water"));
    ASSERT_TRUE(program.driver().key("Return"));
    auto done = program.waitFor("search-finished", {}, SearchTimeout);
    ASSERT_TRUE(done) << program.log();
    std::printf("[ search   ] %s hits in %s verses, books %s\n", (*done)["count"].c_str(), (*done)["entries"].c_str(),
                (*done)["books"].c_str());
    // Whole words (the publication's default): "living waters" of the prophets is no hit, and
    // John's three verses come in their order.
    EXPECT_EQ((*done)["entries"], "3");
    EXPECT_EQ((*done)["books"], "JHN");
    EXPECT_EQ((*done)["first"], "C01|JHN.4.10");

    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const auto png = (keep ? std::filesystem::path(keep) : home.path) / "search-results.png";
    const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
    bool saved = false;
    // The finished state is drawn on the next frame.
    usleep(500000);
    while (!saved && std::chrono::steady_clock::now() < deadline) {
        auto image = program.driver().capture();
        saved = image && image->distinctColours(33) > 32 && image->savePng(png.string());
    }
    EXPECT_TRUE(saved);

    // A click on the first row opens its verse in the reading screen.
    const auto [x, y] = pointOf((*done)["page"]);
    ASSERT_GE(x, 0) << (*done)["page"];
    const std::string first = (*done)["first"];
    ASSERT_TRUE(program.driver().click(x, y));
    const std::string firstBook = first.substr(first.find('|') + 1, 3);
    auto opened = program.waitFor("page", [&firstBook](const Line& line) { return line["book"] == firstBook; },
                                  std::chrono::milliseconds(30000));
    ASSERT_TRUE(opened) << "the first result " << first << " was not opened\n" << program.log();

    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
