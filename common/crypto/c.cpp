#include "common/crypto/c.h"

#include "common/crypto/Tea.h"
#include "kav/BuildSettings.h"

#include <string>

namespace common {

namespace {

constexpr Tea::Key kKey = Tea::keyFromBytes(kav::settings::kObfuscationKey);

using ByteRoutine = void (*)(std::uint8_t*, std::size_t) noexcept;

String processUtf8(const String& text, ByteRoutine routine) {
    if (text.isNull()) return String();
    std::string bytes = text.toUtf8();
    routine(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    return String::fromUtf8(std::string_view(bytes));
}

} // namespace

void c::obfuscate(std::uint8_t* bytes, std::size_t n) noexcept { Tea::encryptBuffer(bytes, n, kKey); }

void c::deobfuscate(std::uint8_t* bytes, std::size_t n) noexcept { Tea::decryptBuffer(bytes, n, kKey); }

String c::obfuscate(const String& text) {
    return processUtf8(text, static_cast<ByteRoutine>(&c::obfuscate));
}

String c::deobfuscate(const String& text) {
    return processUtf8(text, static_cast<ByteRoutine>(&c::deobfuscate));
}

} // namespace common
