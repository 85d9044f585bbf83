/*
 * Keeps the shortcuts as rows of one constant table and derives from it both the keys to bind and
 * the text of the shortcuts window. Binding starts from a row's accelerators, split or joined into
 * a trigger. The window's text is made in steps: rows are picked and grouped by context, their
 * keys shortened for display, and the result written as XML for GtkBuilder. What the caller asks
 * to be shown changes the display only, so the bound keys stay as the table has them. Key lists
 * are text with one space between accelerators, and the splitting loops rely on that.
 */
#include "shortcuts/ShortcutTable.h"

#include "common/lang/Log.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

namespace app {

namespace {

using Shortcut = ShortcutTable::Shortcut;
using Context = ShortcutTable::Context;
using Binder = ShortcutTable::Binder;

// The order of the groups in the shortcuts window. A context that is not listed here has its rows
// left out of the window, though their keys can still be looked up, so a new context needs an
// entry here as well as a title.
constexpr Context kContexts[] = {Context::Window, Context::Pages, Context::Verses, Context::Reading, Context::Audio,
                                 Context::Highlights, Context::Selectors, Context::NoteEditor, Context::Radio, Context::Plans,
                                 Context::About, Context::Pickers, Context::Quiz, Context::Lists};

// Rows of one context appear in the window in the order they have here. The same keys may stand in
// several contexts, and nothing here checks for clashes. Each action should have one row, since a
// search stops at the first. The table is filled during start-up, so static initialisers in other
// source files cannot count on it being ready.
const std::vector<Shortcut> kTable = {
    // Anywhere in the window. Escape is the way back for every screen (a popover, a panel or a
    // screen over the window closes, full screen ends, a drag is cancelled).
    {ShortcutAction::ShowShortcuts, "show-shortcuts", "<Control>question F1", Context::Window, Binder::Screen, "Keyboard shortcuts"},
    {ShortcutAction::Back, "back", "Escape", Context::Window, Binder::GestureMap,
     "Go back, close, unselect the verses, or leave full screen"},
    {ShortcutAction::CloseWindow, "close-window", "<Control>w", Context::Window, Binder::Screen, "Close the window"},
    {ShortcutAction::Quit, "quit", "<Control>q", Context::Window, Binder::Screen, "Quit"},
    // The phone's gestures from the keyboard, translated by the platform. A chapter page scrolls
    // down, not sideways: the arrows turn its chapter at once, the page keys at its end.
    {ShortcutAction::PageNext, "page-next", "Page_Down", Context::Pages, Binder::GestureMap, "Down a screen; at a chapter's end, the next chapter"},
    {ShortcutAction::PagePrevious, "page-previous", "Page_Up", Context::Pages, Binder::GestureMap, "Up a screen; at a chapter's top, the previous chapter"},
    {ShortcutAction::ChapterNext, "chapter-next", "Right <Alt>Right", Context::Pages, Binder::GestureMap, "Next chapter"},
    {ShortcutAction::ChapterPrevious, "chapter-previous", "Left <Alt>Left", Context::Pages, Binder::GestureMap,
     "Previous chapter; elsewhere Alt+Left goes back"},
    {ShortcutAction::ScrollLines, "scroll-lines", "Up Down", Context::Pages, Binder::WebView, "Scroll the page a little"},
    {ShortcutAction::ScrollScreens, "scroll-screens", "space <Shift>space", Context::Pages, Binder::WebView,
     "Down or up a screen"},
    {ShortcutAction::ScrollEnds, "scroll-ends", "Home End", Context::Pages, Binder::WebView, "To the chapter's top or end"},
    {ShortcutAction::SidePanel, "side-panel", "F9", Context::Pages, Binder::GestureMap, "Open the menu"},
    {ShortcutAction::ContextMenu, "context-menu", "<Shift>F10 Menu", Context::Pages, Binder::GestureMap, "Context menu (a long press)"},
    {ShortcutAction::ZoomIn, "zoom-in", "<Control>plus <Control>equal <Control>KP_Add", Context::Pages, Binder::GestureMap, "Larger text"},
    {ShortcutAction::ZoomOut, "zoom-out", "<Control>minus <Control>KP_Subtract", Context::Pages, Binder::GestureMap, "Smaller text"},
    {ShortcutAction::ZoomReset, "zoom-reset", "<Control>0 <Control>KP_0", Context::Pages, Binder::GestureMap, "Text size as it was"},
    {ShortcutAction::LineSpacingUp, "line-spacing-up", "<Control><Alt>plus <Control><Alt>equal <Control><Alt>KP_Add", Context::Pages,
     Binder::GestureMap, "Wider line spacing"},
    {ShortcutAction::LineSpacingDown, "line-spacing-down", "<Control><Alt>minus <Control><Alt>KP_Subtract", Context::Pages, Binder::GestureMap,
     "Narrower line spacing"},
    // A chapter page's verse numbers, which take the keyboard in turn: the keys select verses as
    // taps do (the page's script, given these keys).
    {ShortcutAction::VerseNumbers, "verse-numbers", "Tab <Shift>Tab", Context::Verses, Binder::WebView,
     "To the next or previous verse number, from the verse in view"},
    {ShortcutAction::VerseSelect, "verse-select", "Return space", Context::Verses, Binder::WebView,
     "Select the verse of the number, or unselect it"},
    {ShortcutAction::VerseSelectNext, "verse-select-next", "<Shift>Down <Shift>Right", Context::Verses, Binder::WebView,
     "Select on to the next verse"},
    {ShortcutAction::VerseSelectPrevious, "verse-select-previous", "<Shift>Up <Shift>Left", Context::Verses,
     Binder::WebView, "Select on to the previous verse"},
    {ShortcutAction::VerseActions, "verse-actions", "<Shift>F10 Menu", Context::Verses, Binder::WebView,
     "The selected verses' actions, in the bar under the page"},
    // The reading screen's bars.
    {ShortcutAction::Books, "books", "<Control>b", Context::Reading, Binder::Screen, "Choose a book"},
    {ShortcutAction::Chapters, "chapters", "<Control>l", Context::Reading, Binder::Screen, "Choose a chapter"},
    {ShortcutAction::Search, "search", "<Control>f", Context::Reading, Binder::Screen, "Search, from the last query and its results"},
    {ShortcutAction::SearchBack, "search-back", "<Alt>Left", Context::Reading, Binder::GestureMap,
     "Back to the search results, from the chapter of the hit opened"},
    {ShortcutAction::TextPanel, "text-panel", "<Control><Shift>a", Context::Reading, Binder::Screen, "Text size and colours"},
    {ShortcutAction::Layouts, "layouts", "<Control><Shift>l", Context::Reading, Binder::Screen, "Choose a layout"},
    {ShortcutAction::Settings, "settings", "<Control>comma", Context::Reading, Binder::Screen, "Settings"},
    {ShortcutAction::AudioBar, "audio-bar", "<Control>m", Context::Reading, Binder::Screen, "Show or hide the audio bar"},
    {ShortcutAction::MoreMenu, "more-menu", "F10", Context::Reading, Binder::Screen, "More"},
    {ShortcutAction::FullScreen, "full-screen", "F11", Context::Reading, Binder::Screen, "Full screen"},
    {ShortcutAction::Home, "home", "<Alt>Home", Context::Reading, Binder::Screen, "Home"},
    {ShortcutAction::HomeMenu, "home-menu", "<Shift><Alt>Home", Context::Reading, Binder::Screen, "Home's menu (a long press)"},
    // The audio bar, wherever the focus is.
    {ShortcutAction::PlayPause, "play-pause", "<Control>space", Context::Audio, Binder::Screen, "Play or pause"},
    {ShortcutAction::PreviousSection, "previous-section", "<Control>Left", Context::Audio, Binder::Screen, "Previous section"},
    {ShortcutAction::NextSection, "next-section", "<Control>Right", Context::Audio, Binder::Screen, "Next section"},
    {ShortcutAction::BackTen, "back-ten", "<Control><Shift>Left", Context::Audio, Binder::Screen, "Back 10 seconds"},
    {ShortcutAction::ForwardTen, "forward-ten", "<Control><Shift>Right", Context::Audio, Binder::Screen, "Forward 10 seconds"},
    {ShortcutAction::Repeat, "repeat", "<Control>r", Context::Audio, Binder::Screen, "Repeat"},
    {ShortcutAction::Slower, "slower", "<Control>bracketleft", Context::Audio, Binder::Screen, "Slower"},
    {ShortcutAction::Faster, "faster", "<Control>bracketright", Context::Audio, Binder::Screen, "Faster"},
    {ShortcutAction::SleepTimer, "sleep-timer", "<Control><Shift>t", Context::Audio, Binder::Screen, "Sleep timer"},
    // The highlight bar over selected text: the n-th key is colour n.
    {ShortcutAction::HighlightColour, "highlight-colour", "1 2 3 4 5 6 7 8 9", Context::Highlights, Binder::Screen, "Highlight in colour 1 to 9"},
    {ShortcutAction::RemoveHighlight, "remove-highlight", "Delete", Context::Highlights, Binder::Screen, "Remove the highlight"},
    // The book, chapter and verse lists (grids), wherever they show: the arrows and Tab move the
    // keyboard over the cells.
    {ShortcutAction::SelectorOpen, "selector-open", "Return space", Context::Selectors, Binder::Screen,
     "Open the book, chapter or verse with the keyboard (Return only, while a name is typed)"},
    {ShortcutAction::SelectorPage, "selector-page", "Page_Down Page_Up", Context::Selectors, Binder::Screen,
     "Down or up a screen, the keyboard with it"},
    {ShortcutAction::SelectorFind, "selector-find",
     "0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t u v w x y z", Context::Selectors, Binder::Screen,
     "Type a book's name, spaces too, to go to it"},
    // The notes' popups and editor.
    {ShortcutAction::SaveNote, "save-note", "<Control>s", Context::NoteEditor, Binder::Screen, "Save the note"},
    {ShortcutAction::PopupBack, "popup-back", "<Alt>Left", Context::NoteEditor, Binder::Screen, "Back in the popup"},
    {ShortcutAction::RadioPlay, "radio-play", "<Control>space", Context::Radio, Binder::Screen, "Play or stop"},
    // The plan chooser's and the plan page's tabs, wherever the focus is on those screens.
    {ShortcutAction::PlanTabNext, "plan-tab-next", "<Control>Page_Down", Context::Plans, Binder::Screen, "Next tab"},
    {ShortcutAction::PlanTabPrevious, "plan-tab-previous", "<Control>Page_Up", Context::Plans, Binder::Screen, "Previous tab"},
    // Inside a plan's pages, whose controls Tab reaches in turn (the page's own keys).
    {ShortcutAction::PlanControl, "plan-control", "Return space", Context::Plans, Binder::WebView,
     "Press the button, pick the answer or tick the reading with the keyboard"},
    {ShortcutAction::PlanDays, "plan-days", "Left Right Home End", Context::Plans, Binder::WebView,
     "Along the row of days (Return opens the day)"},
    // The about page's three-finger tap.
    {ShortcutAction::RevealVersion, "reveal-version", "<Control>i", Context::About, Binder::Screen, "Show the app's version"},
    // The language and Bible pickers: from the search field, whose Enter picks the row chosen.
    {ShortcutAction::PickerRowNext, "picker-row-next", "Down", Context::Pickers, Binder::Screen, "Next row"},
    {ShortcutAction::PickerRowPrevious, "picker-row-previous", "Up", Context::Pickers, Binder::Screen, "Previous row"},
    // A quiz's question: its answers are one stop of Tab, a group the page's own keys move in.
    {ShortcutAction::QuizAnswers, "quiz-answers", "Up Down Left Right", Context::Quiz, Binder::WebView, "Between the answers"},
    {ShortcutAction::QuizAnswerEnds, "quiz-answer-ends", "Home End", Context::Quiz, Binder::WebView, "To the first or last answer"},
    {ShortcutAction::QuizPick, "quiz-pick", "Return space 1 2 3 4 5 6 7 8 9", Context::Quiz, Binder::WebView,
     "Pick the answer, or the answer of the number; press the button"},
    // The lists of bookmarks, notes, highlights and places read: one stop of Tab, its entries by
    // the page's own keys.
    {ShortcutAction::ListEntries, "list-entries", "Up Down Page_Up Page_Down", Context::Lists, Binder::WebView,
     "To the next or previous entry, or a screen on"},
    {ShortcutAction::ListEnds, "list-ends", "Home End", Context::Lists, Binder::WebView, "To the first or last entry"},
    {ShortcutAction::ListEndsControl, "list-ends-control", "<Control>Home <Control>End", Context::Lists, Binder::WebView,
     "To the first or last entry, as in other lists"},
    {ShortcutAction::ListOpen, "list-open", "Return", Context::Lists, Binder::WebView, "Open the entry"},
    {ShortcutAction::ListMenu, "list-menu", "<Shift>F10 Menu", Context::Lists, Binder::WebView, "The entry's menu"},
};

// Escapes text for XML, which accelerators need because their modifiers stand in angle brackets:
// "<Control>w" becomes "&lt;Control&gt;w". Going byte by byte does not harm UTF-8, as no byte of a
// multi-byte character equals one of these four. The ampersands added go straight to the output
// and are not escaped again.
std::string xmlText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Only the value is escaped. The name is written as it stands, so it must be a plain property name
// that needs no escaping.
std::string property(std::string_view name, std::string_view value) {
    return "<property name=\"" + std::string(name) + "\">" + xmlText(value) + "</property>";
}

/// The highlight row for that many colours: keys 1 up to their number; none without a colour.
std::optional<ShortcutTable::OverlayRow> shortcutHighlightRow(int colours) {
    // The keys come from the table's own row, so the window cannot offer a colour key that the row
    // does not have.
    const std::vector<std::string> keys = ShortcutTable::accelerators(ShortcutAction::HighlightColour);
    // The count is raised to 0 before the cast, as a negative number would turn into a huge
    // unsigned one. With nine keys in the row, -1 colours give 0 keys, 4 give 4 and 12 give 9.
    const std::size_t count = std::min(keys.size(), static_cast<std::size_t>(std::max(colours, 0)));
    // Also taken when the table has no row for the action, since the key list is then empty.
    if (count == 0) return std::nullopt;
    std::string accelerators;
    // Joined with single spaces, the form of the table's own rows, so that the later shortening
    // can read it: four colours give "1 2 3 4", which is then shown as "1...4".
    for (std::size_t k = 0; k < count; ++k) accelerators += (k == 0 ? "" : " ") + keys[k];
    const std::string title = count == 1 ? "Highlight in the colour" : "Highlight in colour 1 to " + std::to_string(count);
    return ShortcutTable::OverlayRow{ShortcutAction::HighlightColour, accelerators, title};
}

/// The row's keys in right-to-left text: a plain arrow, or one with Shift, of the rows that go
/// the way the text reads is the other one (Alt and the arrows is the window's way back and on,
/// which follows its controls).
std::string readingOrderKeys(ShortcutAction action, std::string_view accelerators) {
    using A = ShortcutAction;
    // Other rows keep their arrows, such as those that scroll a page or move among answers.
    if (action != A::ChapterNext && action != A::ChapterPrevious && action != A::VerseSelectNext &&
        action != A::VerseSelectPrevious) {
        return std::string(accelerators);
    }
    // Whole accelerators are compared, so one with Alt has no entry and passes unchanged: "Right
    // <Alt>Right" becomes "Left <Alt>Right".
    static const std::pair<std::string_view, std::string_view> kMirrored[] = {
        {"Right", "Left"}, {"Left", "Right"}, {"<Shift>Right", "<Shift>Left"}, {"<Shift>Left", "<Shift>Right"}};
    std::string keys;
    for (std::string_view rest = accelerators; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        std::string_view key = rest.substr(0, space);
        for (const auto& [from, to] : kMirrored) {
            if (key == from) {
                key = to;
                // Without leaving the loop here, "Right" turned into "Left" would meet the next
                // pair and be turned back into "Right".
                break;
            }
        }
        if (!keys.empty()) keys += ' ';
        keys += key;
        // Steps over the space; after the last key the rest becomes empty, which ends the loop.
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return keys;
}

}  // namespace

// Gives a reference to the table itself, not a copy; it stays valid while the program runs.
const std::vector<Shortcut>& ShortcutTable::all() { return kTable; }

// Gives a pointer into the table, or null when no row has the action. The caller does not own it,
// and it stays valid because the table is constant.
const Shortcut* ShortcutTable::find(ShortcutAction action) {
    auto found = std::find_if(kTable.begin(), kTable.end(), [&](const Shortcut& row) { return row.action == action; });
    return found == kTable.end() ? nullptr : &*found;
}

// Splits a row's key list at its spaces: "Left <Alt>Left" gives two entries. An action without a
// row is logged and gives an empty list, so callers that loop over the result simply do nothing.
std::vector<std::string> ShortcutTable::accelerators(ShortcutAction action) {
    std::vector<std::string> out;
    const Shortcut* row = find(action);
    if (!row) {
        KAV_LOG_ERROR("ShortcutTable: no row for action " + std::to_string(static_cast<int>(action)));
        return out;
    }
    std::string_view rest = row->accelerators;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        // When no space is left, the position is npos and the whole rest is taken. Two spaces in a
        // row would give an empty entry here, so the table must use single ones.
        out.emplace_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return out;
}

// Joins the keys with "|", which GTK's trigger syntax reads as alternatives: "Right <Alt>Right"
// becomes "Right|<Alt>Right". The string is empty when the action has no row.
std::string ShortcutTable::trigger(ShortcutAction action) {
    std::string joined;
    for (const std::string& accelerator : accelerators(action)) joined += (joined.empty() ? "" : "|") + accelerator;
    return joined;
}

std::string_view ShortcutTable::contextTitle(Context context) {
    // There is no default label, so a compiler that checks switches over enums can report a
    // context added without a title. The empty string at the end serves only values outside the
    // enum.
    switch (context) {
        case Context::Window: return "Window";
        case Context::Pages: return "Turning pages";
        case Context::Verses: return "Selecting verses";
        case Context::Reading: return "Reading screen";
        case Context::Audio: return "Audio";
        case Context::Highlights: return "Highlight bar";
        case Context::Selectors: return "Books, chapters and verses";
        case Context::NoteEditor: return "Notes";
        case Context::Radio: return "Radio";
        case Context::Plans: return "Reading plans";
        case Context::About: return "About";
        case Context::Pickers: return "Adding a Bible";
        case Context::Quiz: return "Quizzes";
        case Context::Lists: return "Bookmarks, notes, highlights and history";
    }
    return "";
}

// Goes through the whole table once per context, so a row's group depends on its context and not
// on where it stands in the table. Within a group the table's order is kept.
std::vector<ShortcutTable::OverlayGroup> ShortcutTable::overlayModel(const ShownKeys& shown) {
    std::vector<OverlayGroup> groups;
    for (Context context : kContexts) {
        OverlayGroup group{std::string(contextTitle(context)), {}};
        for (const Shortcut& row : kTable) {
            // Without a filter function every action is shown; with one, only the actions it
            // accepts.
            if (row.context != context || (shown.acts && !shown.acts(row.action))) continue;
            if (row.action == ShortcutAction::HighlightColour) {
                // This row is built anew because its keys and title depend on how many colours
                // there are. With no colour the row is left out, and the table's own title is not
                // used.
                if (auto colours = shortcutHighlightRow(shown.highlightColours)) group.rows.push_back(std::move(*colours));
                continue;
            }
            // The arrows are swapped in a copy made for display; the table is not touched.
            const std::string keys =
                shown.readingRightToLeft ? readingOrderKeys(row.action, row.accelerators) : std::string(row.accelerators);
            group.rows.push_back({row.action, keys, std::string(row.title)});
        }
        // A group whose rows were all filtered out is dropped, so no title stands over an empty
        // list.
        if (!group.rows.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<ShortcutTable::OverlayGroup> ShortcutTable::overlayModel() { return overlayModel(ShownKeys{}); }

// Shortens a key list for display in three steps: split it, drop keys that repeat another's cap,
// and fold runs into ranges. "<Control>plus <Control>equal <Control>KP_Add" comes out as
// "<Control>plus". The result is for the window only, as dropped keys are still bound.
std::string ShortcutTable::overlayKeys(std::string_view accelerators) {
    std::vector<std::string> keys;
    for (std::string_view rest = accelerators; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        // Extra spaces are tolerated here: an empty piece is skipped and never reaches the later
        // steps.
        if (space != 0) keys.emplace_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    // The modifiers and the key of an accelerator.
    const auto split = [](const std::string& key) {
        // The last ">" ends the modifiers, so "<Control><Alt>plus" splits into "<Control><Alt>"
        // and "plus", and a bare "F9" has empty modifiers.
        const std::size_t end = key.rfind('>');
        return end == std::string::npos ? std::make_pair(std::string(), key)
                                        : std::make_pair(key.substr(0, end + 1), key.substr(end + 1));
    };
    // A reverse search limited to position 0 tests whether the name begins with "KP_".
    const auto keypad = [&](const std::string& key) { return split(key).second.rfind("KP_", 0) == 0; };
    // A keypad key beside a main-keyboard key under the same modifiers shows as the same cap, as
    // "equal" beside "plus", the key it is the other face of.
    const auto twinShown = [&](const std::string& key) {
        const auto parts = split(key);
        const std::string& modifiers = parts.first;
        const std::string& name = parts.second;
        // Each key is compared with the full list, not with the keys kept so far, so the order in
        // the row does not matter. Two keys cannot drop each other: a keypad key gives way only to
        // a main-keyboard key, and "equal" only to "plus".
        return std::any_of(keys.begin(), keys.end(), [&](const std::string& other) {
            // Different modifiers make a different shortcut, so "<Control>KP_0" goes beside
            // "<Control>0" but would stay beside a plain "0".
            if (other == key || split(other).first != modifiers) return false;
            return (keypad(key) && !keypad(other)) || (name == "equal" && split(other).second == "plus");
        });
    };
    std::vector<std::string> kept;
    for (const std::string& key : keys) {
        if (!twinShown(key)) kept.push_back(key);
    }
    // Runs of three or more digits or letters in order, each as one range.
    const auto single = [](const std::string& key) {
        // A key with modifiers is longer than one character and so never joins a run. The cast is
        // needed because isalnum is undefined for negative char values.
        return key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])) != 0;
    };
    std::string shown;
    for (std::size_t i = 0; i < kept.size();) {
        std::size_t end = i + 1;
        // Each key must be the character right after the one before it. In "0 1 ... 9 a b ... z"
        // the run stops at "9", because "a" does not follow it, and the list is shown as "0...9
        // a...z".
        while (single(kept[i]) && end < kept.size() && single(kept[end]) &&
               kept[end][0] == static_cast<char>(kept[end - 1][0] + 1)) {
            ++end;
        }
        // Three dots between two keys are how GtkShortcutsShortcut writes a range. Only the first
        // and last key of the run are named.
        const std::string part = end - i >= 3 ? kept[i] + "..." + kept[end - 1] : kept[i];
        // A run of two is not folded: only its first key is written now, and the end is moved back
        // so that the second gets its own turn. "1 2" therefore stays "1 2".
        if (end - i < 3) end = i + 1;
        shown += (shown.empty() ? "" : " ") + part;
        // The end is at least one past the current index, so the loop always moves on.
        i = end;
    }
    return shown;
}

// Counts the caps needed to draw a key list: "<Control><Shift>a" makes 3, "Up Down" makes 2 and an
// empty list 0.
int ShortcutTable::keyCaps(std::string_view keys) {
    int caps = 0;
    for (std::string_view rest = keys; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        const std::string_view key = rest.substr(0, space);
        // Each modifier is a key cap of its own.
        if (!key.empty()) caps += 1 + static_cast<int>(std::count(key.begin(), key.end(), '<'));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return caps;
}

std::string ShortcutTable::overlayBuilderText() { return overlayBuilderText(ShownKeys{}); }

// Makes a key name readable on a cap by turning underscores into spaces: "Page_Down" becomes "Page
// Down".
std::string ShortcutTable::keyCapText(std::string_view shown) {
    std::string text(shown);
    // A single "_" is the underscore key itself.
    if (text.size() > 1) std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// Writes a GtkShortcutsWindow with one section, which holds a group per context and a shortcut per
// row. The text is built by hand, so each opened child and object must be closed in reverse order.
// Code that loads the window from the builder has to ask for the id "shortcuts".
std::string ShortcutTable::overlayBuilderText(const ShownKeys& shown) {
    std::string text = "<interface><object class=\"GtkShortcutsWindow\" id=\"shortcuts\">" + property("modal", "1") +
                       "<child><object class=\"GtkShortcutsSection\" id=\"section\">" + property("section-name", "shortcuts") +
                       property("max-height", "14");
    for (const OverlayGroup& group : overlayModel(shown)) {
        text += "<child><object class=\"GtkShortcutsGroup\">" + property("title", group.title);
        for (const OverlayRow& row : group.rows) {
            // The keys are shortened first and escaped afterwards; the other way round, the search
            // for ">" would not find the modifiers.
            text += "<child><object class=\"GtkShortcutsShortcut\">" + property("accelerator", overlayKeys(row.accelerators)) +
                    property("title", row.title) + "</object></child>";
        }
        text += "</object></child>";
    }
    // Closes the section, its child element, the window and the interface, in that order. Without
    // any group the text is still complete XML, with an empty section.
    return text + "</object></child></object></interface>";
}

}  // namespace app
