#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Screen;
}

namespace app {

class UnsavedText;

/// What closing the window does with text the reader typed and has not saved (UnsavedText). A
/// close the reader asks for (Ctrl+Q, Ctrl+W, the close button, the desktop's close) asks first, as
/// GNOME's editors do: Save saves the text and closes, Discard closes without it, Cancel (Escape)
/// keeps the window and the text; a save that fails keeps the window, whose screen says why. An
/// end that cannot ask (SIGTERM, a session's end) keeps the text as a draft for the next start and
/// closes. Main thread only.
class WindowClosing {
public:
    enum class Way { Asked, Ending };
    enum class Answer { Cancel, Discard, Save };
    enum class Outcome {
        /// Nothing (more) is unsaved, or it was kept: the window closes.
        Close,
        /// The question is to be shown.
        Ask,
        /// The window stays: the question is shown already, or was answered so.
        Stay,
    };

    /// `root` gives the window's first screen, under which unsaved text is looked for.
    explicit WindowClosing(std::function<std::shared_ptr<platform::Screen>()> root);
    ~WindowClosing();
    WindowClosing(const WindowClosing&) = delete;
    WindowClosing& operator=(const WindowClosing&) = delete;

    Outcome request(Way way);
    /// The reader's answer to the question: Close or Stay.
    Outcome answer(Answer answer);
    bool asking() const { return mAsking; }

    /// The GTK part: the question over `window` (a GtkWindow), shown again when it is shown
    /// already; each answer goes to answer(), and `close` runs when one closes the window.
    void showQuestion(void* window, std::function<void()> close);
    /// The question's heading, as the dialog shows it.
    static const char* const QuestionHeading;

private:
    std::vector<std::shared_ptr<UnsavedText>> unsaved() const;
    void setAsking(bool asking);

    std::function<std::shared_ptr<platform::Screen>()> mRoot;
    bool mAsking = false;
    struct Native;
    std::unique_ptr<Native> mNative;
};

}  // namespace app
