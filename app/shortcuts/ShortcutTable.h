#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The named actions a key can run; every one has its row in `ShortcutTable`.
enum class ShortcutAction {
    ShowShortcuts,
    Back,
    CloseWindow,
    Quit,
    PageNext,
    PagePrevious,
    ChapterNext,
    ChapterPrevious,
    ScrollLines,
    ScrollScreens,
    ScrollEnds,
    SidePanel,
    ContextMenu,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    LineSpacingUp,
    LineSpacingDown,
    Books,
    Chapters,
    Search,
    SearchBack,
    TextPanel,
    Layouts,
    Settings,
    AudioBar,
    MoreMenu,
    FullScreen,
    Home,
    HomeMenu,
    PlayPause,
    PreviousSection,
    NextSection,
    BackTen,
    ForwardTen,
    Repeat,
    Slower,
    Faster,
    SleepTimer,
    HighlightColour,
    RemoveHighlight,
    SaveNote,
    PopupBack,
    RadioPlay,
    PlanTabNext,
    PlanTabPrevious,
    PlanControl,
    PlanDays,
    RevealVersion,
    PickerRowNext,
    PickerRowPrevious,
    VerseNumbers,
    VerseSelect,
    VerseSelectNext,
    VerseSelectPrevious,
    VerseActions,
    SelectorOpen,
    SelectorPage,
    SelectorFind,
    QuizAnswers,
    QuizAnswerEnds,
    QuizPick,
    ListEntries,
    ListEnds,
    ListEndsControl,
    ListOpen,
    ListMenu,
    Count  ///< not an action: how many there are
};

/// Every key a reader can use, in one table of named actions, from which the keys are bound and
/// the shortcuts window (Ctrl+? or F1) is written. Accelerators are in GTK's syntax
/// (`<Control><Shift>l`); a row with several gives them separated by single spaces.
class ShortcutTable {
public:
    /// Where a key acts; each is one group of the shortcuts window.
    enum class Context {
        Window, Pages, Verses, Reading, Audio, Highlights, Selectors, NoteEditor, Radio, Plans, About, Pickers, Quiz, Lists
    };
    /// Who binds the key: a screen through `trigger()`, the platform's gesture keys
    /// (`platform/ui/KeyGestureMap`), or the page's web view itself.
    enum class Binder { Screen, GestureMap, WebView };

    struct Shortcut {
        ShortcutAction action = ShortcutAction::Count;
        std::string_view name;         ///< the action's name, for messages
        std::string_view accelerators; ///< one or more, space-separated
        Context context = Context::Window;
        Binder binder = Binder::Screen;
        std::string_view title;        ///< what the key does, as the shortcuts window says it
    };

    struct OverlayRow {
        ShortcutAction action = ShortcutAction::Count;
        std::string accelerators;
        std::string title;
    };
    struct OverlayGroup {
        std::string title;
        std::vector<OverlayRow> rows;
    };
    /// What the shortcuts window lists: the rows whose keys act (in this publication, on the
    /// screen shown), and as many highlight colour keys as the highlight bar has colours.
    struct ShownKeys {
        /// Whether the action's keys act; empty: every row is listed.
        std::function<bool(ShortcutAction)> acts;
        /// The highlight bar's colours, keys 1 up to their number (at most the row's nine).
        int highlightColours = 9;
        /// The page's text reads from right to left: the plain arrows of the chapter and verse
        /// rows act the other way round (Left turns to the next chapter), and are listed so.
        bool readingRightToLeft = false;
    };

    static const std::vector<Shortcut>& all();
    /// The row of `action`; null for one the table does not hold (a fault the tests catch).
    static const Shortcut* find(ShortcutAction action);
    /// The accelerators of `action` as a GTK shortcut trigger (alternatives joined by '|'), for
    /// `gtk_shortcut_trigger_parse_string`; empty (binding nothing, logged) without a row.
    static std::string trigger(ShortcutAction action);
    /// The accelerators of `action`, one entry each.
    static std::vector<std::string> accelerators(ShortcutAction action);
    static std::string_view contextTitle(Context context);

    /// The shortcuts window's content: one group per context, in the table's order, of the rows
    /// `shown` lists (a group without rows is left out).
    static std::vector<OverlayGroup> overlayModel(const ShownKeys& shown);
    /// Every row.
    static std::vector<OverlayGroup> overlayModel();
    /// The shortcuts window as GtkBuilder text (a `GtkShortcutsWindow` named "shortcuts"), each
    /// row once, on one line, with its keys as overlayKeys shows them.
    static std::string overlayBuilderText(const ShownKeys& shown);
    /// The most keys a row of the shortcuts window shows, a modifier counting as one: every row
    /// of the table fits in one line (its test holds the rows to it), so that the window's
    /// columns stay narrow enough for two of them on a screen and no row is shown twice.
    static constexpr int MaxKeysPerLine = 4;
    /// A row's accelerators (space-separated) as the window shows them, space-separated: a
    /// keypad key ("KP_Add"), and "equal" (the key that "plus" is written on), are left out
    /// beside the key with the same modifiers that shows as the same key cap; a run of three or
    /// more digits or letters in order is one range ("1...9", "a...z").
    static std::string overlayKeys(std::string_view accelerators);
    /// How many key caps those keys take, a modifier counting as one (a range as one).
    static int keyCaps(std::string_view keys);
    static std::string overlayBuilderText();
    /// A key cap's text as the window shows it: the toolkit writes a few keys by their code
    /// names ("Page_Down"), which read as words ("Page Down").
    static std::string keyCapText(std::string_view shown);
};

}  // namespace app
