#include "common/crypto/Sha256.h"

#include <nettle/sha2.h>

namespace common {

std::string Sha256::digest(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::string out(SHA256_DIGEST_SIZE, '\0');
    sha256_digest(&context, SHA256_DIGEST_SIZE, reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

std::string Sha256::hexDigest(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string result;
    result.reserve(2 * SHA256_DIGEST_SIZE);
    for (unsigned char byte : digest(bytes)) {
        result.push_back(kHex[byte >> 4]);
        result.push_back(kHex[byte & 0xF]);
    }
    return result;
}

} // namespace common
