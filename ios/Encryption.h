#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ios {

/// The cipher of encrypted asset text: DES in ECB mode with PKCS #7 padding, no
/// initialisation vector, the ciphertext carried as base64 text (standard alphabet, "="
/// padding, no line breaks). The key text is 14 ASCII letters of which the first 8 bytes
/// are the DES key. DES is what the published assets were made with; it protects nothing
/// against a determined reader, the key ships in every build.
///
/// Failures never throw: they are logged by their status text (never with the key or the
/// text) and give empty results.
class Encryption {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class Operation { Encrypt, Decrypt };

    /// Status codes of one cipher run, numbered as the cipher library of the reading app's
    /// other platform numbers them, so that logs read alike.
    static constexpr int kSuccess = 0;
    static constexpr int kParamError = -4300;
    static constexpr int kBufferTooSmall = -4301;
    static constexpr int kMemoryFailure = -4302;
    static constexpr int kAlignmentError = -4303;
    static constexpr int kDecodeError = -4304;
    static constexpr int kUnimplemented = -4305;

    /// Under the build's asset-text key.
    Encryption();
    explicit Encryption(const common::String& key);

    const common::String& getKey() const { return mKey; }
    void setKey(const common::String& key) { mKey = key; }

    /// The base64 text of the ciphertext of the text's ASCII bytes. A text holding any
    /// non-ASCII character is enciphered as empty input (one whole padding block).
    common::String encrypt(const common::String& text) const;
    /// The UTF-8 text deciphered from the base64 text; the empty text when the base64 is
    /// malformed (blanks and line breaks included), the padding is wrong or the bytes are
    /// not UTF-8.
    common::String decrypt(const common::String& base64) const;
    /// The text after a round trip through its UTF-8 bytes.
    static common::String encode(const common::String& text);

    /// Runs the cipher once over the data into an output of at most `length` bytes. On
    /// failure the status text is logged and nothing is produced. `status`, when given,
    /// receives the status code.
    Bytes cryptoCommon(std::span<const std::uint8_t> data, Operation operation, std::size_t length,
                       int* status = nullptr) const;

    /// The log text of a failure status ("DECODE ERROR", ...); empty for kSuccess.
    static std::string_view statusText(int status);

    /// Strict base64: false for any character outside the alphabet, misplaced "=" or a
    /// length that is not a multiple of 4.
    static bool decodeBase64(std::string_view text, Bytes& bytes);
    static std::string encodeBase64(std::span<const std::uint8_t> bytes);

private:
    common::String mKey;
};

} // namespace ios
