#pragma once

#include "cloudbridge/service/front/HttpFront.h"

#include <functional>
#include <string>

namespace cloudbridge::service {

/// The service's processes on one port: a socket is bound first (so that its port can be told
/// before any request), then one process listens on it, or several do on sockets of their own
/// bound to the same port (SO_REUSEPORT, the kernel steering each client address to one of them,
/// so that the caps per client hold for the whole service),
/// each with its own loop, workers and database connections, as the service keeps no state of
/// its own, under a parent that restarts one that dies and ends them all on SIGTERM or SIGINT;
/// a serving process's stop ends within HttpFront::StopWithin, whatever it still waits for.
class ServerProcesses {
public:
    /// A TCP socket bound (not yet listening) to the numeric address and port (0 for a free one).
    static int bindOn(const std::string& address, int port, std::string& error);
    /// The port a socket is bound to.
    static int portOf(int socket);
    using Front = std::function<std::unique_ptr<HttpFront>()>;

    /// Serves the socket in this process until SIGTERM or SIGINT, or in `processes` children;
    /// `front` makes each process's HTTP side, `ready` is called once every process listens.
    /// The exit status.
    static int run(int socket, int processes, const Front& front, const std::function<void()>& ready);

private:
    static int serve(int socket, const Front& front);
    /// A child's own listening socket on the port of the parent's, in a group of `processes`
    /// that steers each client address to one of them.
    static int sibling(int socket, int processes);
    static int supervise(int socket, int processes, const Front& front, const std::function<void()>& ready);
};

}  // namespace cloudbridge::service
