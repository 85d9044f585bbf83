#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace common {

class TextLines;

/// Abstract base of the platform file manager, through which the libraries read the
/// publication's text assets. It holds:
/// - the codec of compressed data files: the UTF-8 text as one gzip member, obfuscated
///   in consecutive 1024-byte chunks (every whole 8-byte block of a chunk enciphered by
///   common::c, the chunk's last (length mod 8) bytes plain), with nothing added;
/// - the rule that marks encrypted asset text (a file name without any ".");
/// - the loaders that the platform subclass implements, and two wrappers over them;
/// - readers of external text files.
///
/// A "string builder" is a String: null when there is none. Failures are written to the
/// log; the functions then return null, false or what was read so far.
class FileManagerCommon {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Inflated size above which the decoder gives up (256 MiB).
    static constexpr std::size_t kDefaultMaxInflatedSize = std::size_t{256} << 20;

    FileManagerCommon() = default;
    virtual ~FileManagerCommon() = default;
    FileManagerCommon(const FileManagerCommon&) = delete;
    FileManagerCommon& operator=(const FileManagerCommon&) = delete;

    // ---- Supplied by the platform subclass ----

    /// The asset's text, each line followed by "\n"; for an encrypted asset the
    /// decryption of its last line. Null when the file cannot be opened.
    virtual String loadAssetsFileToStringBuilder(const String& fileName, bool encrypted) = 0;
    /// The decoded text of a compressed data file (from the assets folder when the name
    /// holds no "/", else the name is a path). Null when it cannot be opened or decoded.
    virtual String loadStringFromCompressedFile(const String& fileName) = 0;
    /// The file's lines; for an encrypted file the decryption of its last line split at
    /// "\n". Null when the file cannot be opened.
    virtual std::optional<StringList> loadAssetsFileToStringList(const String& fileName, bool encrypted) = 0;

    // ---- Wrappers over the loaders ----

    /// The asset's text, read as encrypted when the name has no "."; null for a blank name.
    String getTextFromAssetsFile(const String& fileName);
    /// The lines of loadStringFromCompressedFile; null when that gave null.
    std::optional<StringList> loadStringsFromCompressedFile(const String& fileName);

    // ---- Encrypted asset text ----

    /// True when the name is not null and holds no "." anywhere (a folder part counts too).
    static bool isEncryptedFile(const String& fileName);

    // ---- The codec of compressed data files ----

    /// Decodes the rest of the stream; null (after logging) when it is not a complete
    /// compressed-data frame or inflates beyond the limit.
    static String loadStringFromInputStream(std::istream& input);
    static std::optional<StringList> loadStringListFromInputStream(std::istream& input);
    /// The lines of the compressed data file at the path, as loadStringListFromInputStream
    /// gives them from the opened file, read with one buffer of the file's size; null (after
    /// logging a failure other than a missing file) when it cannot be read or decoded.
    static std::optional<StringList> loadStringListFromFile(const std::string& path);
    /// The same lines in one block (see TextLines), for a reader that takes views of them.
    static std::optional<TextLines> loadTextLinesFromFile(const std::string& path);
    static String decryptAndDecompressByteArray(std::span<const std::uint8_t> bytes);

    static std::optional<Bytes> compressAndEncryptStringToByteArray(const String& text);
    /// Writes the frame to a temporary file beside the path and renames it over the path,
    /// so a failed write leaves the path as it was. True only when every step succeeded.
    static bool compressAndEncryptStringToFile(const String& text, const String& path);
    /// Each text followed by "\n" (the last one too), then compressAndEncryptStringToFile.
    static bool compressAndEncryptStringListToFile(const StringList& texts, const String& path);

    /// Limit on the inflated size of one decoded frame, against crafted files.
    static void setMaxInflatedSize(std::size_t bytes) noexcept;
    static std::size_t getMaxInflatedSize() noexcept;

    // ---- External text files ----

    /// The lines of a UTF-8 text file without their line ends ("\n", "\r" or "\r\n");
    /// empty when the file is missing or unreadable.
    static StringList loadExternalFileToStringList(const String& path);
    /// The same lines, each followed by "\n"; never null.
    static String loadExternalFileToStringBuilder(const String& path);
};

} // namespace common
