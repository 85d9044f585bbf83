#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace app {

class UnsavedText;

/// The one rule for every way out of a screen holding text the reader typed and has not saved
/// (UnsavedText): the window's close (Ctrl+Q, Ctrl+W, the close button, the desktop's close) and
/// the editor's own Back (Escape). A way out the reader asks for asks first, as GNOME's editors
/// do: Save saves the text and goes, Discard goes without it, Cancel (Escape) stays with the text;
/// a save that fails stays, and the screen says why. An end that cannot ask (SIGTERM, a session's
/// end) keeps the text as a draft for the next start and goes. One question is shown at a time in
/// the program: a second way out asked for while one is shown stays and shows that one again.
/// Main thread only.
class UnsavedTextQuestion {
public:
    enum class Way { Asked, Ending };
    enum class Answer { Cancel, Discard, Save };
    enum class Outcome {
        /// Nothing (more) is unsaved, or it was kept: the way out goes on.
        Close,
        /// The question is to be shown.
        Ask,
        /// It stays: a question is shown already, or was answered so.
        Stay,
    };
    using Texts = std::function<std::vector<std::shared_ptr<UnsavedText>>()>;

    /// `texts` gives the unsaved texts the way out would lose, asked anew at each step.
    explicit UnsavedTextQuestion(Texts texts);
    ~UnsavedTextQuestion();
    UnsavedTextQuestion(const UnsavedTextQuestion&) = delete;
    UnsavedTextQuestion& operator=(const UnsavedTextQuestion&) = delete;

    Outcome request(Way way);
    /// The reader's answer to the question: Close or Stay.
    Outcome answer(Answer answer);
    bool asking() const { return mAsking; }

    /// The GTK part: the question over `window` (a GtkWindow), or the question shown already
    /// (this one's or another's) presented again; each answer goes to answer(), and `close` runs
    /// when one lets the way out go on.
    void showQuestion(void* window, std::function<void()> close);
    /// The question's heading, as the dialog shows it.
    static const char* const Heading;

private:
    void setAsking(bool asking);
    /// The question shown now, of any way out: one at a time.
    static const UnsavedTextQuestion*& shown();

    Texts mTexts;
    bool mAsking = false;
    struct Native;
    std::unique_ptr<Native> mNative;
};

}  // namespace app
