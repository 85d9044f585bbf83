#pragma once

#include "common/text/String.h"

#include <functional>
#include <memory>

namespace app {

class Book;
class BookCollection;

/// The owner of a quiz runner (the quiz pane): it shows the quiz pages, calls their functions
/// and plays the clips. The runner holds it weakly.
class QuizDelegate {
public:
    using ClipCompletion = std::function<void()>;

    virtual ~QuizDelegate() = default;

    /// Calls a function of the page now shown with its arguments as a JSON array (built by
    /// platform::ScriptArguments): values are data, never script text. Nothing happens before
    /// the page has finished loading.
    virtual void callQuizFunction(const common::String& functionName, const common::String& jsonArguments) = 0;
    /// The quiz book of the pane; none while it has none.
    virtual std::shared_ptr<Book> getBook() = 0;
    /// The collection of the pane; none while it has none.
    virtual std::shared_ptr<BookCollection> getBookCollection() = 0;
    /// Asks the runner for the page of the current state and loads it.
    virtual void loadQuizBookHtml() = 0;
    /// Plays the book's clip of that name and calls the completion once it has played to its
    /// end, or at once when there is nothing to play.
    virtual void playQuizAudioClip(const common::String& filename, ClipCompletion completion) = 0;
};

}  // namespace app
