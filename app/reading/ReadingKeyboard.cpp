#include "reading/ReadingKeyboard.h"

namespace app {

ReadingKeyboard::Answer ReadingKeyboard::decide(Moment moment, const Facts& facts) {
    if (!facts.pageText) {
        // The page being written holds it meanwhile, unless something lies over the page or the
        // keyboard is where the reader put it.
        if (!facts.comingPage || facts.covered || facts.focusTyping || facts.focusInBar) return Answer::NoPage;
        if ((moment == Moment::WindowActive || moment == Moment::BarHidden) && !facts.focusLost) return Answer::NoPage;
        return Answer::Held;
    }
    if (facts.covered) return Answer::Covered;
    // The window back, or a bar gone, moves no keyboard the reader put somewhere that is still there.
    if ((moment == Moment::WindowActive || moment == Moment::BarHidden) && !facts.focusLost) return Answer::Kept;
    // The highlight colours taking the action bar's place take its keyboard too.
    if (moment == Moment::BarHidden && facts.focusLeftABar && facts.barShown) return Answer::ToBar;
    if (!facts.pageDrawn) return Answer::Later;
    if (facts.focusTyping || facts.focusInBar) return Answer::Kept;
    return Answer::Given;
}

const char* ReadingKeyboard::momentName(Moment moment) {
    switch (moment) {
        case Moment::PageShown: return "page-shown";
        case Moment::PageDrawn: return "page-drawn";
        case Moment::ScreenClosed: return "screen-closed";
        case Moment::DrawerClosed: return "drawer-closed";
        case Moment::WindowClosed: return "window-closed";
        case Moment::WindowActive: return "window-active";
        case Moment::BarHidden: return "bar-hidden";
    }
    return "";
}

const char* ReadingKeyboard::answerName(Answer answer) {
    switch (answer) {
        case Answer::Given: return "given";
        case Answer::Kept: return "kept";
        case Answer::ToBar: return "to-bar";
        case Answer::Later: return "later";
        case Answer::Held: return "held";
        case Answer::Covered: return "covered";
        case Answer::NoPage: return "no-page";
    }
    return "";
}

}  // namespace app
