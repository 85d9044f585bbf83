// The history page in the built program's window, opened from the drawer with input through the
// display server, over a history of earlier runs that visited places more than once, the
// Preface (a book's introduction) among them: each place has one row, at its latest visit, and
// the Preface's row names the book, never the id of an interface text the publication does not
// give. With KAV_SCREENSHOT_DIR set the picture is written there (the one kept beside this test).
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using windowtest::pointOf;

using Line = ReaderProgram::Line;

class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The history an earlier run kept: John 3:16 and the Preface twice each, Romans 8 last.
    void writeEarlierHistory() const {
        const auto folder = home.path / "org.kav.reader" / "History";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "history.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<history>\n"
                                                 "  <history-item date=\"2024-05-01 09:00:00\" ref=\"C01|JHN.3.16\"/>\n"
                                                 "  <history-item date=\"2024-05-01 09:10:00\" ref=\"C01|FRT.0\"/>\n"
                                                 "  <history-item date=\"2024-05-01 09:20:00\" ref=\"C01|JHN.3.16\"/>\n"
                                                 "  <history-item date=\"2024-05-01 09:30:00\" ref=\"C01|FRT.0\"/>\n"
                                                 "  <history-item date=\"2024-05-01 09:40:00\" ref=\"C01|ROM.8\"/>\n"
                                                 "</history>\n";
    }

    TempDataHome home;
};

TEST_F(HistoryWindowTest, EachPlaceHasOneRowNamedInTheReadersWords) {
    writeEarlierHistory();
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << program.log();
    auto row = pointOf(windowtest::drawerRow(*drawer, "historySegue"));
    ASSERT_TRUE(row) << program.linesOf("drawer");
    ASSERT_TRUE(program.driver().click(row->first, row->second));
    auto page = program.waitFor("history-page");
    ASSERT_TRUE(page) << program.log();

    std::map<std::string, int> rows;
    for (int i = 0; i < std::stoi((*page)["items"]); ++i) ++rows[(*page)["place-" + std::to_string(i)]];
    for (const auto& [place, count] : rows) {
        EXPECT_EQ(count, 1) << place << " has a row per visit";
        EXPECT_EQ(place.find('_'), std::string::npos) << place << ": an interface text's id";
    }
    for (const char* place : {"Preface", "John 3:16", "Romans 8"}) EXPECT_EQ(rows.count(place), 1u) << place;
    // Newest first: the Preface's latest visit came after John's.
    EXPECT_EQ((*page)["place-" + std::to_string(std::stoi((*page)["items"]) - 1)], "John 3:16");
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    ASSERT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "history-page.png"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
