#pragma once

#include "cloudbridge/service/HttpFront.h"

#include <functional>
#include <string>

namespace cloudbridge::service {

/// The service's processes on one listening socket: the socket is made first (so that its port
/// can be told before any request), then one process serves it, or several do (each with its
/// own loop, workers and database connections, as the service keeps no state of its own) under
/// a parent that restarts one that dies and ends them all on SIGTERM or SIGINT.
class ServerProcesses {
public:
    /// A bound, listening TCP socket for the numeric address and port (0 for a free one).
    static int listenOn(const std::string& address, int port, std::string& error);
    /// The port a socket is bound to.
    static int portOf(int socket);
    /// Serves the socket in this process until SIGTERM or SIGINT, or in `processes` children;
    /// `front` makes each process's HTTP side. The exit status.
    static int run(int socket, int processes, const std::function<std::unique_ptr<HttpFront>()>& front);

private:
    static int serve(int socket, const std::function<std::unique_ptr<HttpFront>()>& front);
    static int supervise(int socket, int processes, const std::function<std::unique_ptr<HttpFront>()>& front);
};

}  // namespace cloudbridge::service
