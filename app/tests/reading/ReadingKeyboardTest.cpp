#include "reading/ReadingKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using Moment = ReadingKeyboard::Moment;
using Answer = ReadingKeyboard::Answer;
using Facts = ReadingKeyboard::Facts;

// Every closing over the page gives its text the keyboard, unless something still lies over it,
// the page is not drawn yet (it takes it then) or the reader's keyboard is in a field, a popover
// or a selection bar; the window become active again and a bar hidden move only a keyboard that
// was lost on the way.
TEST(ReadingKeyboardTest, TheKeyboardGoesBackToThePageUnlessCoveredOrKeptWhereTheReaderPutIt) {
    Facts shown;
    shown.pageText = true;
    shown.pageDrawn = true;
    const auto with = [&shown](auto change) {
        Facts facts = shown;
        change(facts);
        return facts;
    };
    struct Case {
        std::string name;
        Moment moment;
        Facts facts;
        Answer answer;
    };
    const std::vector<Case> cases{
        {"a screen closed", Moment::ScreenClosed, shown, Answer::Given},
        {"the drawer closed", Moment::DrawerClosed, shown, Answer::Given},
        {"the Settings window closed", Moment::WindowClosed, shown, Answer::Given},
        {"a page shown", Moment::PageShown, shown, Answer::Given},
        {"a page drawn", Moment::PageDrawn, shown, Answer::Given},
        {"no page", Moment::ScreenClosed, with([](Facts& f) { f.pageText = false; }), Answer::NoPage},
        // The chapter's page being written (read again after a note saved): its view holds the
        // keyboard, which waited on the window's first control (the top bar's menu button).
        {"the page being written", Moment::ScreenClosed, with([](Facts& f) { f.pageText = false; f.comingPage = true; }),
         Answer::Held},
        {"the page being written, still covered", Moment::ScreenClosed,
         with([](Facts& f) { f.pageText = false; f.comingPage = f.covered = true; }), Answer::NoPage},
        {"the page being written, a field typed in", Moment::ScreenClosed,
         with([](Facts& f) { f.pageText = false; f.comingPage = f.focusTyping = true; }), Answer::NoPage},
        {"the page being written, the window active, the focus kept", Moment::WindowActive,
         with([](Facts& f) { f.pageText = false; f.comingPage = true; }), Answer::NoPage},
        {"the page being written, the window active, the focus lost", Moment::WindowActive,
         with([](Facts& f) { f.pageText = false; f.comingPage = f.focusLost = true; }), Answer::Held},
        {"still covered", Moment::ScreenClosed, with([](Facts& f) { f.covered = true; }), Answer::Covered},
        {"covered and lost", Moment::WindowActive, with([](Facts& f) { f.covered = f.focusLost = true; }), Answer::Covered},
        {"a page not drawn", Moment::PageShown, with([](Facts& f) { f.pageDrawn = false; }), Answer::Later},
        {"a field typed in", Moment::ScreenClosed, with([](Facts& f) { f.focusTyping = true; }), Answer::Kept},
        {"a selection bar", Moment::ScreenClosed, with([](Facts& f) { f.focusInBar = true; }), Answer::Kept},
        {"a selection bar at a page shown", Moment::PageShown, with([](Facts& f) { f.focusInBar = true; }), Answer::Kept},
        {"the window active, the focus kept", Moment::WindowActive, shown, Answer::Kept},
        {"the window active, the focus lost", Moment::WindowActive, with([](Facts& f) { f.focusLost = true; }), Answer::Given},
        {"the window active, lost, not drawn", Moment::WindowActive,
         with([](Facts& f) { f.focusLost = true; f.pageDrawn = false; }), Answer::Later},
        {"a bar hidden, the focus elsewhere", Moment::BarHidden, shown, Answer::Kept},
        {"a bar hidden with the focus in it", Moment::BarHidden, with([](Facts& f) { f.focusLost = true; }), Answer::Given},
        {"a bar hidden for another one", Moment::BarHidden,
         with([](Facts& f) { f.focusLost = f.focusLeftABar = f.barShown = true; }), Answer::ToBar},
        {"a bar hidden, another shown, the focus elsewhere", Moment::BarHidden, with([](Facts& f) { f.barShown = true; }),
         Answer::Kept},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadingKeyboard::answerName(ReadingKeyboard::decide(c.moment, c.facts)),
                  std::string(ReadingKeyboard::answerName(c.answer)))
            << c.name << " (" << ReadingKeyboard::momentName(c.moment) << ")";
    }
}

}  // namespace
}  // namespace app
