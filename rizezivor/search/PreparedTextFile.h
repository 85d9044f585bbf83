#pragma once

#include "rizezivor/search/PreparedBookText.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rizezivor {

/// The prepared searchable texts of a collection's books as one file, kept between runs so that
/// a fresh process searches without reading the books.
///
/// Binary, little-endian: the magic "KAVSRCH" and a format byte, the number of books, then each
/// book (its id, the stamp it was made from, its pieces: chapter number, page flag, verse and
/// text as UTF-16 units with their count), and a 64-bit FNV-1a sum (over 8-byte words) of everything before it. A
/// file is used only whole: any count past the end, a wrong sum, magic or format, or a file
/// larger than the cap reads as none.
class PreparedTextFile {
public:
    using Texts = std::vector<std::shared_ptr<const PreparedBookText>>;

    /// The largest file read: a good deal more than any collection's text.
    static constexpr std::size_t kMaxBytes = 512u * 1024u * 1024u;

    static std::string encode(const Texts& texts);
    /// The texts of the bytes; none when they are not a whole file of this format.
    static std::optional<Texts> decode(std::string_view bytes);

    /// Writes the file in one step (a partly written file is never left); false with the reason
    /// in `error` when it cannot be written.
    static bool write(const std::string& path, const Texts& texts, std::string& error);
    /// The texts of the file; none when it is missing, too large or not whole.
    static std::optional<Texts> read(const std::string& path);
};

} // namespace rizezivor
