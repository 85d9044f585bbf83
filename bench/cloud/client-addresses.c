/* Preloaded into a load generator (wrk) by service-load.sh: each IPv4 connection to a loopback
 * address that its program did not bind leaves from the next of KAV_CLIENT_ADDRESSES loopback
 * addresses from KAV_CLIENT_FIRST on (127.0.0.1, 127.0.0.2, ...; 16 from 127.0.0.1 when unset),
 * so that the load comes from several clients as the internet's does, and a service that steers
 * each client address to one of its processes spreads it over them. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <sys/socket.h>

static atomic_uint next_address;

static unsigned addresses(void) {
    const char* text = getenv("KAV_CLIENT_ADDRESSES");
    const long n = text ? strtol(text, NULL, 10) : 16;
    return n >= 1 && n <= 250 ? (unsigned)n : 16;
}

static uint32_t first(void) {
    const char* text = getenv("KAV_CLIENT_FIRST");
    struct in_addr parsed;
    return text && inet_pton(AF_INET, text, &parsed) == 1 ? ntohl(parsed.s_addr) : 0x7f000001u;
}

int connect(int socket, const struct sockaddr* to, socklen_t length) {
    static int (*real)(int, const struct sockaddr*, socklen_t);
    if (!real) real = (int (*)(int, const struct sockaddr*, socklen_t))dlsym(RTLD_NEXT, "connect");
    struct sockaddr_in bound;
    socklen_t boundLength = sizeof bound;
    if (to && to->sa_family == AF_INET && length >= (socklen_t)sizeof(struct sockaddr_in) &&
        (ntohl(((const struct sockaddr_in*)to)->sin_addr.s_addr) >> 24) == 127 &&
        getsockname(socket, (struct sockaddr*)&bound, &boundLength) == 0 && bound.sin_port == 0 &&
        bound.sin_addr.s_addr == htonl(INADDR_ANY)) {
        struct sockaddr_in from = {0};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(first() + atomic_fetch_add(&next_address, 1) % addresses());
        bind(socket, (const struct sockaddr*)&from, sizeof from); /* on failure the kernel chooses */
    }
    return real(socket, to, length);
}
