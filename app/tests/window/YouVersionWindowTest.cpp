// Adding a Bible in the built program's window, against the platform stand-in on 127.0.0.1:
// the layout chooser (Ctrl+Shift+L) shows the add button of a publication that offers adding;
// a click opens the language picker, whose search field has the keyboard; typed letters filter
// its rows, Down and Enter pick; the Bible picker the same; the loading screen adds the Bible
// and the chooser offers its collection. Picked there, its chapter reads as the publication's
// own page of the same chapter (the stand-in serves the sample's Jonah 1 in the platform's
// format); a chapter the platform refuses shows its error on the window and loses nothing; the
// collection's menu opens its information page. After a restart the collection is still
// offered and its chapter is shown from the cache: nothing was asked of the platform; a
// refused catalogue then shows its message in an alert. With
// KAV_SCREENSHOT_DIR set, the pickers', the chapter's and the information page's pictures are
// written there (the ones kept beside this test). Skips without a display, xdotool or the
// built program.
#include "AccessibleTree.h"
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../YouVersion/PlatformStandIn.h"
#include "../support/TempDataHome.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using windowtest::pointOf;

using Line = ReaderProgram::Line;
using nlohmann::json;

json yvLanguage(const std::string& id, const std::string& own, const std::string& english, long speakers) {
    return {{"id", id}, {"display_names", {{id, own}, {"en", english}}}, {"speaking_population", speakers}};
}

/// The sample's Jonah 1 rendered into the platform's passage format by the stand-in's script:
/// {"html": ..., "verses": {"1": words, ...}}.
json yvRenderedJonah1() {
    const std::string source = testenv::sourceDir().string();
    const std::string command = "python3 " + source + "/app/tests/YouVersion/render_passage.py " + source +
                                "/samples/web/AaA33-JONeng-web.usfm 1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (!pipe || ::pclose(pipe) != 0) return json();
    return json::parse(out, nullptr, false);
}

/// The refusal the platform answers for Jonah 2.
const std::string kRefusal = "This chapter is not licensed here";

/// Every answer the pickers, the adding of Bible 206 and its chapters ask for: Jonah 1 is the
/// rendered passage, Jonah 2 is refused.
json yvPlatformAnswers(const json& jonah1 = json()) {
    json region = {{"data", {yvLanguage("en", "English", "English", 300), yvLanguage("es", "español", "Spanish", 40),
                             yvLanguage("fr", "français", "French", 2)}}};
    json all = {{"data", {yvLanguage("de", "Deutsch", "German", 0), yvLanguage("en", "English", "English", 0),
                          yvLanguage("fr", "français", "French", 0)}}};
    json bibles = {{"data",
                    {{{"id", 206}, {"abbreviation", "WEBYV"}, {"title", "World English Bible"}},
                     {{"id", 59}, {"abbreviation", "ESV"}, {"title", "English Standard Version"}}}}};
    json jonah = {{"data",
                   {{{"id", "JON"},
                     {"title", "Jonah"},
                     {"chapters", {{{"id", "1"}, {"passage_id", "JON.1"}}, {{"id", "2"}, {"passage_id", "JON.2"}}}}}}}};
    return {
        {"/v1/bibles/206/passages/JON.1",
         {{{"status", 200}, {"json", {{"id", "JON.1"}, {"content", jonah1.is_object() ? jonah1["html"] : json("")}}}}}},
        {"/v1/bibles/206/passages/JON.2", {{{"status", 403}, {"json", {{"message", kRefusal}}}}}},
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
    const std::filesystem::path sample = testenv::sourceDir() / "samples" / "web";
    const std::filesystem::path folder = home / "publication";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().filename() != "Config.xml") std::filesystem::copy(entry.path(), folder / entry.path().filename(), std::filesystem::copy_options::recursive);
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

class YouVersionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The program pointed at the stand-in with made-up credentials (a test option).
    void pointAtStandIn(ReaderProgram& program, const PlatformStandIn& standIn) {
        if (!std::filesystem::exists(home.path / "publication")) publicationOfferingAdding(home.path);
        program.setAssets(home.path / "publication");
        program.environment = {"KAV_YOUVERSION_TEST_BASE=" + standIn.base(), "KAV_YOUVERSION_TEST_ADMIN=admin-key:dev:secret",
                               "KAV_REPORT_VERSES=1"};
    }

    /// The chooser, opened by its key, once it shows its add button.
    static std::optional<Line> openChooser(ReaderProgram& program) {
        if (!program.waitFor("pagelayout", {}, ReaderProgram::StartTimeout)) return std::nullopt;
        if (!program.driver().key("ctrl+shift+l")) return std::nullopt;
        return program.waitFor("layoutchooser", [](const Line& line) { return pointOf(line["add"]).has_value(); });
    }

    /// The picker's next list whose rows are these.
    static std::optional<Line> rowsShown(ReaderProgram& program, const std::string& rows) {
        return program.waitFor("yvpicker", [&](const Line& line) { return line["rows"] == rows; });
    }

    /// The picker showing `rows` with its search field holding the keyboard.
    static std::optional<Line> searchHasKeyboard(ReaderProgram& program, const std::string& rows) {
        return program.waitFor("yvpicker", [&](const Line& line) { return line["rows"] == rows && line["keyboard"] == "search"; });
    }

    /// Keeps Jonah 1 of the sample as the place read, which the first start opens.
    void storePlaceJonah1() {
        const std::filesystem::path support = home.path / "org.kav.reader";
        std::filesystem::create_directories(support);
        platform::KeyFileUserDefaults defaults((support / "user-defaults.ini").string());
        const int jonah = ReaderProgram::bookIndexInFirstCollection("JON");
        ASSERT_GE(jonah, 0);
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{jonah}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{1}));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// The verses of the next page shown in pane 1 of this collection and chapter.
    static std::optional<Line> versesShown(ReaderProgram& program, const std::string& collection, int chapter) {
        return program.waitFor("verses", [&](const Line& line) {
            return line["pane"] == "1" && line["collection"] == collection && line["book"] == "JON" &&
                   line["chapter"] == std::to_string(chapter);
        });
    }

    /// The verse numbers and words of a "verses" line.
    static std::map<std::string, std::string> versesOf(const Line& line) {
        std::map<std::string, std::string> verses;
        for (const auto& [key, value] : line.fields) {
            if (key.size() > 1 && key[0] == 'v') verses[key.substr(1)] = value;
        }
        return verses;
    }

    /// The layout page's next report that lists a block named `name` with `field` measured;
    /// the block's index.
    static std::optional<std::pair<Line, std::string>> layoutBlock(ReaderProgram& program, const std::string& name,
                                                                   const std::string& field) {
        std::string index;
        auto line = program.waitFor("layout-page", [&](const Line& report) {
            for (int i = 0; i < std::atoi(report["items"].c_str()); ++i) {
                const std::string n = std::to_string(i);
                if (report["name-" + n] == name && pointOf(report[field + n])) {
                    index = n;
                    return true;
                }
            }
            return false;
        });
        if (!line) return std::nullopt;
        return std::make_pair(*line, index);
    }

    static bool clickAt(ReaderProgram& program, const std::string& point) {
        const auto at = pointOf(point);
        return at && program.driver().click(at->first, at->second);
    }

    static void picture(ReaderProgram& program, const char* name) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        if (!keep) return;
        EXPECT_TRUE(program.saveSettledPicture(std::filesystem::path(keep) / name)) << name;
    }

    TempDataHome home;
};

TEST_F(YouVersionWindowTest, AReaderAddsABibleThatIsStillThereAfterARestart) {
    const json jonah1 = yvRenderedJonah1();
    ASSERT_TRUE(jonah1.is_object() && jonah1["verses"].size() == 17) << "the stand-in's rendering of Jonah 1";
    const auto rendered = jonah1["verses"].get<std::map<std::string, std::string>>();
    PlatformStandIn standIn;
    standIn.script(yvPlatformAnswers(jonah1));
    storePlaceJonah1();
    std::map<std::string, std::string> read;
    {
        ReaderProgram program(home.path, {"--allow-test-options"});
        pointAtStandIn(program, standIn);
        ASSERT_TRUE(program.start()) << program.log();
        // The publication's own Jonah 1, as its page shows it.
        auto own = versesShown(program, "C01", 1);
        ASSERT_TRUE(own) << program.linesOf("verses") << program.log();
        ASSERT_EQ(versesOf(*own).size(), 17u) << program.linesOf("verses");
        auto chooser = openChooser(program);
        ASSERT_TRUE(chooser) << program.linesOf("layoutchooser") << program.log();
        EXPECT_EQ((*chooser)["collections"].find("WEBYV"), std::string::npos);
        const auto add = pointOf((*chooser)["add"]);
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

        // Picked on the chooser's page and confirmed, its Jonah 1 reads as the publication's.
        auto block = layoutBlock(program, "WEBYV", "at-");
        ASSERT_TRUE(block) << program.linesOf("layout-page") << program.log();
        ASSERT_TRUE(clickAt(program, block->first["at-" + block->second]));
        // The page marks the block once it has told the chooser of the choice.
        auto marked = program.waitFor("layout-page", [&](const Line& line) {
            return line["selected-" + block->second] == "true";
        });
        ASSERT_TRUE(marked) << program.linesOf("layout-page");
        ASSERT_TRUE(clickAt(program, (*offered)["ok"])) << program.linesOf("layoutchooser");
        auto added = versesShown(program, "WEBYV", 1);
        ASSERT_TRUE(added) << program.linesOf("pane") << program.linesOf("verses") << standIn.log().dump()
                           << program.log();
        read = versesOf(*added);
        EXPECT_EQ(read, versesOf(*own)) << "the added Bible's page reads as the publication's own";
        EXPECT_EQ(read, rendered) << "the platform's verse texts, every one";
        // The pointer leaves the confirm button's place, where the bar's layout button shows its tooltip.
        ASSERT_TRUE(program.driver().moveTo(200, 600));
        picture(program, "youversion-chapter.png");

        // A chapter the platform refuses: its message on the window, and nothing lost.
        ASSERT_TRUE(program.driver().key("alt+Right"));
        auto banner = program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "true"; });
        ASSERT_TRUE(banner) << program.linesOf("error-banner") << program.linesOf("pane") << program.log();
        EXPECT_NE((*banner)["text"].find(kRefusal), std::string::npos) << (*banner)["text"];
        // The page says it too, in place of the chapter, and still does once the banner has gone.
        auto refusedPage = program.waitFor("pane", [](const Line& line) {
            return line["pane"] == "1" && line["chapter"] == "2" && line["message"] == kRefusal;
        });
        ASSERT_TRUE(refusedPage) << program.linesOf("pane");
        ASSERT_TRUE(program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "false"; }));
        std::string lastMessage;
        for (const Line& line : program.lines()) {
            if (line.event == "pane" && line["pane"] == "1" && line["chapter"] == "2") lastMessage = line["message"];
        }
        EXPECT_EQ(lastMessage, kRefusal) << program.linesOf("pane");
        // Only a page shown after the key counts as the way back.
        program.dropLinesRead("verses");
        ASSERT_TRUE(program.driver().key("alt+Left"));
        auto back = versesShown(program, "WEBYV", 1);
        ASSERT_TRUE(back) << program.linesOf("verses") << program.log();
        EXPECT_EQ(versesOf(*back), read) << "Jonah 1 is still there";
        std::map<std::string, int> fetched;
        for (const auto& request : standIn.log()) ++fetched[request["path"].get<std::string>()];
        EXPECT_EQ(fetched["/v1/bibles/206/passages/JON.1"], 1) << standIn.log().dump();
        EXPECT_EQ(fetched["/v1/bibles/206/passages/JON.2"], 1) << standIn.log().dump();

        // The collection's menu on the chooser's page opens its information page (the page
        // reports anew once the chooser is shown again).
        program.dropLinesRead("layout-page");
        ASSERT_TRUE(program.driver().key("ctrl+shift+l"));
        auto menu = layoutBlock(program, "WEBYV", "menu-");
        ASSERT_TRUE(menu) << program.linesOf("layout-page");
        ASSERT_TRUE(clickAt(program, menu->first["menu-" + menu->second]));
        auto more = layoutBlock(program, "WEBYV", "link-m-");
        ASSERT_TRUE(more) << program.linesOf("layout-page");
        ASSERT_TRUE(clickAt(program, more->first["link-m-" + more->second]));
        auto info = program.waitFor("screen", [](const Line& line) {
            return line["type"].find("YVCollectionInfoViewController") != std::string::npos;
        });
        ASSERT_TRUE(info) << program.linesOf("screen") << program.log();
        picture(program, "youversion-information-page.png");
        EXPECT_EQ(program.close(), 0) << program.log();
    }

    // The fetched chapter is in the Bible's cache; the refused one left no file.
    std::vector<std::string> cached;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path / "org.kav.reader")) {
        if (entry.path().extension() == ".yvr") cached.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(cached, std::vector<std::string>{"JON-1.yvr"});

    standIn.script(yvPlatformAnswers(jonah1)); // empties the log
    ReaderProgram again(home.path, {"--allow-test-options"});
    pointAtStandIn(again, standIn);
    ASSERT_TRUE(again.start()) << again.log();
    auto fromCache = versesShown(again, "WEBYV", 1);
    ASSERT_TRUE(fromCache) << "the added Bible's chapter is shown again\n" << again.linesOf("verses") << again.log();
    EXPECT_EQ(versesOf(*fromCache), read);
    auto chooser = openChooser(again);
    ASSERT_TRUE(chooser) << again.linesOf("layoutchooser") << again.log();
    EXPECT_NE((*chooser)["collections"].find("WEBYV"), std::string::npos) << "the added Bible is still there";
    EXPECT_EQ(standIn.log().size(), 0u) << "a restart asks nothing: " << standIn.log().dump();

    // A catalogue the platform refuses: its message in an alert on the window.
    json refused = yvPlatformAnswers(jonah1);
    refused["/v1/languages"] = {{{"status", 403}, {"json", {{"message", "The catalogue is closed to this app"}}}}};
    standIn.script(refused);
    ASSERT_TRUE(clickAt(again, (*chooser)["add"]));
    auto alert = again.waitFor("alert");
    ASSERT_TRUE(alert) << again.linesOf("yvpicker") << standIn.log().dump() << again.log();
    EXPECT_EQ((*alert)["message"], "The catalogue is closed to this app");
}

// The language and Bible pickers over AT-SPI: each control a reader acts on carries a human name
// (the search field was read as "GtkSearchEntry").
TEST_F(YouVersionWindowTest, ThePickersControlsHaveHumanNamesOverAtSpi) {
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    const json jonah1 = yvRenderedJonah1();
    PlatformStandIn standIn;
    standIn.script(yvPlatformAnswers(jonah1));
    ReaderProgram program(home.path, {"--allow-test-options"});
    pointAtStandIn(program, standIn);
    const auto own = bus.environment();
    program.environment.insert(program.environment.end(), own.begin(), own.end());
    ASSERT_TRUE(program.start()) << program.log();
    auto chooser = openChooser(program);
    ASSERT_TRUE(chooser) << program.linesOf("layoutchooser") << program.log();
    ASSERT_TRUE(clickAt(program, (*chooser)["add"]));
    ASSERT_TRUE(searchHasKeyboard(program, "English|espa\u00f1ol|fran\u00e7ais")) << program.linesOf("yvpicker");
    auto objects = windowtest::accessibleObjects(bus.address, program.pid(), "English");
    ASSERT_TRUE(objects) << "the AT-SPI reader did not run\n" << program.log();
    ASSERT_NE(objects->front().role, "#") << objects->front().name;
    EXPECT_EQ(windowtest::unnamedControls(*objects), std::vector<std::string>{});
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
