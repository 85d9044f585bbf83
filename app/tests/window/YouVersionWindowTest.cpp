// Adding a Bible in the built program's window, against the platform stand-in on 127.0.0.1:
// the layout chooser (Ctrl+Shift+L) shows the add button of a publication that offers adding;
// a click opens the language picker, whose search field has the keyboard; typed letters filter
// its rows, Down and Enter pick; the Bible picker the same; the loading screen adds the Bible
// and the chooser offers its collection. After a restart the collection is still offered and
// nothing was asked of the platform. With KAV_SCREENSHOT_DIR set, both pickers' pictures are
// written there (the ones kept beside this test). Skips without a display, xdotool or the
// built program.
#include "ReaderProgram.h"

#include "../YouVersion/PlatformStandIn.h"
#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using Line = ReaderProgram::Line;
using nlohmann::json;

json yvLanguage(const std::string& id, const std::string& own, const std::string& english, long speakers) {
    return {{"id", id}, {"display_names", {{id, own}, {"en", english}}}, {"speaking_population", speakers}};
}

/// Every answer the pickers and the adding of Bible 206 ask for.
json yvPlatformAnswers() {
    json region = {{"data", {yvLanguage("en", "English", "English", 300), yvLanguage("es", "español", "Spanish", 40),
                             yvLanguage("fr", "français", "French", 2)}}};
    json all = {{"data", {yvLanguage("de", "Deutsch", "German", 0), yvLanguage("en", "English", "English", 0),
                          yvLanguage("fr", "français", "French", 0)}}};
    json bibles = {{"data",
                    {{{"id", 206}, {"abbreviation", "WEBYV"}, {"title", "World English Bible"}},
                     {{"id", 59}, {"abbreviation", "ESV"}, {"title", "English Standard Version"}}}}};
    json jonah = {{"data", {{{"id", "JON"}, {"title", "Jonah"}, {"chapters", {{{"id", "1"}, {"passage_id", "JON.1"}}}}}}}};
    return {
        {"/v1/languages", {{{"status", 200}, {"json", region}}, {{"status", 200}, {"json", all}}}},
        {"/v1/bibles", {{{"status", 200}, {"json", bibles}}}},
        {"/v1/bibles/206", {{{"status", 200}, {"json", {{"id", 206}, {"abbreviation", "WEBYV"}}}}}},
        {"/auth/token", {{{"status", 200}, {"json", {{"access_token", "t"}, {"expires_in", 3600}}}}}},
        {"/admin/developers/dev/apps:connect", {{{"status", 204}, {"body", ""}}}},
        {"/v1/bibles/206/books", {{{"status", 200}, {"json", jonah}}}},
    };
}

/// The sample publication with adding Bibles offered: its files linked, its app definition
/// copied with the platform block added.
std::filesystem::path publicationOfferingAdding(const std::filesystem::path& home) {
    const std::filesystem::path sample = std::filesystem::path(std::getenv("KAV_SOURCE_DIR")) / "samples" / "web";
    const std::filesystem::path folder = home / "publication";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().filename() != "Config.xml") std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
    }
    std::ifstream in(sample / "Config.xml");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string block = "  <youversion>\n    <app-key>pub-key</app-key>\n    <features type=\"youversion\">\n"
                              "      <feature name=\"add-bibles-in-app\" value=\"true\"/>\n    </features>\n"
                              "  </youversion>\n";
    config.insert(config.rfind("</app-definition>"), block);
    std::ofstream(folder / "Config.xml") << config;
    return folder;
}

std::optional<std::pair<int, int>> yvPointOf(const std::string& text) {
    int x = 0, y = 0;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> x >> comma >> y)) return std::nullopt;
    return std::make_pair(x, y);
}

class YouVersionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The program pointed at the stand-in with made-up credentials (a test option).
    void pointAtStandIn(ReaderProgram& program, const PlatformStandIn& standIn) {
        if (!std::filesystem::exists(home.path / "publication")) publicationOfferingAdding(home.path);
        program.setAssets(home.path / "publication");
        program.environment = {"KAV_YOUVERSION_TEST_BASE=" + standIn.base(), "KAV_YOUVERSION_TEST_ADMIN=admin-key:dev:secret"};
    }

    /// The chooser, opened by its key, once it shows its add button.
    static std::optional<Line> openChooser(ReaderProgram& program) {
        if (!program.waitFor("pagelayout", {}, ReaderProgram::StartTimeout)) return std::nullopt;
        if (!program.driver().key("ctrl+shift+l")) return std::nullopt;
        return program.waitFor("layoutchooser", [](const Line& line) { return yvPointOf(line["add"]).has_value(); });
    }

    /// The picker's next list whose rows are these.
    static std::optional<Line> rowsShown(ReaderProgram& program, const std::string& rows) {
        return program.waitFor("yvpicker", [&](const Line& line) { return line["rows"] == rows; });
    }

    /// The picker showing `rows` with its search field holding the keyboard.
    static std::optional<Line> searchHasKeyboard(ReaderProgram& program, const std::string& rows) {
        return program.waitFor("yvpicker", [&](const Line& line) { return line["rows"] == rows && line["keyboard"] == "search"; });
    }

    static void picture(ReaderProgram& program, const char* name) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        if (!keep) return;
        EXPECT_TRUE(program.saveSettledPicture(std::filesystem::path(keep) / name)) << name;
    }

    TempDataHome home;
};

TEST_F(YouVersionWindowTest, AReaderAddsABibleThatIsStillThereAfterARestart) {
    PlatformStandIn standIn;
    standIn.script(yvPlatformAnswers());
    {
        ReaderProgram program(home.path, {"--allow-test-options"});
        pointAtStandIn(program, standIn);
        ASSERT_TRUE(program.start()) << program.log();
        auto chooser = openChooser(program);
        ASSERT_TRUE(chooser) << program.linesOf("layoutchooser") << program.log();
        EXPECT_EQ((*chooser)["collections"].find("WEBYV"), std::string::npos);
        const auto add = yvPointOf((*chooser)["add"]);
        ASSERT_TRUE(program.driver().click(add->first, add->second));
        // The keyboard goes to the search field once the picker is shown: letters typed from
        // then on filter at once, Down and Enter pick.
        ASSERT_TRUE(searchHasKeyboard(program, "English|español|français")) << program.linesOf("yvpicker") << program.log();
        picture(program, "youversion-language-picker.png");
        ASSERT_TRUE(program.driver().type("eng"));
        ASSERT_TRUE(rowsShown(program, "English")) << program.linesOf("yvpicker");
        ASSERT_TRUE(program.driver().keys({"Down", "Return"}));
        ASSERT_TRUE(searchHasKeyboard(program, "ESV|WEBYV")) << program.linesOf("yvpicker") << standIn.log().dump();
        picture(program, "youversion-bible-picker.png");
        ASSERT_TRUE(program.driver().type("world"));
        ASSERT_TRUE(rowsShown(program, "WEBYV")) << program.linesOf("yvpicker");
        ASSERT_TRUE(program.driver().keys({"Down", "Return"}));

        auto offered = program.waitFor("layoutchooser", [](const Line& line) {
            return line["collections"].find("WEBYV") != std::string::npos;
        });
        ASSERT_TRUE(offered) << "back on the chooser, the new collection is offered\n"
                             << program.linesOf("layoutchooser") << standIn.log().dump() << program.log();
        std::string asked;
        for (const auto& request : standIn.log()) asked += request["path"].get<std::string>() + " ";
        EXPECT_NE(asked.find("/admin/developers/dev/apps:connect"), std::string::npos) << asked;
        EXPECT_NE(asked.find("/v1/bibles/206/books"), std::string::npos) << asked;
        EXPECT_EQ(program.close(), 0) << program.log();
    }

    standIn.script(yvPlatformAnswers()); // empties the log
    ReaderProgram again(home.path, {"--allow-test-options"});
    pointAtStandIn(again, standIn);
    ASSERT_TRUE(again.start()) << again.log();
    auto chooser = openChooser(again);
    ASSERT_TRUE(chooser) << again.linesOf("layoutchooser") << again.log();
    EXPECT_NE((*chooser)["collections"].find("WEBYV"), std::string::npos) << "the added Bible is still there";
    EXPECT_EQ(standIn.log().size(), 0u) << "a restart asks nothing: " << standIn.log().dump();
}

}  // namespace
