// One program per publication and data folder, each publication with data of its own: a second
// start of the publication hands over to the program that runs and shows its window; a second
// publication (the sample's definition with its own name and package) keeps its place apart from
// the sample's, and the sample's place, kept as its book's index before, is still read.

#include "ReaderProgram.h"

#include "ApplicationCommon/PublicationFolder.h"
#include "context/Constants.h"
#include "startup/AppLinkIntake.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

namespace {

using Line = ReaderProgram::Line;
using platform::testsupport::runProgram;

class PublicationInstanceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static std::string focusedWindow() {
        auto focused = runProgram({"xdotool", "getwindowfocus"}, platform::testsupport::DisplayDriver::CommandTimeout);
        return focused ? std::to_string(std::stoul(*focused)) : "";
    }

    /// Whether the window gets the keyboard, waiting for it at most a step's time.
    static bool getsTheKeyboard(const std::string& window) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (focusedWindow() == window) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    /// Starts both programs over one data folder, each kept apart from the other (no hand-over),
    /// until each shows its first page.
    static void startApart(ReaderProgram& first, ReaderProgram& second) {
        for (ReaderProgram* program : {&first, &second}) {
            program->environment.push_back(std::string(app::AppLinkIntake::SeparateVariable) + "=1");
            ASSERT_TRUE(program->start()) << program->log();
            ASSERT_TRUE(program->waitForSinceStart("page", {}, ReaderProgram::StartTimeout)) << program->log();
        }
    }

    /// Selects the page's first verse and presses the note action; the editor's "note-editor"
    /// line once the editor is shown with its bar.
    static std::optional<Line> openEditor(ReaderProgram& program) {
        program.dropLinesRead("action-bar");
        if (!program.driver().click(300, 231)) return std::nullopt;
        auto bar = program.waitFor("action-bar");
        auto note = bar ? windowtest::actionBarButton(*bar, "ActionNote") : std::nullopt;
        if (!note || !program.driver().click(note->first, note->second)) return std::nullopt;
        if (!program.waitFor("screen", [](const Line& line) { return line["type"] == "app::EditNoteViewController"; })) {
            return std::nullopt;
        }
        auto editor = program.waitFor("note-editor");
        const auto ownBar = [](const Line& line) { return line["screen"] == "app::EditNoteViewController"; };
        if (!editor || !program.waitFor("bar-items", ownBar)) return std::nullopt;
        return editor;
    }

    /// The page first shown after the start, as "BOOK CHAPTER".
    static std::string firstPage(ReaderProgram& program) {
        auto page = program.waitForSinceStart("page", {}, ReaderProgram::StartTimeout);
        return page ? (*page)["book"] + " " + (*page)["chapter"] : "none\n" + program.log();
    }

    /// Starts a program of the publication in `assets` (the sample's when empty) over the test's
    /// data, with the launch arguments.
    bool startPublication(ReaderProgram& program, const std::filesystem::path& assets) {
        // The bundle folder is the data folder's: each start links its own publication there.
        std::error_code error;
        std::filesystem::remove_all(program.bundleFolder(), error);
        if (!assets.empty()) program.setAssets(assets);
        return program.start();
    }

    TempDataHome home;
};

// The first's window in the background (the keyboard given to the screen's root), the second start of the same publication
// ends at once with status 0 and the first's window is presented, with the keyboard. The second ran a program of its
// own over the same data, whose settings, draft and reminders then undid the first's.
TEST_F(PublicationInstanceWindowTest, ASecondStartHandsOverToTheProgramThatRunsAndShowsItsWindow) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    // In decimal, as xdotool names the window with the keyboard.
    const std::string window = std::to_string(std::stoul(program.driver().window(), nullptr, 0));
    // The keyboard goes to the screen's root window, as when the reader works in another program.
    auto root = runProgram({"xwininfo", "-root"}, platform::testsupport::DisplayDriver::CommandTimeout);
    ASSERT_TRUE(root);
    std::smatch id;
    ASSERT_TRUE(std::regex_search(*root, id, std::regex("Window id: (0x[0-9a-f]+)")));
    const std::string rootWindow = std::to_string(std::stoul(id[1], nullptr, 16));
    ASSERT_TRUE(runProgram({"xdotool", "windowfocus", "--sync", rootWindow}, platform::testsupport::DisplayDriver::CommandTimeout));
    ASSERT_NE(focusedWindow(), window);
    std::string failure;
    // Started as a launcher starts it, with the token that lets the desktop give the keyboard.
    const auto second = runProgram({"env", "DESKTOP_STARTUP_ID=kav-test_TIME0", ReaderProgram::programPath().string(),
                                    "--bundle", program.bundleFolder().string()},
                                   ReaderProgram::StepTimeout, {}, &failure);
    ASSERT_TRUE(second) << "the second start ends at once, with status 0: " << failure;
    EXPECT_TRUE(getsTheKeyboard(window)) << "the program that runs shows its window, given the keyboard\n"
                                         << focusedWindow() << " not " << window << " " << program.log();
    EXPECT_NE(program.log().find("a later start handed over with its launch's token"), std::string::npos) << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A note typed and not saved in the program that runs outlives a second start of the publication
// and then a kill: the next start gives it back. The second ran a program of its own, whose start
// removed the one draft file the first had kept.
TEST_F(PublicationInstanceWindowTest, ANoteTypedInTheProgramThatRunsOutlivesASecondStartAndAKill) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    ASSERT_TRUE(openEditor(program)) << program.log();
    ASSERT_TRUE(program.driver().keys({"K", "e", "p", "t"}));
    ASSERT_TRUE(program.waitFor("note-draft", [](const Line& line) { return line["text"] == "Kept"; })) << program.log();
    std::string failure;
    EXPECT_TRUE(runProgram({ReaderProgram::programPath().string(), "--bundle", program.bundleFolder().string()},
                           ReaderProgram::StepTimeout, {}, &failure))
        << "the second start ends at once: " << failure.substr(0, 200);
    ASSERT_TRUE(program.killAbruptly());
    ASSERT_TRUE(program.start()) << program.log();
    auto given = program.waitForSinceStart("note-editor");
    ASSERT_TRUE(given) << "the note's text was not given back\n" << program.log();
    EXPECT_EQ((*given)["text"], "Kept");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Two programs over one data folder on purpose (KAV_SEPARATE_INSTANCE, as tools run them): the
// text size the first chose is kept once both have ended, the second ending last. Each wrote its
// whole settings file, and the second's took the first's size away.
TEST_F(PublicationInstanceWindowTest, TwoProgramsOverOneDataFolderKeepEachOthersSettings) {
    const auto defaultsFile = home.path / app::applicationId().toUtf8() / "user-defaults.ini";
    const auto storedSize = [&] {
        return platform::KeyFileUserDefaults(defaultsFile.string()).getInteger(app::Constants::FontSizeKey);
    };
    ReaderProgram first(home.path);
    ReaderProgram second(home.path);
    startApart(first, second);
    if (HasFatalFailure()) return;
    const auto before = storedSize();
    ASSERT_TRUE(first.driver().focus());
    ASSERT_TRUE(first.driver().key("ctrl+plus"));
    ASSERT_TRUE(first.waitFor("gesture")) << first.log();
    // The first's change written by itself, a moment after it.
    const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
    while (storedSize() == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto chosen = storedSize();
    ASSERT_TRUE(chosen && chosen != before) << "the first program keeps the size it chose";
    EXPECT_EQ(first.close(), 0) << first.log();
    ASSERT_TRUE(second.driver().focus());
    ASSERT_TRUE(second.driver().key("Right"));
    ASSERT_TRUE(second.waitFor("page", [](const Line& line) { return line["chapter"] == "2"; })) << second.log();
    EXPECT_EQ(second.close(), 0) << second.log();
    EXPECT_EQ(storedSize(), chosen) << "the second program, ending last, kept the first's size";
}

// Two programs over one data folder on purpose, each typing a note: the second saves its own,
// and the first is killed with its note not saved. The next start gives the first's note back, and
// the second's is stored. Both kept their draft in one file: the second's editor wrote its draft over
// the first's and its save removed the file, so the first's note was lost with its kill.
TEST_F(PublicationInstanceWindowTest, TwoProgramsOverOneDataFolderKeepEachOthersNoteDrafts) {
    ReaderProgram first(home.path);
    ReaderProgram second(home.path);
    startApart(first, second);
    if (HasFatalFailure()) return;
    const auto raise = [](ReaderProgram& program) {
        return std::system(("xdotool windowraise " + program.driver().window()).c_str()) == 0 &&
               program.driver().focus() && program.waitForSettledWindow();
    };
    ASSERT_TRUE(raise(first));
    ASSERT_TRUE(openEditor(first)) << first.log();
    ASSERT_TRUE(first.driver().keys({"O", "n", "e"}));
    ASSERT_TRUE(first.waitFor("note-draft", [](const Line& line) { return line["text"] == "One"; })) << first.log();
    ASSERT_TRUE(raise(second));
    ASSERT_TRUE(openEditor(second)) << second.log();
    ASSERT_TRUE(second.driver().keys({"T", "w", "o"}));
    ASSERT_TRUE(second.waitFor("note-draft", [](const Line& line) { return line["text"] == "Two"; })) << second.log();
    ASSERT_TRUE(second.driver().key("ctrl+s"));
    ASSERT_TRUE(second.waitFor("note-stored")) << second.log();
    EXPECT_EQ(second.close(), 0) << second.log();
    ASSERT_TRUE(first.killAbruptly());
    ASSERT_TRUE(first.start()) << first.log();
    auto given = first.waitForSinceStart("note-editor", {}, ReaderProgram::StartTimeout);
    ASSERT_TRUE(given) << "the first program's note was not given back\n" << first.log();
    EXPECT_EQ((*given)["text"], "One");
    EXPECT_EQ(first.close(), 0) << first.log();
}

// The sample read at Revelation 22 (its place kept as its book's index, as earlier versions kept
// it), then a smaller publication (Genesis, Ruth, John) of its own package read at John 3: each
// comes back at its own place. Both shared one data folder: the smaller one started at the
// sample's place, and the sample then opened at the book whose index the smaller one kept.
TEST_F(PublicationInstanceWindowTest, TwoPublicationsKeepTheirPlacesApart) {
    ASSERT_TRUE(ReaderProgram::storePlace("REV", 22));
    const std::filesystem::path smaller =
        windowtest::sampleWithDefinition(home.path / "smaller", [](const std::string& definition) {
            std::string text = windowtest::replacedOnce(definition, "<package>org.example.web.sample</package>",
                                                        "<package>org.example.web.smaller</package>");
            text = windowtest::replacedOnce(text, "<project-name>World English Bible Sample</project-name>",
                                            "<project-name>Three Books</project-name>");
            // The first collection keeps Genesis, Ruth and John only.
            const auto start = text.find("<books id=\"C01\"");
            const auto end = text.find("</books>", start);
            std::string collection = text.substr(start, end - start);
            collection = std::regex_replace(collection,
                                            std::regex("<book id=\"(?!GEN\"|RUT\"|JHN\")[^\"]*\"[^>]*>[\\s\\S]*?</book>\\s*"), "");
            return text.replace(start, end - start, collection);
        });
    ASSERT_EQ(app::PublicationFolder::identityOf(smaller), common::String(u"org.example.web.smaller"));
    {
        ReaderProgram sample(home.path);
        ASSERT_TRUE(startPublication(sample, {})) << sample.log();
        EXPECT_EQ(firstPage(sample), "REV 22") << "the place kept as an index is read";
        EXPECT_EQ(sample.close(), 0) << sample.log();
    }
    {
        ReaderProgram other(home.path, {"kav://JHN.3"});
        ASSERT_TRUE(startPublication(other, smaller)) << other.log();
        auto page = other.waitForSinceStart("page", [](const Line& line) { return line["book"] == "JHN"; },
                                            ReaderProgram::StartTimeout);
        ASSERT_TRUE(page) << other.log();
        EXPECT_EQ((*page)["chapter"], "3");
        EXPECT_EQ(other.close(), 0) << other.log();
    }
    EXPECT_TRUE(std::filesystem::is_directory(home.path / "org.kav.reader.org.example.web.smaller"))
        << "the smaller publication's data folder";
    {
        ReaderProgram sample(home.path);
        ASSERT_TRUE(startPublication(sample, {})) << sample.log();
        EXPECT_EQ(firstPage(sample), "REV 22") << "the sample comes back at its own place";
        EXPECT_EQ(sample.close(), 0) << sample.log();
    }
    {
        ReaderProgram other(home.path);
        ASSERT_TRUE(startPublication(other, smaller)) << other.log();
        EXPECT_EQ(firstPage(other), "JHN 3") << "the smaller publication comes back at its own place";
        EXPECT_EQ(other.close(), 0) << other.log();
    }
}

}  // namespace
