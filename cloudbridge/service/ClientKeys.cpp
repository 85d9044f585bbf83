#include "cloudbridge/service/ClientKeys.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

namespace cloudbridge::service {

ClientKeys ClientKeys::of(const std::string& address, const std::string& account) {
    return {address, blockOf(address), account};
}

std::string ClientKeys::blockOf(const std::string& address) {
    unsigned char bytes[16];
    const unsigned char* four = nullptr;
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1) {
        four = bytes;
    } else if (inet_pton(AF_INET6, address.c_str(), bytes) == 1) {
        static constexpr unsigned char Mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};  // ::ffff:a.b.c.d
        if (std::memcmp(bytes, Mapped, sizeof Mapped) == 0) four = bytes + 12;
    } else {
        return address;
    }
    char text[48];
    if (four) std::snprintf(text, sizeof text, "%u.%u.%u.0/24", four[0], four[1], four[2]);
    else
        std::snprintf(text, sizeof text, "%x:%x:%x:%x::/64", bytes[0] << 8 | bytes[1], bytes[2] << 8 | bytes[3],
                      bytes[4] << 8 | bytes[5], bytes[6] << 8 | bytes[7]);
    return text;
}

std::array<std::string, 3> ClientKeys::counted() const {
    return {"a " + address, "b " + block, account.empty() ? std::string() : "u " + account};
}

}  // namespace cloudbridge::service
