#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace provquery {

/// Unwraps the content of a signed message (CMS or PKCS #7 signed data, DER). The signature is
/// not checked: the content is taken as it is.
class ProfileDecoder {
public:
    /// The largest profile read, in bytes (real profiles are some kilobytes).
    static constexpr std::uintmax_t MaxProfileBytes = std::uintmax_t{4} << 20;

    /// The content bytes, or none when the bytes are no signed message with content.
    static std::optional<std::string> content(const std::string& der);
    /// The file's bytes, or none when it cannot be read or is larger than the cap.
    static std::optional<std::string> readFile(const std::string& path);
};

} // namespace provquery
