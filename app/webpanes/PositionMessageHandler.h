#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class Book;

/// The web pane's side of the position scripts a book hands out: takes a script message (its
/// handler name and its body as JSON text) and files it in the book the pane shows.
///
/// Bodies come from the page, so they are checked before use: a position needs a text id that
/// is not empty and a finite number yTop (cut toward zero, clamped to 32 bits). Any other
/// body is logged and dropped. Main thread only.
class PositionMessageHandler {
public:
    static const common::String ADD_VERSE_POSITION;
    static const common::String ADD_SECTION_HEADING_POSITION;
    static const common::String FINISHED_UPDATING_VERSE_POSITIONS;
    /// Longer bodies are dropped unread.
    static constexpr std::size_t kMaxBodyLength = 64 * 1024;

    /// One posted position as read from a body.
    struct Position {
        common::String id;
        std::int32_t yTop = 0;
    };

    /// The provider gives the book the pane shows now, or none.
    explicit PositionMessageHandler(std::function<std::shared_ptr<Book>()> bookProvider);

    /// The handler names to register on the web view, in order.
    static const std::vector<common::String>& messageNames();
    /// Files the message; false for a name this handler does not know.
    bool receive(const common::String& name, const common::String& jsonBody);

    /// The position of a body; none (nothing logged) when it is not a valid one.
    static std::optional<Position> readPosition(const common::String& jsonBody);

private:
    void addVersePosition(const common::String& jsonBody);
    void addSectionHeadingPosition(const common::String& jsonBody);
    void finishedUpdatingVersePositions();

    std::function<std::shared_ptr<Book>()> mBookProvider;
};

}  // namespace app
