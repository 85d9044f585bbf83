#pragma once

#include <cstddef>

typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// What a connection's socket still holds of what was written to it: the bytes of its send
/// queue that its peer has not acknowledged (SIOCOUTQ), sent or not, so that what was written
/// less these is what the client's side has taken. None for a closed socket, or where the
/// kernel does not tell.
class SendQueue {
public:
    static std::size_t unacknowledged(GSocket* socket);
};

}  // namespace cloudbridge::service
