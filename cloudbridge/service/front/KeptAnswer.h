#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

typedef struct _GBytes GBytes;
typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// An answer the front writes itself on a connection kept for its next request (PlainGet's):
/// its head and body written as the socket takes them, never waiting, both in one segment when
/// they fit. `wrote` is told of each part written; `done` once the whole answer is out (true:
/// the connection's next wait is the caller's, who tells whether it keeps the connection), or
/// when the connection failed, was closed by another, or did not take the answer within
/// `within` (false). A connection not kept is closed here (and the connection gate told),
/// unless another closed it. Runs on the loop's thread and ends by itself.
class KeptAnswer {
public:
    using Wrote = std::function<void(std::size_t bytes)>;
    /// Whether the connection is kept (only asked when the answer is out whole).
    using Done = std::function<bool(bool whole)>;

    /// Begins on the socket (a reference of its own taken) with the body (a reference of its own
    /// taken, dropped once written or ended).
    static void begin(GSocket* socket, std::string head, GBytes* body, std::chrono::milliseconds within,
                      GMainContext* context, Wrote wrote, Done done);
};

}  // namespace cloudbridge::service
