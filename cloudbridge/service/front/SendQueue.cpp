/*
 * Reads the count afresh from the kernel at each call, keeping no state.
 */
#include "cloudbridge/service/front/SendQueue.h"

#include <gio/gio.h>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace cloudbridge::service {

std::size_t SendQueue::unacknowledged(GSocket* socket) {
    int queued = 0;
    // A failed ioctl gives zero, the same as an empty queue.
    return socket && !g_socket_is_closed(socket) && ioctl(g_socket_get_fd(socket), SIOCOUTQ, &queued) == 0 && queued > 0
               ? static_cast<std::size_t>(queued)
               : std::size_t{0};
}

}  // namespace cloudbridge::service
