#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace app {

/// The one owner of the reading screen's keyboard. Whatever closes over the page (a screen
/// presented or pushed over it, a popover or panel, the drawer, a window of the app such as
/// Settings or the shortcuts window, the selection's bars) and every page shown (also one loaded
/// before it is drawn) asks it to give the keyboard back (giveBack), so that the page keys turn
/// and scroll the page shown; it gives the page's text the keyboard unless something still lies
/// over the page or the reader's keyboard is where the reader put it: in a field being typed in,
/// an open popover or a selection bar shown. A page not drawn yet takes it once drawn; a page
/// being written for the chapter shown (read again, as after a note saved) holds it in its view
/// until it is shown, so that no key lands meanwhile on a control of the window; the window
/// given its focus back (another window of the app closed, the desktop's focus returned) takes
/// it where its own focus was lost on the way. With two panes the pane the reader's keyboard was
/// in takes it back, and a pane's page that Tab or Shift+Tab moves the keyboard into puts it on
/// its first or last stop in view (ReadingPaneFocus). With status reports on, each answer is a
/// "keyboard" line (`after=MOMENT answer=ANSWER`). Main thread only.
class ReadingKeyboard {
public:
    /// What has just happened.
    enum class Moment { PageShown, PageDrawn, ScreenClosed, DrawerClosed, WindowClosed, WindowActive, BarHidden };
    enum class Answer {
        /// The page's text has the keyboard now.
        Given,
        /// The keyboard stays where the reader put it.
        Kept,
        /// A selection bar left with the keyboard in it: the one that took its place has it.
        ToBar,
        /// The page is not drawn yet: it takes the keyboard once drawn.
        Later,
        /// The page of the chapter shown is being written (read again, as after a note saved):
        /// its view holds the keyboard until it is shown, so that no key lands on a control of
        /// the window meanwhile.
        Held,
        /// Something still lies over the page: its closing gives the keyboard back.
        Covered,
        /// No page shows text.
        NoPage,
    };
    /// Where the keyboard is, and what lies over the page, when the owner is asked.
    struct Facts {
        bool pageText = false;
        /// Without a page shown: the page of the chapter is being written.
        bool comingPage = false;
        bool pageDrawn = false;
        bool covered = false;
        /// The focus is nowhere the reader can use: none, not drawn, outside the window, or in a
        /// selection bar that hides.
        bool focusLost = false;
        /// The focus is in a field being typed in, or in an open popover.
        bool focusTyping = false;
        /// The focus is in a selection bar that is shown.
        bool focusInBar = false;
        /// The focus was in a selection bar that hides, and another one is shown.
        bool focusLeftABar = false;
        bool barShown = false;
    };
    /// The answer for those facts after that moment.
    static Answer decide(Moment moment, const Facts& facts);
    static const char* momentName(Moment moment);
    static const char* answerName(Answer answer);

    /// What the reading screen tells the owner.
    struct Host {
        /// Something lies over the page (a screen presented or pushed, the drawer, the Settings window).
        std::function<bool()> covered;
        /// The web views (a GtkWidget* each) of the panes of the page shown, pane 1's first;
        /// none without a page. The one the reader's keyboard was in last takes it back.
        std::function<std::vector<void*>()> pageTexts;
        /// The web view (a GtkWidget*) of the page being written for the chapter shown, before it
        /// is shown; null for none.
        std::function<void*()> comingPageText;
        /// The selection bars (a GtkWidget* each) and whether each is shown: a focus in one shown
        /// stays there, one left in a bar that hides goes back to the page.
        struct Bar {
            void* widget = nullptr;
            bool shown = false;
        };
        std::function<std::vector<Bar>()> bars;
    };
    explicit ReadingKeyboard(Host host);
    ~ReadingKeyboard();
    ReadingKeyboard(const ReadingKeyboard&) = delete;
    ReadingKeyboard& operator=(const ReadingKeyboard&) = delete;

    /// Watches the window of `widget` (a GtkWidget*, rooted now or later): each time it becomes
    /// the active window again, the keyboard is given back (Moment::WindowActive). Once.
    void watchWindow(void* widget);
    /// Gives the page's text the keyboard after `moment`, now or once its page is drawn.
    Answer giveBack(Moment moment);
    /// The first control of a bar (a GtkWidget*) takes the keyboard, once the bar draws it.
    static void focusBar(void* bar);
    /// Whether a selection bar that shows has the keyboard.
    bool inBar() const { return facts().focusInBar; }

    /// What the watches hold of the owner (weakly).
    struct State;

private:
    Facts facts() const;
    /// The web view of the page shown that takes the keyboard; null without a page.
    void* pageText() const;
    /// Watches the window's focus going into a pane's text.
    void watchFocus(void* window);
    /// Waits for the page's web view to be drawn (once per view).
    void awaitDrawn(void* view);
    /// The app gives the web view the keyboard; whether it took it.
    bool grant(void* view);
    /// The view of the page being written takes the keyboard, now or once drawn.
    Answer holdForComingPage();
    void report(Moment moment, Answer answer) const;

    Host mHost;
    std::shared_ptr<State> mState;
};

}  // namespace app
