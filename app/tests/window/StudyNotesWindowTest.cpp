// Study notes beside the text: a copy of the sample publication whose packaged database holds
// two study-notes collections, both shown for the first book collection. The reading program
// writes each item's block after the verse it ends on (one always open, one collapsible), so
// the verse after an open note sits lower by the note's height; the screen is kept.

#include "ReaderProgram.h"

#include "../support/TempDataHome.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

using Line = ReaderProgram::Line;

/// The verse links of a "verse-links" line ("V-3=x,y ...") as verse number to height.
std::map<int, int> verseHeights(const std::string& links) {
    std::map<int, int> heights;
    std::stringstream in(links);
    for (std::string link; in >> link;) {
        int verse = 0;
        int x = 0;
        int y = 0;
        if (std::sscanf(link.c_str(), "V-%d=%d,%d", &verse, &x, &y) == 3) heights.emplace(verse, y);
    }
    return heights;
}

void replaceOnce(std::string& text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
}

/// The sample with the two collections in its definition and their items in "notes.db".
void makePublication(const std::filesystem::path& copy) {
    const auto sample = testenv::sourceDir() / "samples" / "web";
    std::filesystem::copy(sample, copy, std::filesystem::copy_options::recursive);
    std::ifstream in(copy / "Config.xml");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    replaceOnce(config, "<compression enabled=\"false\"/>",
                "<compression enabled=\"false\"/>\n  <database-filename>notes.db</database-filename>");
    replaceOnce(config, "<books id=\"C01\" lang=\"en\">",
                "<books id=\"C01\" lang=\"en\"><resource-config>"
                "<resource-collection-config id=\"SN\" display=\"true\"/>"
                "<resource-collection-config id=\"ON\" display=\"true\"/></resource-config>");
    replaceOnce(config, "</app-definition>",
                "<resource-collections>"
                "<resource-collection id=\"SN\" lang=\"en\" code=\"TyndaleStudyNotes\"><title>Study Notes</title>"
                "<features type=\"resource\"><feature name=\"block-display\" value=\"always-open\"/>"
                "<feature name=\"title-display\" value=\"custom\"/>"
                "<feature name=\"title-display-custom\" value=\"Note on %reference%\"/></features>"
                "</resource-collection>"
                "<resource-collection id=\"ON\" lang=\"en\" code=\"AquiferOpenStudyNotes\"><title>Open Notes</title>"
                "<features type=\"resource\"><feature name=\"block-display\" value=\"collapsible\"/>"
                "<feature name=\"title-display\" value=\"collection-title\"/></features>"
                "</resource-collection></resource-collections>\n</app-definition>");
    std::ofstream(copy / "Config.xml") << config;

    std::string note;
    for (int line = 1; line <= 5; ++line) note += "\\p Line " + std::to_string(line) + " of the note on the deep.\n";
    const std::string sql =
        "CREATE TABLE resources (resource_id INTEGER NOT NULL, collection_index INTEGER NOT NULL, "
        "resource_name TEXT NOT NULL, book TEXT, chapter INTEGER NOT NULL, reference TEXT, content TEXT NOT NULL);"
        "INSERT INTO resources VALUES (1, 0, 'Deep', 'GEN', 1, 'GEN.1.1-2', '" + note + "'),"
        "(2, 1, 'Light', 'GEN', 1, 'GEN.1.4', '\\p Light is called good.'),"
        "(3, 0, 'Elsewhere', 'GEN', 2, 'GEN.2.1', '\\p Not in this chapter.');";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((copy / "notes.db").string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The status lines of that event read so far, for the failure messages.
std::string linesOf(const ReaderProgram& program, const std::string& event) {
    std::string text;
    for (const auto& line : program.lines()) {
        if (line.event != event) continue;
        text += event + ":";
        for (const auto& [key, value] : line.fields) text += " " + key + "=" + value;
        text += "\n";
    }
    return text;
}

class StudyNotesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    TempDataHome home;
};

TEST_F(StudyNotesWindowTest, EachNoteFollowsTheVerseItEndsOn) {
    const auto copy = home.path / "publication";
    ASSERT_NO_FATAL_FAILURE(makePublication(copy));
    ReaderProgram program(home.path);
    program.setAssets(copy);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN" && line["chapter"] == "1"; }))
        << program.log();
    auto links = program.waitFor("verse-links", [](const Line& line) {
        const auto heights = verseHeights(line["links"]);
        return line["chapter"] == "1" && heights.count(2) && heights.count(3) && heights.count(4);
    });
    ASSERT_TRUE(links) << linesOf(program, "verse-links") << linesOf(program, "page") << program.log();
    const auto heights = verseHeights((*links)["links"]);
    // Five lines of an open note lie between verses 2 and 3; nothing between 3 and 4.
    const int afterNote = heights.at(3) - heights.at(2);
    const int plain = heights.at(4) - heights.at(3);
    EXPECT_GT(afterNote, plain + 100) << (*links)["links"];

    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const auto folder = keep ? std::filesystem::path(keep) : home.path;
    EXPECT_TRUE(program.driver().screenshot((folder / "study-notes.png").string()));
    EXPECT_EQ(program.close(), 0) << program.log();
}

} // namespace
