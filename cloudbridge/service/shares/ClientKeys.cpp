#include "cloudbridge/service/shares/ClientKeys.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

namespace cloudbridge::service {

ClientKeys ClientKeys::of(const std::string& address, const std::string& account) {
    std::string block = blockOf(address);
    std::array<std::string, 3> keys{"a " + address, "b " + block, account.empty() ? std::string() : "u " + account};
    return {address, std::move(block), account, std::move(keys)};
}

std::string ClientKeys::blockOf(const std::string& address) {
    unsigned char bytes[16];
    // Taken only in its four decimals: the block is its text up to the last one.
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1) return address.substr(0, address.rfind('.')) + ".0/24";
    if (inet_pton(AF_INET6, address.c_str(), bytes) != 1) return address;
    char text[48];
    static constexpr unsigned char Mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};  // ::ffff:a.b.c.d
    if (std::memcmp(bytes, Mapped, sizeof Mapped) == 0)
        std::snprintf(text, sizeof text, "%u.%u.%u.0/24", bytes[12], bytes[13], bytes[14]);
    else
        std::snprintf(text, sizeof text, "%x:%x:%x:%x::/64", bytes[0] << 8 | bytes[1], bytes[2] << 8 | bytes[3],
                      bytes[4] << 8 | bytes[5], bytes[6] << 8 | bytes[7]);
    return text;
}

}  // namespace cloudbridge::service
