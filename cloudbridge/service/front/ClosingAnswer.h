#pragma once

#include <chrono>
#include <cstddef>
#include <string>

typedef struct _GIOStream GIOStream;
typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// A connection's last answer, written on its socket by the service itself rather than by the
/// HTTP server (a refusal decided from a request's head, an answer to a head too large to read):
/// held, and written as the socket takes it, never waiting for it, within its own deadline;
/// then the sending side is shut and what the client still sends is read and dropped for a
/// moment, so that the client reads the answer rather than a reset. The socket is closed at the
/// end, at the deadline with the answer not taken, when the client resets it, or once it has
/// sent `DroppedBytes` more (and the connection gate told); one whose socket another closes (the
/// gate, giving way to a newcomer) ends at once. Runs on the loop's thread and ends by itself.
class ClosingAnswer {
public:
    /// How long the close lingers once the answer is out, at most.
    static constexpr std::chrono::milliseconds Linger{2000};
    /// The most of what the client still sends that is read and dropped.
    static constexpr std::size_t DroppedBytes = 1u << 20;

    /// Begins on the socket (a reference of its own taken), which `connection` (when given) holds
    /// and closes with it; its client has `within` to take the answer.
    static void begin(GSocket* socket, GIOStream* connection, std::string text, std::chrono::milliseconds within,
                      GMainContext* context);
    /// The longest a closing answer given `within` holds its socket.
    static std::chrono::milliseconds longest(std::chrono::milliseconds within) { return within + Linger; }
};

}  // namespace cloudbridge::service
