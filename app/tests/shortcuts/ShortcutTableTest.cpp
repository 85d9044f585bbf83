#include "shortcuts/ShortcutKeys.h"
#include "shortcuts/ShortcutTable.h"

#include "platform/ui/KeyGestureMap.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace app {
namespace {

using Context = ShortcutTable::Context;
using Binder = ShortcutTable::Binder;
using Key = platform::KeyGestureMap::Key;

/// An accelerator as a comparable value: its modifiers (sorted, lower-case) and its key (single
/// letters lower-case, as GTK matches them).
struct Accelerator {
    std::set<std::string> modifiers;
    std::string key;
    bool operator<(const Accelerator& other) const {
        return std::tie(modifiers, key) < std::tie(other.modifiers, other.key);
    }
    std::string text() const {
        std::string out;
        for (const std::string& m : modifiers) out += "<" + m + ">";
        return out + key;
    }
};

Accelerator parse(const std::string& text) {
    Accelerator out;
    std::size_t at = 0;
    while (at < text.size() && text[at] == '<') {
        const std::size_t end = text.find('>', at);
        std::string name = text.substr(at + 1, end - at - 1);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        out.modifiers.insert(name == "primary" || name == "ctrl" ? "control" : name);
        at = end + 1;
    }
    out.key = text.substr(at);
    if (out.key.size() == 1) out.key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out.key[0])));
    return out;
}

Key gestureKeyOf(const std::string& key) {
    static const std::map<std::string, Key> keys = {
        {"Left", Key::Left},     {"Right", Key::Right},  {"Page_Up", Key::PageUp},  {"Page_Down", Key::PageDown},
        {"plus", Key::Plus},     {"equal", Key::Plus},   {"KP_Add", Key::Plus},     {"minus", Key::Minus},
        {"KP_Subtract", Key::Minus}, {"0", Key::Zero},   {"KP_0", Key::Zero},       {"F9", Key::F9},
        {"F10", Key::F10},       {"Menu", Key::Menu},    {"Escape", Key::Escape}};
    auto found = keys.find(key);
    return found == keys.end() ? Key::Other : found->second;
}

platform::KeyGestureMap::Modifiers modifiersOf(const Accelerator& accelerator) {
    return {accelerator.modifiers.count("control") > 0, accelerator.modifiers.count("alt") > 0,
            accelerator.modifiers.count("shift") > 0};
}

std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t space = text.find(' ', at);
        out.emplace_back(text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
    return out;
}

// Within a context no key does two things, and a key of the whole window is taken by no screen.
TEST(ShortcutTableTest, NoAcceleratorIsBoundTwiceInOneContextOrBesideTheWindowsKeys) {
    std::map<Context, std::map<Accelerator, std::string>> seen;
    for (const auto& row : ShortcutTable::all()) {
        EXPECT_FALSE(row.title.empty()) << row.name;
        for (const std::string& text : split(row.accelerators)) {
            ASSERT_FALSE(text.empty()) << row.name << ": an empty accelerator (two spaces?)";
            const Accelerator accelerator = parse(text);
            auto [at, added] = seen[row.context].emplace(accelerator, std::string(row.name));
            EXPECT_TRUE(added) << accelerator.text() << " is both " << at->second << " and " << row.name;
        }
    }
    for (const auto& [accelerator, action] : seen[Context::Window]) {
        for (const auto& [context, keys] : seen) {
            if (context == Context::Window) continue;
            auto clash = keys.find(accelerator);
            EXPECT_EQ(clash, keys.end()) << accelerator.text() << " is the window's " << action << " and also "
                                         << (clash == keys.end() ? "" : clash->second);
        }
    }
}

// Every named action has one row, and the shortcuts window lists every row once, under its
// context's title, with its keys and its words; the builder text carries them escaped.
TEST(ShortcutTableTest, TheShortcutsWindowListsEveryActionOnce) {
    std::set<std::string_view> names;
    for (int k = 0; k < static_cast<int>(ShortcutAction::Count); ++k) {
        const auto* row = ShortcutTable::find(static_cast<ShortcutAction>(k));
        ASSERT_NE(row, nullptr) << "action " << k << " has no row";
        EXPECT_EQ(static_cast<int>(row->action), k);
        EXPECT_TRUE(names.insert(row->name).second) << "two actions are named " << row->name;
    }
    EXPECT_EQ(ShortcutTable::all().size(), static_cast<std::size_t>(ShortcutAction::Count));
    std::map<ShortcutAction, std::pair<std::string, ShortcutTable::OverlayRow>> listed;
    for (const auto& group : ShortcutTable::overlayModel()) {
        EXPECT_FALSE(group.rows.empty()) << group.title;
        for (const auto& row : group.rows) {
            EXPECT_TRUE(listed.emplace(row.action, std::make_pair(group.title, row)).second) << row.title;
        }
    }
    const std::string builder = ShortcutTable::overlayBuilderText();
    EXPECT_EQ(builder.find("<Control>"), std::string::npos) << "accelerators are escaped in the builder text";
    for (const auto& row : ShortcutTable::all()) {
        auto found = listed.find(row.action);
        ASSERT_NE(found, listed.end()) << row.name << " is not in the shortcuts window";
        EXPECT_EQ(found->second.first, ShortcutTable::contextTitle(row.context)) << row.name;
        EXPECT_EQ(found->second.second.accelerators, row.accelerators);
        EXPECT_EQ(found->second.second.title, row.title);
        EXPECT_NE(builder.find(std::string(row.title)), std::string::npos) << row.title;
    }
    EXPECT_EQ(listed.size(), ShortcutTable::all().size());
}

// The shortcuts window lists only the rows whose keys act, and as many colour keys as the
// highlight bar has colours; a context left without rows has no group.
TEST(ShortcutTableTest, TheShortcutsWindowListsOnlyTheKeysThatActAndTheColoursThereAre) {
    ShortcutTable::ShownKeys shown;
    shown.acts = [](ShortcutAction action) {
        const ShortcutTable::Shortcut* row = ShortcutTable::find(action);
        return row && row->context != Context::Audio && action != ShortcutAction::RevealVersion;
    };
    shown.highlightColours = 6;
    std::set<std::string> groups;
    bool colours = false;
    for (const auto& group : ShortcutTable::overlayModel(shown)) {
        groups.insert(group.title);
        for (const auto& row : group.rows) {
            EXPECT_NE(row.action, ShortcutAction::PlayPause);
            EXPECT_NE(row.action, ShortcutAction::RevealVersion);
            if (row.action != ShortcutAction::HighlightColour) continue;
            colours = true;
            EXPECT_EQ(row.accelerators, "1 2 3 4 5 6");
            EXPECT_EQ(row.title, "Highlight in colour 1 to 6");
        }
    }
    EXPECT_TRUE(colours);
    EXPECT_FALSE(groups.count("Audio"));
    EXPECT_FALSE(groups.count("About"));
    EXPECT_TRUE(groups.count("Reading screen"));
    const std::string builder = ShortcutTable::overlayBuilderText(shown);
    EXPECT_EQ(builder.find("Play or pause"), std::string::npos);
    EXPECT_NE(builder.find("Highlight in colour 1 to 6"), std::string::npos);

    // One colour, and none.
    shown.highlightColours = 1;
    for (const auto& group : ShortcutTable::overlayModel(shown)) {
        for (const auto& row : group.rows) {
            if (row.action == ShortcutAction::HighlightColour) {
                EXPECT_EQ(row.accelerators + ": " + row.title, "1: Highlight in the colour");
            }
        }
    }
    shown.highlightColours = 0;
    for (const auto& group : ShortcutTable::overlayModel(shown)) {
        for (const auto& row : group.rows) EXPECT_NE(row.action, ShortcutAction::HighlightColour);
    }
}

// The shortcuts window stays narrow and shows each row once (its columns were 1,455 px wide
// together, on a 1,280 px screen; then a row too long for a line went on, under the same words,
// on a second row: "Scroll the page" and "Wider line spacing" were listed twice): every row of
// the table fits one line of few keys, a keypad key or "equal" beside the key cap that shows it
// too is not listed again ("Ctrl+- / Ctrl+-"), and the colour keys are a range.
TEST(ShortcutTableTest, TheShortcutsWindowShowsEachRowOnceOnOneShortLine) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"F11", "F11"},
        {"Right <Alt>Right", "Right <Alt>Right"},
        {"Up Down space <Shift>space Home End", "Up Down space <Shift>space Home End"},
        {"<Control>plus <Control>equal <Control>KP_Add", "<Control>plus"},
        {"<Control><Alt>plus <Control><Alt>equal <Control><Alt>KP_Add", "<Control><Alt>plus"},
        {"<Control>minus <Control>KP_Subtract", "<Control>minus"},
        {"<Control>0 <Control>KP_0", "<Control>0"},
        // A keypad key, or "equal", alone or under other modifiers than its twin's, is listed.
        {"KP_Enter", "KP_Enter"},
        {"<Shift>KP_Add <Control>plus", "<Shift>KP_Add <Control>plus"},
        {"<Control>equal", "<Control>equal"},
        {"<Shift>equal <Control>plus", "<Shift>equal <Control>plus"},
        {"<Control><Shift><Alt>x", "<Control><Shift><Alt>x"},
        {"<Control><Shift><Alt><Super>x Home", "<Control><Shift><Alt><Super>x Home"},
        {"1 2 3 4 5 6 7 8 9", "1...9"},
        {"1 2", "1 2"},
        {"1 3 4", "1 3 4"},
        {"0 1 2 3 4 5 6 7 8 9 a b c d", "0...9 a...d"},
        {"x 1 2 3 Home", "x 1...3 Home"},
        {"a b", "a b"},
        {"", ""},
    };
    for (const auto& [accelerators, shown] : cases) {
        EXPECT_EQ(ShortcutTable::overlayKeys(accelerators), shown) << accelerators;
    }
    EXPECT_EQ(ShortcutTable::keyCaps("<Control><Alt>plus"), 3);
    EXPECT_EQ(ShortcutTable::keyCaps("Up Down"), 2);
    EXPECT_EQ(ShortcutTable::keyCaps("1...9"), 1);
    const std::string builder = ShortcutTable::overlayBuilderText();
    for (const auto& row : ShortcutTable::all()) {
        EXPECT_LE(ShortcutTable::keyCaps(ShortcutTable::overlayKeys(row.accelerators)), ShortcutTable::MaxKeysPerLine)
            << row.name << ": \"" << row.accelerators << "\" takes more than a line";
        // Its words once, on one row.
        const std::string title = "<property name=\"title\">" + std::string(row.title) + "</property>";
        const std::size_t first = builder.find(title);
        EXPECT_NE(first, std::string::npos) << row.name;
        EXPECT_EQ(builder.find(title, first + 1), std::string::npos) << row.name << " is listed twice";
    }
    EXPECT_EQ(builder.find("&lt;Control&gt;&lt;Alt&gt;equal"), std::string::npos);
    EXPECT_NE(builder.find("&lt;Control&gt;&lt;Alt&gt;plus"), std::string::npos);
    EXPECT_EQ(builder.find("KP_"), std::string::npos);
    EXPECT_NE(builder.find("1...9"), std::string::npos);
}

// The key caps read as words where the toolkit writes a key by its code name.
TEST(ShortcutTableTest, KeyCapsReadAsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"Page_Down", "Page Down"}, {"Page_Up", "Page Up"}, {"Ctrl", "Ctrl"}, {"_", "_"}, {"+", "+"}, {"", ""},
    };
    for (const auto& [shown, text] : cases) EXPECT_EQ(ShortcutTable::keyCapText(shown), text) << shown;
}

// The arrows turn a chapter page's chapter at once, as the window says; the page keys scroll first.
TEST(ShortcutTableTest, TheRowsSayWhatTheKeysDoOnAChapterPage) {
    EXPECT_EQ(ShortcutTable::find(ShortcutAction::ChapterNext)->accelerators, "Right <Alt>Right");
    EXPECT_EQ(ShortcutTable::find(ShortcutAction::ChapterNext)->title, "Next chapter");
    EXPECT_EQ(ShortcutTable::find(ShortcutAction::ChapterPrevious)->accelerators, "Left <Alt>Left");
    EXPECT_EQ(ShortcutTable::find(ShortcutAction::PageNext)->accelerators, "Page_Down");
    for (const auto& row : ShortcutTable::all()) {
        EXPECT_EQ(std::string(row.title).find("Next page"), std::string::npos) << row.name;
    }
}

// In a right-to-left text the window lists the plain and shifted arrows of the chapter and verse
// rows the way they act there (Left for the next chapter); Alt with the arrows, the window's way
// back and on, and every other row stay as they are.
TEST(ShortcutTableTest, InARightToLeftTextTheArrowsOfTheReadingRowsAreListedTheOtherWayRound) {
    ShortcutTable::ShownKeys shown;
    shown.readingRightToLeft = true;
    std::map<ShortcutAction, std::string> listed;
    for (const auto& group : ShortcutTable::overlayModel(shown)) {
        for (const auto& row : group.rows) listed[row.action] = row.accelerators;
    }
    const std::pair<ShortcutAction, const char*> mirrored[] = {
        {ShortcutAction::ChapterNext, "Left <Alt>Right"},
        {ShortcutAction::ChapterPrevious, "Right <Alt>Left"},
        {ShortcutAction::VerseSelectNext, "<Shift>Down <Shift>Left"},
        {ShortcutAction::VerseSelectPrevious, "<Shift>Up <Shift>Right"},
        {ShortcutAction::NextSection, "<Control>Right"},
        {ShortcutAction::ForwardTen, "<Control><Shift>Right"},
        {ShortcutAction::PageNext, "Page_Down"},
    };
    for (const auto& [action, keys] : mirrored) EXPECT_EQ(listed[action], keys) << ShortcutTable::find(action)->name;
    for (const auto& group : ShortcutTable::overlayModel(ShortcutTable::ShownKeys{})) {
        for (const auto& row : group.rows) {
            EXPECT_EQ(row.accelerators, ShortcutTable::find(row.action)->accelerators) << "left to right: as the table has it";
        }
    }
}

// Triggers join a row's keys as GTK's parser takes alternatives; no row binds nothing.
TEST(ShortcutTableTest, TriggersJoinTheRowsKeysAndNoRowBindsNothing) {
    EXPECT_EQ(ShortcutTable::trigger(ShortcutAction::ShowShortcuts), "<Control>question|F1");
    EXPECT_EQ(ShortcutTable::trigger(ShortcutAction::Books), "<Control>b");
    EXPECT_EQ(ShortcutTable::accelerators(ShortcutAction::HighlightColour),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(ShortcutTable::trigger(ShortcutAction::Count), "");
    EXPECT_TRUE(ShortcutTable::accelerators(ShortcutAction::Count).empty());
}

// A page's script gets the verse rows' keys as its key presses name them, modifiers and all.
TEST(ShortcutTableTest, APagesScriptGetsTheRowsKeysAsItsKeyPressesNameThem) {
    const auto named = [](ShortcutAction action) {
        std::vector<std::string> keys;
        for (const ShortcutKeys::PageKey& key : ShortcutKeys::pageKeys(action)) {
            keys.push_back(std::string(key.control ? "Ctrl+" : "") + (key.alt ? "Alt+" : "") + (key.shift ? "Shift+" : "") +
                           "[" + key.key + "]");
        }
        return keys;
    };
    EXPECT_EQ(named(ShortcutAction::VerseSelect), (std::vector<std::string>{"[Enter]", "[ ]"}));
    EXPECT_EQ(named(ShortcutAction::VerseSelectNext), (std::vector<std::string>{"Shift+[ArrowDown]", "Shift+[ArrowRight]"}));
    EXPECT_EQ(named(ShortcutAction::VerseSelectPrevious), (std::vector<std::string>{"Shift+[ArrowUp]", "Shift+[ArrowLeft]"}));
    EXPECT_EQ(named(ShortcutAction::VerseActions), (std::vector<std::string>{"Shift+[F10]", "[ContextMenu]"}));
    EXPECT_TRUE(named(ShortcutAction::Count).empty());
}

// The rows of the gesture keys say what the platform's gesture map does: each of their keys is a
// gesture there, and each key combination the map turns into a gesture is in one of them.
TEST(ShortcutTableTest, TheGestureRowsMatchThePlatformsGestureMap) {
    std::set<std::pair<Key, std::tuple<bool, bool, bool>>> listed;
    for (const auto& row : ShortcutTable::all()) {
        if (row.binder != Binder::GestureMap) continue;
        for (const std::string& text : split(row.accelerators)) {
            const Accelerator accelerator = parse(text);
            const Key key = gestureKeyOf(accelerator.key);
            const auto modifiers = modifiersOf(accelerator);
            EXPECT_NE(platform::KeyGestureMap::translate(key, modifiers).kind, platform::KeyGestureMap::Kind::None)
                << row.name << ": " << text << " is no gesture";
            listed.insert({key, {modifiers.control, modifiers.alt, modifiers.shift}});
        }
    }
    const Key keys[] = {Key::Left, Key::Right, Key::PageUp, Key::PageDown, Key::Plus, Key::Minus,
                        Key::Zero, Key::F9,   Key::F10,   Key::Menu,     Key::Escape};
    for (Key key : keys) {
        for (int bits = 0; bits < 8; ++bits) {
            const platform::KeyGestureMap::Modifiers modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
            // Shift goes with Ctrl+plus on most layouts: the map ignores it beside Control.
            if (modifiers.control && modifiers.shift) continue;
            if (platform::KeyGestureMap::translate(key, modifiers).kind == platform::KeyGestureMap::Kind::None) continue;
            EXPECT_TRUE(listed.count({key, {modifiers.control, modifiers.alt, modifiers.shift}}))
                << "key " << static_cast<int>(key) << " with modifiers " << bits << " is a gesture the table does not list";
        }
    }
}

// Keys are bound from the table only: no source of the app outside the table's folder writes an
// accelerator or compares a key value of its own (so every key bound is in the shortcuts window).
TEST(ShortcutTableTest, NoSourceOfTheAppBindsAKeyOfItsOwn) {
    if (auto missing = testenv::missingVariable("KAV_SOURCE_DIR")) GTEST_SKIP() << *missing;
    const std::filesystem::path source = testenv::sourceDir();
    const std::string ownKeys[] = {"gtk_shortcut_trigger_parse_string(\"", "gtk_keyval_trigger_new(", "GDK_KEY_"};
    int looked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(source) / "app")) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos) continue;
        if (path.find("/app/shortcuts/") != std::string::npos) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& own : ownKeys) {
            EXPECT_EQ(text.find(own), std::string::npos) << path << " binds a key of its own (" << own << ")";
        }
        ++looked;
    }
    EXPECT_GT(looked, 100);
}

}  // namespace
}  // namespace app
