#pragma once

#include "platform/ui/Screen.h"

#include <memory>
#include <vector>

namespace app {

/// A screen that holds text the reader typed and has not saved (the note editor), which closing
/// the window would lose: a close the reader asks for asks first (save, discard, cancel), and an
/// end that cannot ask (SIGTERM, a session's end) keeps the text for the next start. Main
/// thread only.
class UnsavedText {
public:
    virtual ~UnsavedText() = default;
    /// Whether the text differs from what is stored.
    virtual bool hasUnsavedText() const = 0;
    /// Saves it as the screen's own Save does; false when it could not be stored (the screen
    /// then says why and keeps the text).
    virtual bool saveUnsavedText() = 0;
    /// Keeps it at once for the next start, which gives it back.
    virtual void keepUnsavedText() = 0;
    /// The reader chose to lose it: nothing of it is kept.
    virtual void discardUnsavedText() = 0;
    /// A question about the text is shown over the window (true) or has gone (false): while it
    /// is shown the screen does not leave (a key that reached it before the question did).
    virtual void closeQuestionShown(bool shown) = 0;
};

/// The screens under `root` that hold unsaved text: in its navigation stacks, tabs, pages and
/// children, and what they present, shown or not.
std::vector<std::shared_ptr<UnsavedText>> unsavedTextUnder(const std::shared_ptr<platform::Screen>& root);

}  // namespace app
