#include "common/crypto/c.h"

#include "common/crypto/Tea.h"
#include "kav/BuildSettings.h"

namespace common {

namespace {

constexpr Tea::Key kKey = Tea::keyFromBytes(kav::settings::kObfuscationKey);

} // namespace

void c::obfuscate(std::uint8_t* bytes, std::size_t n) noexcept { Tea::encryptBuffer(bytes, n, kKey); }

void c::deobfuscate(std::uint8_t* bytes, std::size_t n) noexcept { Tea::decryptBuffer(bytes, n, kKey); }

} // namespace common
