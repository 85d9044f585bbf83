// The reader writes a note for a selected verse in the built program's window, through the
// display server: the note action of the selection bar opens the editor, which names the verse,
// with the keyboard in its text area; Ctrl+S saves the typed text into the reader's database and
// goes back to the page; the note action on that verse again opens the note, and typing and
// pressing Escape asks as closing the window does, whose Discard goes back with nothing saved. The
// drawer's Notes row then lists the note, a click on its row goes to its verse, and its delete
// link removes it from the store, the list (which then says it is empty) and the page shown. The
// note's popup opens the editor from its edit link: a change is saved from there (the page shown
// again has the note's mark from the first save on, and F9 opens the drawer after it); changed
// again from the list while the next chapter is shown, the page the pager held shows the new
// text; the note is deleted from its editor. The note's mark can still be seen once the text
// panel has turned the theme dark. Tab and Shift+Tab leave the note's text and come back to it,
// as in GNOME's fields, which the text tells assistive technology. With KAV_SCREENSHOT_DIR set,
// the pictures of the editor and the list in the Dark theme are written there (the ones kept
// beside this test).
#include "AccessibleTree.h"
#include "ReaderProgram.h"

#include "../DB/DBTestSupport.h"
#include "../support/TempDataHome.h"
#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "ApplicationCommon/SupportFolders.h"
#include "annotations/NoteDraft.h"
#include "context/Constants.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class NoteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The page's last reported layout ("pagelayout" lines come only when it changes), of the
    /// chapter `of` when given (the pager's neighbours tell theirs too).
    static std::optional<Line> lastLayout(const ReaderProgram& program, const Line* of = nullptr) {
        std::optional<Line> last;
        for (const auto& line : program.lines()) {
            if (line.event == "pagelayout" && (!of || (line["book"] == (*of)["book"] && line["chapter"] == (*of)["chapter"]))) {
                last = line;
            }
        }
        return last;
    }

    /// Waits until the page's text stands where it stood in `reference` (same place, same
    /// width). When a screen over the reading screen goes, the page is reported as shown
    /// before it is laid out again; a click or key sent in between can miss.
    static bool pageBackInPlace(ReaderProgram& program, const Line& reference) {
        const auto placedAs = [&reference](const Line& layout) {
            const auto topAndWidth = [](const std::string& rect) { return rect.substr(0, rect.rfind(',')); };
            return layout["origin"] == reference["origin"] && topAndWidth(layout["text1"]) == topAndWidth(reference["text1"]);
        };
        if (auto last = lastLayout(program, &reference); last && placedAs(*last)) return true;
        return program.waitFor("pagelayout", placedAs).has_value();
    }

    /// The editor's "note-editor" line once the editor is shown whole: its screen, its text and
    /// its bar, which on two loaded cores comes after its text has the keyboard (a Tab then went
    /// to the reading screen's bar that it replaces).
    static std::optional<Line> editorShown(ReaderProgram& program) {
        if (!program.waitFor("screen", [](const Line& line) { return line["type"] == "app::EditNoteViewController"; })) {
            return std::nullopt;
        }
        auto editor = program.waitFor("note-editor");
        const auto ownBar = [](const Line& line) { return line["screen"] == "app::EditNoteViewController"; };
        if (!editor || !program.waitFor("bar-items", ownBar)) return std::nullopt;
        return editor;
    }

    /// Selects a verse of the page (the first one, or the one at that height) and presses the note
    /// action: the editor is shown.
    static std::optional<Line> openEditor(ReaderProgram& program, int y = 231) {
        // The bar of an earlier selection is not this one's.
        program.dropLinesRead("action-bar");
        if (!program.driver().click(300, y)) return std::nullopt;
        auto bar = program.waitFor("action-bar");
        if (!bar) return std::nullopt;
        auto note = windowtest::actionBarButton(*bar, "ActionNote");
        if (!note || !program.driver().click(note->first, note->second)) return std::nullopt;
        return editorShown(program);
    }

    /// Clicks the note mark of the page and, in the note's popup, its edit link: the editor is
    /// shown with the note's text.
    static std::optional<Line> editFromPopup(ReaderProgram& program) {
        // The page shown again after a save tells of the mark once it has loaded, which two loaded
        // cores can hold up past 5 s: the first wait is a step's guard, then the reports come to rest.
        std::optional<Line> mark;
        while (auto line = program.waitFor("links", [](const Line& l) { return !l["note"].empty(); },
                                           mark ? std::chrono::milliseconds(800) : ReaderProgram::StepTimeout)) {
            mark = line;
        }
        if (!mark) return std::nullopt;
        const std::string at = (*mark)["note"];
        // An earlier popup's lines (told again as its page was resized) are not this one's.
        program.dropLinesRead("popup-links");
        if (!program.driver().click(std::stoi(at), std::stoi(at.substr(at.find(',') + 1)))) return std::nullopt;
        auto links = program.waitFor("popup-links", [](const Line& line) { return !line["a"].empty(); });
        if (!links) return std::nullopt;
        const std::string edit = (*links)["a"];
        if (!program.driver().click(std::stoi(edit), std::stoi(edit.substr(edit.find(',') + 1)))) return std::nullopt;
        return editorShown(program);
    }

    static bool isReadingScreen(const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }

    /// Opens the drawer (F9) and its Notes row: the list's first line with an entry's menu.
    static std::optional<Line> openNotesList(ReaderProgram& program) {
        program.dropLinesRead("drawer");
        program.dropLinesRead("annotation-list");
        if (!program.driver().key("F9")) return std::nullopt;
        auto drawer = program.waitFor("drawer");
        if (!drawer) return std::nullopt;
        auto at = windowtest::pointOf(windowtest::drawerRow(*drawer, app::Constants::NoteListSegue.toUtf8()));
        if (!at || !program.driver().click(at->first, at->second)) return std::nullopt;
        if (!program.waitFor("screen", [](const Line& line) { return line["type"] == "app::AnnotationListViewController"; })) {
            return std::nullopt;
        }
        return program.waitFor("annotation-list", [](const Line& line) { return !line["menu"].empty(); });
    }

    /// Clicks the point a line gives for the field.
    static bool clickAt(ReaderProgram& program, const Line& line, const std::string& field) {
        auto at = windowtest::pointOf(line[field]);
        return at && program.driver().click(at->first, at->second);
    }

    std::filesystem::path database() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "database.db") return entry.path();
        }
        return {};
    }
    /// The note draft the program keeps under the data home, when there is one.
    std::optional<std::filesystem::path> draftFile() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "NoteDraft.json") return entry.path();
        }
        return std::nullopt;
    }
    /// Starts the program, types "Mine" into a new note's editor and closes the window, which
    /// keeps it as a draft: the draft's file, none when a step failed or no draft was kept.
    std::optional<std::filesystem::path> keptDraftOfMine(ReaderProgram& program) const {
        if (!program.start() || !program.waitFor("page") || !openEditor(program)) return std::nullopt;
        if (!program.driver().keys({"M", "i", "n", "e"})) return std::nullopt;
        if (!program.waitFor("note-draft", [](const Line& line) { return line["text"] == "Mine"; })) return std::nullopt;
        if (program.close() != 0) return std::nullopt;
        return draftFile();
    }
    /// "type|details" of the live annotations.
    std::vector<std::string> annotations() const {
        const auto file = database();
        if (file.empty()) return {"<no database>"};
        return dbtest::queryRows(file, "SELECT type || '|' || details FROM annotations WHERE deleted = 0");
    }
    /// Waits, a step at most, until the only live annotation is a note holding the text.
    bool noteComesToHold(ReaderProgram& program, const std::string& text) const {
        return program.waitUntil([&] { return onlyNoteHolds(text); });
    }
    /// Whether the only live annotation is a note holding the text.
    bool onlyNoteHolds(const std::string& text) const {
        const auto rows = annotations();
        return rows.size() == 1 && rows[0].find(text) != std::string::npos && std::tolower(rows[0][0]) == 'n';
    }

    /// Closes the window with `keys` over a typed note: the question is shown (with the keyboard
    /// on its Save answer), its picture saved as `picture` when given.
    static std::optional<Line> askedOnClose(ReaderProgram& program, const std::string& keys, const char* picture = nullptr) {
        std::optional<platform::testsupport::XwdImage> before;
        if (picture) before = program.driver().capture();
        if (!program.driver().key(keys)) return std::nullopt;
        auto question = program.waitFor("close-question");
        if (question && picture && before) {
            const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
            EXPECT_TRUE(program.savePopupPicture(*before, std::filesystem::path(keep ? keep : "/tmp") / picture));
        }
        return question;
    }

    /// The reader's database refuses every write of an annotation, as a full disk would (or
    /// takes them again).
    void refuseAnnotationWrites(bool refuse) const {
        const auto file = database();
        ASSERT_FALSE(file.empty());
        if (refuse) {
            dbtest::runSql(file, "CREATE TRIGGER full_insert BEFORE INSERT ON annotations BEGIN SELECT RAISE(ABORT, 'full'); END;"
                                 "CREATE TRIGGER full_update BEFORE UPDATE ON annotations BEGIN SELECT RAISE(ABORT, 'full'); END;");
        } else {
            dbtest::runSql(file, "DROP TRIGGER full_insert; DROP TRIGGER full_update;");
        }
    }

    TempDataHome home;
};

TEST_F(NoteWindowTest, ANoteIsWrittenForASelectedVerseSavedWithCtrlSAndEscapeSavesNothing) {
    {
        // The Dark theme, as the settings screen would store it.
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::CommonConstants::ThemeKey, platform::Value(common::String(u"Dark")));
        ASSERT_TRUE(defaults.synchronize());
    }
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    // The reading screen's first line taken: each later one tells of a return to it.
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }));
    auto placed = lastLayout(program, &*page);
    if (!placed) {
        placed = program.waitFor("pagelayout", [&page](const Line& line) {
            return line["book"] == (*page)["book"] && line["chapter"] == (*page)["chapter"];
        });
    }
    ASSERT_TRUE(placed) << program.log();
    auto editor = openEditor(program);
    ASSERT_TRUE(editor) << program.log();
    EXPECT_EQ((*editor)["text"], "");
    // The editor names the verse the note is for.
    EXPECT_EQ((*editor)["verse"].rfind("Genesis 1:", 0), 0u) << (*editor)["verse"];
    // Typed straight away: the text area has the keyboard.
    ASSERT_TRUE(program.driver().keys({"P", "e", "a", "c", "e", "space", "b", "e"}));
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const auto png = (keep ? std::filesystem::path(keep) : home.path) / "note-editor-Dark.png";
    const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
    bool saved = false;
    std::optional<platform::testsupport::XwdImage> previous;
    // The typed letters drawn: the picture changes no more between two captures.
    while (!saved && std::chrono::steady_clock::now() < deadline) {
        auto image = program.settleCapture();
        if (image && previous && previous->rgb == image->rgb && image->distinctColours(9) > 8) saved = image->savePng(png.string());
        previous = image;
    }
    ASSERT_TRUE(saved);
    while (program.waitFor("page", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("ctrl+s"));
    // The editor says when the store has the note; the database is read once after that.
    auto stored = program.waitFor("note-stored");
    ASSERT_TRUE(stored) << program.linesOf("note-editor-failure") << program.log();
    EXPECT_EQ((*stored)["new"], "true");
    EXPECT_EQ((*stored)["text"], "Peace be");
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.log();
    EXPECT_TRUE(onlyNoteHolds("Peace be")) << ::testing::PrintToString(annotations());
    // The chapter is read again with the note: its page loads anew.
    ASSERT_TRUE(program.waitFor("page")) << program.linesOf("page");

    ASSERT_TRUE(pageBackInPlace(program, *placed)) << program.linesOf("pagelayout");
    // The note action on the verse that has the note opens that note, not a second, empty one.
    editor = openEditor(program);
    ASSERT_TRUE(editor) << program.log();
    EXPECT_EQ((*editor)["text"], "Peace be");
    ASSERT_TRUE(program.driver().keys({"n", "o"}));
    // Escape over the change asks, as closing the window does (it went back and the text was
    // gone); Discard then goes back with nothing saved.
    program.dropLinesRead("screen");
    auto question = program.waitFor("note-draft", [](const Line& line) { return line["text"] == "Peace beno"; })
                        ? askedOnClose(program, "Escape")
                        : std::nullopt;
    ASSERT_TRUE(question) << "Escape left the typed text without asking\n" << program.linesOf("screen") << program.log();
    EXPECT_EQ((*question)["heading"], "Save the note before closing?");
    EXPECT_FALSE(program.waitFor("screen", isReadingScreen, std::chrono::milliseconds(0))) << "Escape went back";
    ASSERT_TRUE(program.driver().key("alt+d"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << "Discard goes back\n" << program.log();
    EXPECT_FALSE(program.waitFor("note-stored", {}, std::chrono::milliseconds(0))) << "Discard stored the note";
    EXPECT_TRUE(onlyNoteHolds("Peace be")) << ::testing::PrintToString(annotations());
    ASSERT_TRUE(pageBackInPlace(program, *placed)) << program.linesOf("pagelayout");

    // The drawer's Notes row lists the note; its delete link takes it out of the list and the store.
    ASSERT_TRUE(program.driver().key("F9"));
    auto edgePan = program.waitFor("gesture", [](const Line& line) { return line["name"] == "edge-pan"; });
    ASSERT_TRUE(edgePan && (*edgePan)["handled"] == "true") << program.linesOf("gesture") << program.linesOf("screen");
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << program.linesOf("navigation") << program.log();
    const std::string notesRow = windowtest::drawerRow(*drawer, app::Constants::NoteListSegue.toUtf8());
    ASSERT_FALSE(notesRow.empty()) << program.linesOf("drawer");
    ASSERT_TRUE(program.driver().click(std::stoi(notesRow), std::stoi(notesRow.substr(notesRow.find(',') + 1))));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::AnnotationListViewController"; }))
        << program.log();
    auto listed = program.waitFor("annotation-list", [](const Line& line) { return !line["menu"].empty(); });
    ASSERT_TRUE(listed) << program.linesOf("annotation-list") << program.log();
    EXPECT_EQ((*listed)["type"], "note");
    // A click on the note's row goes to its verse.
    program.dropLinesRead("page");
    ASSERT_TRUE(clickAt(program, *listed, "row")) << program.linesOf("annotation-list");
    ASSERT_TRUE(program.waitFor("screen", isReadingScreen)) << "the row's click went nowhere\n" << program.log();
    auto atVerse = program.waitFor("page", [](const Line& line) { return line["book"] == "GEN" && line["chapter"] == "1"; });
    ASSERT_TRUE(atVerse) << program.linesOf("page");
    EXPECT_EQ((*atVerse)["verse"], (*editor)["verse"].substr((*editor)["verse"].rfind(':') + 1)) << program.linesOf("page");
    listed = openNotesList(program);
    ASSERT_TRUE(listed) << program.linesOf("drawer") << program.linesOf("annotation-list") << program.log();
    // The entry's menu offers its links.
    const std::string menu = (*listed)["menu"];
    ASSERT_TRUE(program.driver().click(std::stoi(menu), std::stoi(menu.substr(menu.find(',') + 1))));
    listed = program.waitFor("annotation-list", [](const Line& line) { return !line["d"].empty(); });
    ASSERT_TRUE(listed) << program.linesOf("annotation-list") << program.log();
    const auto listPng = (keep ? std::filesystem::path(keep) : home.path) / "annotation-list-Dark.png";
    auto listPicture = program.driver().capture();
    ASSERT_TRUE(listPicture && listPicture->savePng(listPng.string()));
    const std::string remove = (*listed)["d"];
    ASSERT_TRUE(program.driver().click(std::stoi(remove), std::stoi(remove.substr(remove.find(',') + 1))));
    EXPECT_TRUE(program.waitUntil([&] { return annotations().empty(); })) << ::testing::PrintToString(annotations());
    // The last entry gone, the list says at once that there is none (a page without entries).
    ASSERT_TRUE(program.waitFor("annotation-list", [](const Line& line) { return line["menu"].empty() && line["text-length"] != "0"; }))
        << program.linesOf("annotation-list");

    // Back on the chapter, the page shown lost the note's mark with the note.
    program.dropLinesRead("links");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", isReadingScreen)) << program.log();
    ASSERT_TRUE(program.waitFor("links", [](const Line& line) { return line["chapter"] == "1" && line["note"].empty(); }))
        << "the deleted note is still marked on the page shown\n" << program.linesOf("links");

    EXPECT_EQ(program.close(), 0) << program.log();
}


// The note mark is a picture drawn for the theme: changed to Dark in the text panel, the page
// shown is recoloured without being built again, and its mark (black on the light page) went
// black on black until a restart. Around the mark's place something lighter than the dark page
// is drawn.
TEST_F(NoteWindowTest, TheNoteMarkStaysToBeSeenWhenTheThemeTurnsDark) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(openEditor(program)) << program.log();
    ASSERT_TRUE(program.driver().keys({"H", "o", "p", "e"}));
    program.dropLinesRead("links");
    ASSERT_TRUE(program.driver().key("ctrl+s"));
    ASSERT_TRUE(noteComesToHold(program, "Hope")) << ::testing::PrintToString(annotations());
    // The page built again tells of the mark once loaded; its reports come to rest.
    std::optional<Line> mark;
    while (auto line = program.waitFor("links", [](const Line& l) { return !l["note"].empty(); },
                                       mark ? std::chrono::milliseconds(800) : ReaderProgram::StepTimeout)) {
        mark = line;
    }
    ASSERT_TRUE(mark) << program.linesOf("links");
    const auto at = windowtest::pointOf((*mark)["note"]);
    ASSERT_TRUE(at);
    ASSERT_TRUE(program.driver().key("ctrl+shift+a"));
    auto panel = program.waitFor("textpanel", [](const Line& line) { return windowtest::pointOf(line["theme-dark"]).has_value(); });
    ASSERT_TRUE(panel) << program.log();
    const auto dark = windowtest::pointOf((*panel)["theme-dark"]);
    ASSERT_TRUE(program.driver().click(dark->first, dark->second));
    ASSERT_TRUE(program.driver().key("Escape"));
    // Once the page beside the mark is dark and the window has settled, the brightest pixel around
    // the mark's place.
    const auto around = [&](const platform::testsupport::XwdImage& image, bool brightest) {
        int found = brightest ? 0 : 255;
        for (int y = std::max(0, at->second - 10); y < std::min(image.height, at->second + 10); ++y) {
            for (int x = std::max(0, at->first - 10); x < std::min(image.width, at->first + 10); ++x) {
                const auto* rgb = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
                const int grey = (rgb[0] + rgb[1] + rgb[2]) / 3;
                found = brightest ? std::max(found, grey) : std::min(found, grey);
            }
        }
        return found;
    };
    std::optional<platform::testsupport::XwdImage> image;
    ASSERT_TRUE(program.waitUntil([&] {
        image = program.driver().capture();
        return image && around(*image, false) < 40;
    })) << "the page around the mark turns dark";
    ASSERT_TRUE(program.waitForSettledWindow());
    image = program.driver().capture();
    ASSERT_TRUE(image);
    EXPECT_GT(around(*image, true), 150) << "the note mark at " << (*mark)["note"] << " can be seen on the dark page";
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(NoteWindowTest, ANotesPopupEditLinkOpensTheEditorWhereTheNoteIsChangedAndDeleted) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    // The reading screen's first line taken: each later one tells of a return to it.
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }));
    auto placed = lastLayout(program, &*page);
    if (!placed) {
        placed = program.waitFor("pagelayout", [&page](const Line& line) {
            return line["book"] == (*page)["book"] && line["chapter"] == (*page)["chapter"];
        });
    }
    ASSERT_TRUE(placed) << program.log();
    auto editor = openEditor(program);
    ASSERT_TRUE(editor) << program.log();
    ASSERT_TRUE(program.driver().keys({"G", "r", "a", "c", "e"}));
    ASSERT_TRUE(program.driver().key("ctrl+s"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.log();
    ASSERT_TRUE(noteComesToHold(program, "Grace")) << ::testing::PrintToString(annotations());
    // The page shown again after the first save has the note's mark (the chapter is not turned).
    ASSERT_TRUE(pageBackInPlace(program, *placed)) << program.linesOf("pagelayout");
    editor = editFromPopup(program);
    ASSERT_TRUE(editor) << program.linesOf("links") << program.linesOf("popup-links") << program.log();
    EXPECT_EQ((*editor)["text"], "Grace");
    ASSERT_TRUE(program.driver().keys({"ctrl+End", "space", "t", "o", "o"}));
    ASSERT_TRUE(program.driver().key("ctrl+s"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.log();
    EXPECT_TRUE(noteComesToHold(program, "Grace too")) << ::testing::PrintToString(annotations());
    // Back on the page the reading screen has the keys again: F9 opens the drawer, Escape closes it.
    ASSERT_TRUE(pageBackInPlace(program, *placed)) << program.linesOf("pagelayout");
    while (program.waitFor("navigation", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("F9"));
    ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "open"; }))
        << "F9 opens the drawer after an edit from the popup\n"
        << program.linesOf("navigation") << program.linesOf("gesture") << program.linesOf("screen") << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "closed"; }))
        << program.linesOf("navigation");
    // Turned on to chapter 2, the note is changed from the list's edit link. Back on chapter 2
    // and turned back, the page of chapter 1 that the pager held shows the changed note.
    ASSERT_TRUE(pageBackInPlace(program, *placed)) << program.linesOf("pagelayout");
    program.dropLinesRead("page");
    ASSERT_TRUE(program.driver().key("Right"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "2"; })) << program.linesOf("page");
    auto listed = openNotesList(program);
    ASSERT_TRUE(listed) << program.linesOf("drawer") << program.linesOf("annotation-list") << program.log();
    ASSERT_TRUE(clickAt(program, *listed, "menu"));
    listed = program.waitFor("annotation-list", [](const Line& line) { return !line["e"].empty(); });
    ASSERT_TRUE(listed) << program.linesOf("annotation-list");
    program.dropLinesRead("note-editor");
    ASSERT_TRUE(clickAt(program, *listed, "e"));
    editor = program.waitFor("note-editor");
    ASSERT_TRUE(editor) << program.log();
    EXPECT_EQ((*editor)["text"], "Grace too");
    EXPECT_EQ((*editor)["verse"].rfind("Genesis 1:", 0), 0u) << "the editor opened from the list names the note's verse";
    ASSERT_TRUE(program.driver().keys({"ctrl+End", "space", "n", "o", "w"}));
    ASSERT_TRUE(program.driver().key("ctrl+s"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::AnnotationListViewController"; }))
        << program.log();
    ASSERT_TRUE(noteComesToHold(program, "Grace too now")) << ::testing::PrintToString(annotations());
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", isReadingScreen)) << program.log();
    program.dropLinesRead("page");
    program.dropLinesRead("links");
    ASSERT_TRUE(program.driver().key("Left"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "1"; })) << program.linesOf("page");

    // The chapter read again after the change shows the mark: its popup, its edit link, Delete.
    ASSERT_TRUE(pageBackInPlace(program, *placed)) << program.linesOf("pagelayout");
    // The first editor's bar was reported too: only this editor's bar is clicked.
    while (program.waitFor("back-button", {}, std::chrono::milliseconds(0))) {
    }
    editor = editFromPopup(program);
    ASSERT_TRUE(editor) << program.linesOf("popup-links") << program.log();
    EXPECT_EQ((*editor)["text"], "Grace too now") << "the page the pager held shows the note as it was";
    // The editor's Delete button stands right after its back button, of the same size.
    auto back = program.waitFor("back-button",
                                [](const Line& line) { return line["screen"] == "app::EditNoteViewController"; });
    ASSERT_TRUE(back) << program.linesOf("back-button");
    const std::string at = (*back)["at"];
    const int backX = std::stoi(at), backY = std::stoi(at.substr(at.find(',') + 1));
    ASSERT_TRUE(program.driver().click(backX + std::stoi((*back)["width"]), backY));
    EXPECT_TRUE(program.waitUntil([&] { return annotations().empty(); })) << ::testing::PrintToString(annotations());
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A note written by keys alone: Tab and Shift+F10 select the verse in view and give its actions
// the keyboard, Tab and Return open the editor, Ctrl+S saves. The keyboard goes straight back to
// the page, and a Space pressed in the same breath as Ctrl+S acts there (on the verse, which it
// selects); no key lands on the window's top bar while the page is written again with the note's
// mark. The keyboard waited on the top bar's first button until the page was written again, and
// a Space then opened its menu.
TEST_F(NoteWindowTest, ANoteSavedByKeysGivesThePageTheKeyboardWithNoKeyOnTheTopBar) {
    ASSERT_TRUE(ReaderProgram::storePlace("JHN", 3));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) { return line["answer"] == "given"; })) << program.log();
    ASSERT_TRUE(program.driver().keys({"Tab", "shift+F10"}));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << program.log();
    ASSERT_TRUE(program.waitFor("action-bar-keyboard")) << program.linesOf("focus");
    std::istringstream names((*bar)["buttons"]);
    for (std::string name; std::getline(names, name, ',') && name != "ActionNote";) ASSERT_TRUE(program.driver().key("Tab"));
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("note-editor")) << program.log();
    // The editor's own screen line may come after its editor's: the screens counted below begin after it.
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["id"] == "EditNote"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(program.driver().keys({"K", "e", "p", "t"}));
    program.dropLinesWritten("keyboard");
    const std::size_t before = program.lines().size();
    ASSERT_TRUE(program.driver().keys({"ctrl+s", "space"}));
    ASSERT_TRUE(program.waitFor("note-stored")) << program.log();
    EXPECT_TRUE(noteComesToHold(program, "Kept")) << ::testing::PrintToString(annotations());
    // The page written again with the note's mark takes the keyboard, held by it meanwhile, with
    // nothing over it.
    auto shown = program.waitFor("keyboard", [](const Line& line) { return line["after"] == "page-shown"; });
    ASSERT_TRUE(shown) << program.linesOf("keyboard");
    EXPECT_EQ((*shown)["answer"], "given") << program.linesOf("keyboard") << program.linesOf("focus");
    // The Space opened nothing of the top bar: no drawer, no screen but the page.
    for (std::size_t i = before; i < program.lines().size(); ++i) {
        const Line& line = program.lines()[i];
        EXPECT_NE(line.event, "drawer") << "the Space opened the drawer\n" << program.linesOf("focus");
        if (line.event == "screen") {
            EXPECT_TRUE(isReadingScreen(line)) << program.linesOf("screen");
        }
    }
    // The page's keys act: Tab goes on to a verse of the page.
    ASSERT_TRUE(program.driver().key("Tab"));
    EXPECT_TRUE(program.waitFor("links", [](const Line& line) { return line["focused"].rfind("V-", 0) == 0; }))
        << program.linesOf("links") << program.linesOf("focus");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The note's text is one field of its screen: Tab goes on to the window's next control and
// Shift+Tab comes back (Tab put a tab into the text, and only Ctrl+Tab, said nowhere, left it); a
// tab character is no use in a note, whose list and popup show it as a space. The text tells
// assistive technology its verses and its keys, and what was typed around the keys is saved as
// typed.
TEST_F(NoteWindowTest, TabAndShiftTabLeaveTheNotesTextAndComeBack) {
    windowtest::OwnSessionBus bus;
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(openEditor(program)) << program.log();
    ASSERT_TRUE(program.driver().keys({"a", "b"}));
    program.dropLinesWritten("focus");
    ASSERT_TRUE(program.driver().key("Tab"));
    auto left = program.waitFor("focus");
    ASSERT_TRUE(left) << "Tab left the keyboard in the text\n" << program.log();
    EXPECT_NE((*left)["name"], "noteText");
    ASSERT_TRUE(program.driver().key("shift+Tab"));
    ASSERT_TRUE(program.waitFor("focus", [](const Line& line) { return line["name"] == "noteText"; }))
        << "Shift+Tab comes back to the text\n" << program.linesOf("focus");
    auto objects = windowtest::accessibleObjects(bus.address, program.pid(), "Back");
    ASSERT_TRUE(objects) << "the AT-SPI reader did not run";
    std::string description;
    for (const auto& object : *objects) {
        if (object.role == "text" && object.focusable) description += object.description;
    }
    EXPECT_EQ(description.rfind("Genesis 1:", 0), 0u) << "the text tells its verses: \"" << description << "\"";
    EXPECT_NE(description.find("Tab"), std::string::npos) << "and its keys: \"" << description << "\"";
    ASSERT_TRUE(program.driver().keys({"c", "ctrl+s"}));
    ASSERT_TRUE(program.waitFor("note-stored")) << program.log();
    EXPECT_TRUE(noteComesToHold(program, "abc")) << ::testing::PrintToString(annotations());
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Ctrl+Q or Ctrl+W over a note typed and not saved quit at once, and the text was gone. Closing
// asks first, as GNOME's editors do: Escape (Cancel) keeps the editor and its text, with the
// keyboard in it; Return (Save, the default) saves and quits; Alt+D (Discard) quits without the
// change. A save the disk refuses keeps the window, which says so, and the text, which a later
// Save stores. A key sent with the close (Escape, which in the editor goes back) loses nothing. The
// question and its answers are named over AT-SPI. With
// KAV_SCREENSHOT_DIR set, the question's picture is written there (the one kept beside this test).
TEST_F(NoteWindowTest, ClosingOverATypedNoteAsksAndEachAnswerDoesWhatItSays) {
    // The question read over AT-SPI where the session can run a reader.
    const bool reader = !windowtest::OwnSessionBus::unavailable();
    std::optional<windowtest::OwnSessionBus> bus;
    if (reader) bus.emplace();
    ReaderProgram program(home.path);
    if (bus) program.environment = bus->environment();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(openEditor(program)) << program.log();
    ASSERT_TRUE(program.driver().keys({"K", "e", "p", "t"}));
    auto question = askedOnClose(program, "ctrl+q", "note-close-question.png");
    ASSERT_TRUE(question) << "Ctrl+Q quit without asking\n" << program.log();
    EXPECT_EQ((*question)["heading"], "Save the note before closing?");
    EXPECT_EQ((*question)["focus"], "_Save") << "Return takes the suggested answer";
    if (bus) {
        // Named by its heading, each answer by its words.
        auto objects = windowtest::accessibleObjects(bus->address, program.pid(), "Save the note before closing?");
        ASSERT_TRUE(objects) << "the AT-SPI reader did not run";
        EXPECT_EQ(windowtest::unnamedControls(*objects), std::vector<std::string>{});
        std::set<std::string> answers;
        for (const auto& object : *objects) {
            if (object.role == "push button") answers.insert(object.name);
        }
        for (const char* answer : {"Cancel", "Discard", "Save"}) {
            EXPECT_TRUE(answers.count(answer)) << answer << " is not read as a button over AT-SPI";
        }
    }
    ASSERT_TRUE(program.driver().key("Escape"));
    auto answer = program.waitFor("close-answer");
    ASSERT_TRUE(answer) << program.log();
    EXPECT_EQ((*answer)["answer"], "cancel");
    EXPECT_EQ((*answer)["closes"], "false");
    // The keyboard is back in the text, which is whole.
    ASSERT_TRUE(program.driver().keys({"space", "t", "o", "o"}));
    ASSERT_TRUE(askedOnClose(program, "ctrl+w")) << program.log();
    ASSERT_TRUE(program.driver().key("Return"));
    auto stored = program.waitFor("note-stored");
    ASSERT_TRUE(stored) << program.linesOf("close-answer") << program.log();
    EXPECT_EQ((*stored)["text"], "Kept too");
    EXPECT_EQ(program.waitForExit(), 0) << "Save quits once the note is stored\n" << program.log();
    EXPECT_TRUE(onlyNoteHolds("Kept too")) << ::testing::PrintToString(annotations());

    // Discard quits without the change; the stored note stays as it was.
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    auto editor = openEditor(program);
    ASSERT_TRUE(editor) << program.log();
    EXPECT_EQ((*editor)["text"], "Kept too");
    ASSERT_TRUE(program.driver().keys({"ctrl+End", "x"}));
    // An Escape sent right behind the close answers the question (which takes every key of the
    // window at once), not the editor, whose Escape goes back without the text.
    ASSERT_TRUE(program.driver().keys({"ctrl+q", "Escape"}));
    answer = program.waitFor("close-answer");
    ASSERT_TRUE(answer) << program.log();
    EXPECT_EQ((*answer)["answer"], "cancel");
    EXPECT_FALSE(program.waitFor("screen", isReadingScreen, std::chrono::milliseconds(0))) << "the Escape left the editor";
    ASSERT_TRUE(askedOnClose(program, "ctrl+q")) << program.log();
    ASSERT_TRUE(program.driver().key("alt+d"));
    answer = program.waitFor("close-answer");
    ASSERT_TRUE(answer) << program.log();
    EXPECT_EQ((*answer)["answer"], "discard");
    EXPECT_EQ(program.waitForExit(), 0) << program.log();
    EXPECT_TRUE(onlyNoteHolds("Kept too")) << ::testing::PrintToString(annotations());
    EXPECT_FALSE(program.waitForSinceStart("note-stored", {}, std::chrono::milliseconds(0))) << "Discard saved the note";

    // On a full disk Save keeps the window, which says why, and the text; with room again the
    // next Save stores it and quits.
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(openEditor(program)) << program.log();
    ASSERT_NO_FATAL_FAILURE(refuseAnnotationWrites(true));
    ASSERT_TRUE(program.driver().keys({"ctrl+End", "space", "n", "o", "w"}));
    ASSERT_TRUE(askedOnClose(program, "ctrl+q")) << program.log();
    ASSERT_TRUE(program.driver().key("Return"));
    auto failure = program.waitFor("note-editor-failure");
    ASSERT_TRUE(failure) << program.linesOf("close-answer") << program.log();
    EXPECT_EQ((*failure)["failure"], "The note could not be saved. Your text is still here; try again.");
    EXPECT_EQ((*failure)["text"], "Kept too now");
    answer = program.waitFor("close-answer");
    ASSERT_TRUE(answer && (*answer)["closes"] == "false") << program.linesOf("close-answer");
    {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        EXPECT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "note-close-save-failed.png"));
    }
    // Asked again right after the failure, as the reader would.
    ASSERT_TRUE(askedOnClose(program, "ctrl+q")) << "the failed save's window asks again\n" << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("close-answer")) << program.log();
    ASSERT_NO_FATAL_FAILURE(refuseAnnotationWrites(false));
    ASSERT_TRUE(askedOnClose(program, "ctrl+q")) << program.log();
    ASSERT_TRUE(program.driver().key("Return"));
    stored = program.waitFor("note-stored");
    ASSERT_TRUE(stored) << program.linesOf("note-editor-failure") << program.log();
    EXPECT_EQ(program.waitForExit(), 0) << program.log();
    EXPECT_TRUE(onlyNoteHolds("Kept too now")) << ::testing::PrintToString(annotations());
}

// Where nothing can be asked the text typed is kept and given back: after SIGTERM (a session's
// end, which asks nothing and ends as a close does) and after a kill, the next start opens the
// editor with the text over its verse, where Ctrl+S stores it. Back (Escape) over it asks as a
// close does, and its Save stores it: nothing is given back after it.
TEST_F(NoteWindowTest, ANoteTypedAndNotSavedIsGivenBackAfterAnEndThatCannotAsk) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    auto first = openEditor(program);
    ASSERT_TRUE(first) << program.log();
    ASSERT_TRUE(program.driver().keys({"S", "t", "a", "y"}));
    // The keys have reached the program (keys still on their way at SIGTERM are not its to keep).
    ASSERT_TRUE(program.waitFor("note-draft", [](const Line& line) { return line["text"] == "Stay"; })) << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
    EXPECT_FALSE(program.waitForSinceStart("close-question", {}, std::chrono::milliseconds(0))) << "SIGTERM asked";
    EXPECT_FALSE(onlyNoteHolds("Stay")) << "SIGTERM saved the note";

    ASSERT_TRUE(program.start()) << program.log();
    auto given = program.waitForSinceStart("note-editor");
    ASSERT_TRUE(given) << "the note's text was not given back\n" << program.log();
    EXPECT_EQ((*given)["text"], "Stay");
    EXPECT_EQ((*given)["verse"], (*first)["verse"]);
    ASSERT_TRUE(program.waitFor("bar-items", [](const Line& line) { return line["screen"] == "app::EditNoteViewController"; }))
        << program.log();
    ASSERT_TRUE(program.driver().keys({"ctrl+End", "s", "ctrl+s"}));
    ASSERT_TRUE(program.waitFor("note-stored")) << program.log();
    EXPECT_TRUE(noteComesToHold(program, "Stays")) << ::testing::PrintToString(annotations());

    // A kill once the change is kept as a draft: given back too, over the stored note.
    ASSERT_TRUE(program.waitFor("screen", isReadingScreen)) << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(openEditor(program)) << program.log();
    ASSERT_TRUE(program.driver().keys({"ctrl+End", "space", "o", "n"}));
    ASSERT_TRUE(program.waitFor("note-draft", [](const Line& line) { return line["text"] == "Stays on"; })) << program.log();
    ASSERT_TRUE(program.killAbruptly());
    ASSERT_TRUE(program.start()) << program.log();
    given = program.waitForSinceStart("note-editor");
    ASSERT_TRUE(given) << program.log();
    EXPECT_EQ((*given)["text"], "Stays on");
    // Back asks, and Return saves it (the default answer), as closing the window would.
    ASSERT_TRUE(program.waitFor("bar-items", [](const Line& line) { return line["screen"] == "app::EditNoteViewController"; }))
        << program.log();
    ASSERT_TRUE(askedOnClose(program, "Escape")) << "Back left the text given back without asking\n" << program.log();
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("note-stored")) << program.log();
    ASSERT_TRUE(program.waitFor("screen", isReadingScreen)) << program.log();
    EXPECT_TRUE(noteComesToHold(program, "Stays on")) << ::testing::PrintToString(annotations());
    EXPECT_EQ(program.close(), 0) << program.log();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    EXPECT_FALSE(program.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0))) << "a saved note came back";
    EXPECT_TRUE(onlyNoteHolds("Stays on")) << ::testing::PrintToString(annotations());
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A text longer than the editor, grown a line at a time and pasted over: each key is laid out in
// the frame that draws it, and a part of the editor left undrawn in one (GTK says so, which fails
// the test) showed there.
TEST_F(NoteWindowTest, ALongNoteGrownAndPastedOverLeavesNoPartOfTheEditorUndrawn) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(openEditor(program)) << program.log();
    std::string text;
    for (int line = 1; text.size() < 6000; ++line) text += "Line " + std::to_string(line) + " of a long note.\n";
    ASSERT_TRUE(ReaderProgram::putOnClipboard(text, home.path));
    const auto holds = [&](std::size_t length) {
        return program.waitFor("note-editor-text", [&](const Line& line) { return line["length"] == std::to_string(length); });
    };
    std::size_t length = 0;
    for (int round = 0; round < 4; ++round) {
        // Pasted into the empty note, then over the whole text.
        ASSERT_TRUE(round == 0 ? program.driver().key("ctrl+v") : program.driver().keys({"ctrl+a", "ctrl+v"}));
        length = text.size();
        ASSERT_TRUE(holds(length)) << program.linesOf("note-editor-text");
        for (int key = 0; key < 12; ++key) {
            ASSERT_TRUE(program.driver().key(key % 2 ? "Return" : "ctrl+Home"));
            ASSERT_TRUE(key % 2 == 0 || holds(++length)) << program.linesOf("note-editor-text");
        }
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// After a paste of 100,000 characters the view stayed near the text's start, not on the cursor at
// the pasted text's end, until the first key typed made it jump. Once the window has settled
// after the paste, the cursor is in view, and stays there at the next key.
TEST_F(NoteWindowTest, APasteOfALongTextLeavesTheCursorAtItsEndInView) {
    constexpr std::size_t PasteLength = 100000;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(openEditor(program)) << program.log();
    std::string text;
    for (int word = 0; text.size() < PasteLength; ++word) text += (word % 12 == 11 ? "word\n" : "word ");
    text.resize(PasteLength);
    ASSERT_TRUE(ReaderProgram::putOnClipboard(text, home.path));
    ASSERT_TRUE(program.driver().key("ctrl+v"));
    ASSERT_TRUE(program.waitFor("note-editor-text", [](const Line& line) { return line["length"] == std::to_string(PasteLength); }))
        << program.linesOf("note-editor-text");
    ASSERT_TRUE(program.waitForSettledWindow());
    const auto lastView = [&program]() -> std::string {
        std::string last;
        for (const auto& line : program.lines()) {
            if (line.event == "note-editor-view") last = line["cursor-in-view"];
        }
        return last;
    };
    while (program.waitFor("note-editor-view", {}, std::chrono::milliseconds(0))) {
    }
    EXPECT_EQ(lastView(), "true") << "the view is not on the cursor after the paste\n" << program.linesOf("note-editor-view");
    if (const char* keep = std::getenv("KAV_SCREENSHOT_DIR")) program.saveSettledPicture(std::filesystem::path(keep) / "note-pasted.png");
    ASSERT_TRUE(program.driver().key("x"));
    ASSERT_TRUE(program.waitFor("note-editor-text", [](const Line& line) { return line["length"] == std::to_string(PasteLength + 1); }));
    ASSERT_TRUE(program.waitForSettledWindow());
    while (program.waitFor("note-editor-view", {}, std::chrono::milliseconds(0))) {
    }
    EXPECT_EQ(lastView(), "true") << program.linesOf("note-editor-view");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A draft typed under one account was given back to another signed in at the next start, and
// Ctrl+S stored it in that account's notes with no question. A draft is the account's it was typed
// under: signed out, another account's waits in its file for an account, given back to no one; one
// kept by an earlier version, which did not record its account, is asked about first, as another
// account's annotations are: Escape keeps it in its file, asked about again at the next start, and
// Add (Return, the default) gives it back to be saved here. (Under another account signed in, the
// account screens' test asks it.)
TEST_F(NoteWindowTest, ADraftOfAnotherAccountOrNoneKnownIsNotGivenBackWithoutAQuestion) {
    ReaderProgram program(home.path);
    const auto file = keptDraftOfMine(program);
    ASSERT_TRUE(file) << "no draft kept\n" << program.log();
    auto draft = app::NoteDraft::read(*file);
    ASSERT_TRUE(draft) << file->string();
    EXPECT_EQ(draft->account, common::String(u"")) << "typed signed out";

    // As another account signed in then would have kept it: signed out now, it waits.
    draft->account = u"someone.else@example.org";
    ASSERT_TRUE(draft->write(*file));
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());
    EXPECT_FALSE(program.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0)))
        << "another account's draft was given back signed out";
    EXPECT_FALSE(program.waitForSinceStart(
        "alert", [](const Line& line) { return line["message"].find("was not saved") != std::string::npos; },
        std::chrono::milliseconds(0)))
        << program.linesOf("alert");
    EXPECT_EQ(program.close(), 0) << program.log();

    // As an earlier version kept it, with no account: asked about.
    draft = app::NoteDraft::read(*file);
    ASSERT_TRUE(draft) << "the draft of another account is gone";
    draft->account.reset();
    ASSERT_TRUE(draft->write(*file));
    const auto asked = [](const Line& line) { return line["message"].find("earlier version") != std::string::npos; };
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add ? "added" : "kept apart");
        ASSERT_TRUE(program.start()) << program.log();
        auto question = program.waitForSinceStart("alert", asked);
        ASSERT_TRUE(question) << "a draft of an account not known was given back without a question\n"
                              << program.linesOf("note-editor") << program.log();
        EXPECT_NE((*question)["message"].find("Mine"), std::string::npos) << (*question)["message"];
        if (!add) {
            const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
            EXPECT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "note-draft-other-account.png"));
        }
        EXPECT_FALSE(program.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0))) << "given back before the answer";
        ASSERT_TRUE(program.driver().key(add ? "Return" : "Escape"));
        ASSERT_TRUE(program.waitFor("alert-closed")) << program.log();
        if (!add) {
            ASSERT_TRUE(program.waitFor("screen", isReadingScreen)) << program.log();
            EXPECT_FALSE(program.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0))) << "kept apart, yet given back";
            EXPECT_FALSE(onlyNoteHolds("Mine")) << "kept apart, yet saved";
            EXPECT_EQ(program.close(), 0) << program.log();
            ASSERT_TRUE(app::NoteDraft::read(*file)) << "the draft kept apart is gone";
            continue;
        }
        auto given = program.waitFor("note-editor");
        ASSERT_TRUE(given) << program.log();
        EXPECT_EQ((*given)["text"], "Mine");
        ASSERT_TRUE(program.waitFor("bar-items", [](const Line& line) { return line["screen"] == "app::EditNoteViewController"; }))
            << program.log();
        ASSERT_TRUE(program.driver().key("ctrl+s"));
        ASSERT_TRUE(program.waitFor("note-stored")) << program.log();
        EXPECT_TRUE(noteComesToHold(program, "Mine")) << ::testing::PrintToString(annotations());
        EXPECT_EQ(program.close(), 0) << program.log();
    }
}

// Publications switched in one data folder (a container app's) gave each other their drafts: a
// note typed in one came back in the next one's editor, to be saved among its notes. A draft is the
// publication's it was typed in: another publication's waits in its file, given back to none
// other, and comes back in its own.
TEST_F(NoteWindowTest, ADraftOfAnotherPublicationWaitsInItsFileForIt) {
    ReaderProgram program(home.path);
    const auto file = keptDraftOfMine(program);
    ASSERT_TRUE(file) << "no draft kept\n" << program.log();
    auto draft = app::NoteDraft::read(*file);
    ASSERT_TRUE(draft) << file->string();
    const std::optional<common::String> own = draft->publication;
    EXPECT_EQ(own, common::String(u"org.example.web.sample")) << "typed in the sample";

    const struct Case {
        const char* label;
        std::optional<common::String> publication;
        bool given;
    } cases[] = {{"another publication's", common::String(u"org.example.other"), false}, {"its own", own, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        draft = app::NoteDraft::read(*file);
        ASSERT_TRUE(draft) << "the draft is gone";
        draft->publication = c.publication;
        ASSERT_TRUE(draft->write(*file));
        ASSERT_TRUE(program.start()) << program.log();
        if (c.given) {
            auto given = program.waitForSinceStart("note-editor");
            ASSERT_TRUE(given) << "its own publication's draft was not given back\n" << program.log();
            EXPECT_EQ((*given)["text"], "Mine");
        } else {
            ASSERT_TRUE(program.waitFor("page")) << program.log();
            ASSERT_TRUE(program.waitForSettledWindow());
            EXPECT_FALSE(program.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0)))
                << "another publication's draft was given back here";
        }
        EXPECT_EQ(program.close(), 0) << program.log();
    }
    draft = app::NoteDraft::read(*file);
    ASSERT_TRUE(draft) << "the draft is gone";
    EXPECT_EQ(draft->publication, own);
}

}  // namespace
