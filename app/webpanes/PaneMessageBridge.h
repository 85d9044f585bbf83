#pragma once

#include "common/text/String.h"
#include "interfaces/KeyedLink.h"
#include "platform/core/Value.h"
#include "platform/web/ScrollBridge.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class PaneMessageReceiver;

/// The app's side of the script messages of a pane's page: nine named handlers whose bodies
/// arrive as JSON text. Bodies come from the page and are treated as input: each is read
/// whole (at most kMaxBodyLength) and must have its handler's type; an element bottom must be
/// a whole number within 32 bits, a position's yTop a finite number (cut to 32 bits), ids
/// non-empty, short and free of control characters. A body
/// that fails is dropped without a word, as a body of the wrong type is; log lines that
/// quote the page are cut to kMaxLoggedLength. The "receiveMessage" body is text holding one
/// JSON object whose "messageType" chooses the action. Main thread only.
class PaneMessageBridge {
public:
    static const common::String ADD_VERSE_POSITION;
    static const common::String FINISHED_UPDATING_VERSE_POSITIONS;
    static const common::String ADD_SECTION_HEADING_POSITION;
    static const common::String RETURN_ELEMENT_BOTTOM;
    static const common::String ADD_SELECTED_TEXT;
    static const common::String REMOVE_SELECTED_TEXT;
    /// The keyboard asks for the actions of the selected verses (its body: the id of the verse
    /// with the keyboard, selected first when none is).
    static const common::String VERSE_ACTIONS;
    static const common::String RECEIVE_MESSAGE;
    /// A link activated without a pointer (its body: the link's code and its box in the view).
    static const common::String LINK_KEYED;

    static constexpr std::size_t kMaxBodyLength = 64 * 1024;
    static constexpr int kMaxIdLength = 256;
    static constexpr std::size_t kMaxLoggedLength = 1024;

    /// The handler names in the order they are registered.
    static const std::vector<common::String>& handlerNames();

    explicit PaneMessageBridge(PaneMessageReceiver& receiver);

    /// Handles one message; false for a name that is not one of the nine.
    bool receive(const common::String& name, const common::String& jsonBody);
    /// Handles the object of a "receiveMessage" body.
    void receiveMessage(const platform::ValueDictionary& object);

    /// The body read as JSON; none when it is too long or not JSON (or JSON null).
    static std::optional<platform::Value> readBody(const common::String& jsonBody);
    /// A whole number within 32 bits; none for anything else (fractions, NaN, text).
    static std::optional<std::int32_t> wholeNumber(const platform::Value& value);
    /// A finite number cut toward zero and within 32 bits; none for anything else.
    static std::optional<std::int32_t> coordinate(const platform::Value& value);
    /// A text usable as an element id.
    static std::optional<common::String> elementId(const platform::Value& value);
    /// A page's scroll report (the pane's own scroll message): where the page stands and
    /// whether it scrolled ("phase" "scroll"), has stood still since ("still") or only reports
    /// itself (loaded, resized), and whether the page tells when it stands still ("settles":
    /// true); a scroll may say it is the first step of a key the page took ("reader": true).
    /// None unless "y", "contentHeight" and "viewportHeight" are finite numbers within 32 bits.
    struct PageScrollReport {
        platform::ScrollMetrics metrics;
        bool scrolled = false;
        bool still = false;
        bool settles = false;
        bool byReader = false;
    };
    static std::optional<PageScrollReport> readScrollReport(const common::String& jsonBody);
    /// A "linkKeyed" body: {"code": an element id, "x", "y", "width", "height": finite numbers
    /// within 32 bits, the width and height not negative}; none for anything else.
    static std::optional<KeyedLink> readKeyedLink(const common::String& jsonBody);
    /// The text cut to kMaxLoggedLength bytes of UTF-8 (at a character boundary), with "..."
    /// when cut.
    static std::string capped(const common::String& text);

private:
    static void logLine(const std::string& line);
    void position(const common::String& name, const common::String& jsonBody);
    void selection(const common::String& name, const platform::Value& body);
    void receiveMessageBody(const common::String& jsonBody);
    void reportBookProperties(const platform::ValueDictionary& object);

    PaneMessageReceiver& mReceiver;
};

}  // namespace app
