#pragma once

#include "ApplicationCommon/Views/UnsavedTextQuestion.h"

#include <functional>
#include <memory>

namespace platform {
class Screen;
}

namespace app {

/// The window's close, kept with the window: what closing it does with text the reader typed and
/// has not saved, under any of its screens, by the rule every way out of such text follows
/// (UnsavedTextQuestion). A close the reader asks for (Ctrl+Q, Ctrl+W, the close button, the
/// desktop's close) asks first; the end of the session (a signal) keeps the text as a draft and
/// closes. Main thread only.
class WindowClosing {
public:
    using Way = UnsavedTextQuestion::Way;
    using Answer = UnsavedTextQuestion::Answer;
    using Outcome = UnsavedTextQuestion::Outcome;

    /// `root` gives the window's first screen, under which unsaved text is looked for.
    explicit WindowClosing(std::function<std::shared_ptr<platform::Screen>()> root);
    ~WindowClosing();
    WindowClosing(const WindowClosing&) = delete;
    WindowClosing& operator=(const WindowClosing&) = delete;

    Outcome request(Way way) { return mQuestion.request(way); }
    /// The reader's answer to the question: Close or Stay.
    Outcome answer(Answer answer) { return mQuestion.answer(answer); }
    bool asking() const { return mQuestion.asking(); }

    /// The GTK part: takes the close request of `window` (a GtkWindow) until this is gone;
    /// `closed` runs when the window is to close.
    void attach(void* window, std::function<void()> closed);
    /// The session ends (a log-out, a shutdown, the terminal closed) and nothing can be asked:
    /// the program's other windows close as the reader would close them (a question over the
    /// window is answered Cancel), unsaved text is kept for the next start, and `closed` runs.
    void end();

private:
    UnsavedTextQuestion mQuestion;
    void* mWindow = nullptr;
    std::function<void()> mClosed;
};

}  // namespace app
