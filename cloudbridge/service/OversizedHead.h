#pragma once

#include <cstddef>
#include <string>

typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// A request's head (its request line and headers) larger than the HTTP server reads (64 kB):
/// the server gives up on it and closes the connection without an answer, so it is answered
/// here, 414 when the request line alone is that long and 431 otherwise. While the first head
/// of a new connection is being read the connection is also held on a descriptor of its own,
/// so that it can still be answered once the server has let it go, and its bytes are looked at
/// (not taken) before the server reads them, until the end of the request line is seen. (A
/// later request of a kept-alive connection is not watched: that would cost every request.)
/// The answer is written, the sending side shut, and what the client still sends is read and
/// dropped for a moment before the close, so that the client reads the answer rather than a
/// reset.
class OversizedHead {
public:
    /// What the server says of a head it gave up on as too large (its own text: the service keeps
    /// the C locale).
    static constexpr const char* ServerReason = "Header too big";

    /// Holds the connection while its first head is read, and looks at its bytes as they come,
    /// on the context.
    OversizedHead(GSocket* socket, GMainContext* context);
    ~OversizedHead();
    OversizedHead(const OversizedHead&) = delete;
    OversizedHead& operator=(const OversizedHead&) = delete;

    /// The head has been read: the connection is the server's alone.
    void done();
    /// The server let the connection go before the head was read, for `reason`: a head too
    /// large is answered.
    void dropped(const std::string& reason);
    /// Looks at what has come on the connection (the loop's call when it can be read).
    void look();

private:
    void stopLooking();
    /// Answers on the held descriptor and closes it gently.
    void answer();

    GMainContext* mContext;
    int mFd = -1;
    GSource* mWatch = nullptr;
    bool mLineEnded = false;
};

}  // namespace cloudbridge::service
