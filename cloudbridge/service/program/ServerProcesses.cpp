#include "cloudbridge/service/program/ServerProcesses.h"

#include "cloudbridge/service/program/StopDeadline.h"

#include <gio/gio.h>
#include <glib-unix.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <netdb.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace cloudbridge::service {

namespace {

gboolean quitLoop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_CONTINUE;  // removed with the other one after the loop
}

using Serve = int (*)(int, const ServerProcesses::Front&);
using Own = int (*)(int, int);

/// A serving process: its own listening socket, a byte to the parent on `told` once it listens.
/// It stops as on SIGTERM when the parent ends, however the parent ends.
pid_t startChild(int socket, int processes, int told, const ServerProcesses::Front& front, Serve serve, Own own) {
    const pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(1);
        const int listening = own(socket, processes);
        close(socket);
        if (told >= 0) {
            const char byte = listening < 0 ? 'x' : 'l';
            if (write(told, &byte, 1) != 1) {}
            close(told);
        }
        _exit(listening < 0 ? 1 : serve(listening, front));
    }
    return child;
}

/// SIGTERM to each, then SIGKILL to those that have not ended within ten seconds; true when
/// each ended by itself with status 0.
bool endChildren(std::set<pid_t>& children) {
    for (pid_t child : children) kill(child, SIGTERM);
    bool clean = true;
    for (int tenth = 0; tenth < 100 && !children.empty(); ++tenth) {
        for (auto at = children.begin(); at != children.end();) {
            int status = 0;
            if (waitpid(*at, &status, WNOHANG) != *at) {
                ++at;
                continue;
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "cloudbridge-service: a serving process stopped with status %d\n", status);
                clean = false;
            }
            at = children.erase(at);
        }
        if (!children.empty()) usleep(100000);
    }
    if (!children.empty()) clean = false;
    for (pid_t child : children) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return clean;
}

/// The port's listening sockets choose among themselves by a hash of the client's address (IPv4
/// or IPv6, as the packet's version says) modulo their number, so that a client's connections
/// all reach one process and its caps hold for the whole service. Not by its port too: besides
/// the address's connection cap, its shares are each process's own and none divides among the
/// processes (a pool's one worker at least, a client alone taking every worker, its one large
/// read at a time and one read into an empty budget, the give-way choices that weigh what it
/// holds), so an address spread so would hold up to one such share in every process. Set on the
/// group by each process once it listens (the same program each time).
bool steerByClient(int fd, int processes) {
    const auto processesCount = static_cast<std::uint32_t>(processes);
    std::vector<sock_filter> code{
        BPF_STMT(BPF_LD | BPF_B | BPF_ABS, static_cast<std::uint32_t>(SKF_NET_OFF)),
        BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, 4),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 6, 2, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(SKF_NET_OFF + 12)),  // IPv4's source
        BPF_JUMP(BPF_JMP | BPF_JA, 10, 0, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(SKF_NET_OFF + 8)),  // IPv6's, folded
    };
    for (std::uint32_t word : {12u, 16u, 20u}) {
        code.push_back(BPF_STMT(BPF_MISC | BPF_TAX, 0));
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(SKF_NET_OFF) + word));
        code.push_back(BPF_STMT(BPF_ALU | BPF_XOR | BPF_X, 0));
    }
    code.insert(code.end(), {BPF_STMT(BPF_ALU | BPF_MUL | BPF_K, 2654435761u), BPF_STMT(BPF_MISC | BPF_TAX, 0),
                             BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, 16), BPF_STMT(BPF_ALU | BPF_XOR | BPF_X, 0),
                             BPF_STMT(BPF_ALU | BPF_MOD | BPF_K, processesCount), BPF_STMT(BPF_RET | BPF_A, 0)});
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    return setsockopt(fd, SOL_SOCKET, SO_ATTACH_REUSEPORT_CBPF, &program, sizeof program) == 0;
}

/// A TCP socket bound to the address, sharing its port with the service's other processes.
int boundSocket(const sockaddr* address, socklen_t size) {
    const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    if (fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
        setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) == 0 && bind(fd, address, size) == 0)
        return fd;
    const int fault = errno;
    if (fd >= 0) close(fd);
    errno = fault;
    return -1;
}

}  // namespace

int ServerProcesses::bindOn(const std::string& address, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        error = "not a numeric address: " + address;
        return -1;
    }
    const int fd = boundSocket(found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (fd < 0) error = std::string("not bound: ") + std::strerror(errno);
    return fd;
}

int ServerProcesses::sibling(int socket, int processes) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return -1;
    const int fd = boundSocket(reinterpret_cast<sockaddr*>(&address), size);
    if (fd < 0 || listen(fd, 1024) != 0 || !steerByClient(fd, processes)) {
        std::fprintf(stderr, "cloudbridge-service: a serving process could not listen: %s\n", std::strerror(errno));
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

int ServerProcesses::portOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

int ServerProcesses::serve(int socket, const Front& front) {
    GError* fault = nullptr;
    GSocket* listening = g_socket_new_from_fd(socket, &fault);
    if (!listening) {
        std::fprintf(stderr, "cloudbridge-service: %s\n", fault->message);
        g_error_free(fault);
        return 1;
    }
    // A connection another process took leaves nothing to accept: no accept may block the loop.
    g_socket_set_blocking(listening, FALSE);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    int status = 0;
    {
        auto http = front();
        std::string error;
        // Kept while the front stops, so that another signal does not end the process meanwhile.
        guint term = g_unix_signal_add(SIGTERM, &quitLoop, loop), interrupt = g_unix_signal_add(SIGINT, &quitLoop, loop);
        if (http->serve(listening, error)) {
            g_main_loop_run(loop);
            const StopDeadline bound(HttpFront::StopWithin);  // whatever the front still waits for
            http.reset();
        } else {
            std::fprintf(stderr, "cloudbridge-service: %s\n", error.c_str());
            status = 1;
        }
        http.reset();
        g_source_remove(term);
        g_source_remove(interrupt);
    }
    g_main_loop_unref(loop);
    g_object_unref(listening);
    return status;
}

int ServerProcesses::supervise(int socket, int processes, const Front& front, const std::function<void()>& ready) {
    sigset_t waited;
    sigemptyset(&waited);
    for (int signal : {SIGTERM, SIGINT, SIGCHLD}) sigaddset(&waited, signal);
    sigprocmask(SIG_BLOCK, &waited, nullptr);
    std::set<pid_t> children;
    int told[2];
    if (pipe2(told, O_CLOEXEC) != 0) return 1;
    for (int i = 0; i < processes; ++i)
        children.insert(startChild(socket, processes, told[1], front, &ServerProcesses::serve, &ServerProcesses::sibling));
    close(told[1]);
    int listening = 0;
    for (char byte = 0; listening < processes && read(told[0], &byte, 1) == 1 && byte == 'l';) ++listening;
    close(told[0]);
    if (listening < processes) {
        endChildren(children);
        return 1;
    }
    ready();
    for (;;) {
        int signal = 0;
        sigwait(&waited, &signal);
        if (signal == SIGCHLD) {
            pid_t ended;
            int status = 0;
            while ((ended = waitpid(-1, &status, WNOHANG)) > 0) {
                children.erase(ended);
                std::fprintf(stderr, "cloudbridge-service: a serving process ended (status %d); starting another\n", status);
                sleep(1);  // a process that dies at once is not restarted in a loop
                children.insert(startChild(socket, processes, -1, front, &ServerProcesses::serve, &ServerProcesses::sibling));
            }
            continue;
        }
        return endChildren(children) ? 0 : 1;
    }
}

int ServerProcesses::run(int socket, int processes, const Front& front, const std::function<void()>& ready) {
    if (processes > 1) return supervise(socket, processes, front, ready);  // the bound socket keeps the port
    if (listen(socket, 1024) != 0) {
        std::fprintf(stderr, "cloudbridge-service: not listening: %s\n", std::strerror(errno));
        return 1;
    }
    ready();
    return serve(socket, front);
}

}  // namespace cloudbridge::service
