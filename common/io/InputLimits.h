#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace common {

/// The caps on what a publication's files may be, in one place. They sit far above real
/// publications (a definition of some tens of kilobytes nested a handful of elements deep, book
/// files of a few hundred kilobytes) and far below what would take gigabytes of memory or
/// hold the start for seconds, so that a damaged or hostile file is refused with a clear error.
struct InputLimits {
    /// Deepest nesting of XML elements any XML reader accepts.
    static constexpr int MaxXmlDepth = 256;
    /// Largest app definition file, in bytes.
    static constexpr std::uintmax_t MaxDefinitionBytes = std::uintmax_t{16} << 20;
    /// Largest book file, in bytes.
    static constexpr std::uintmax_t MaxBookFileBytes = std::uintmax_t{32} << 20;
    /// Most characters (markers, numbers and texts) one chapter page may show. The longest
    /// chapters of real publications hold some tens of thousands; a chapter of tens of millions
    /// grows the web engine by gigabytes, so past this its pane shows a message instead.
    static constexpr std::size_t MaxChapterChars = std::size_t{2} << 20;
    /// Most attributes one tag of outside markup (a book's page, a feed's fragment) may hold:
    /// real tags hold a handful, some tens at most, and the HTML parser's time grows with the
    /// square of one tag's (0.37 s for a tag of 64 kB in attributes, 8 s for one of 256 kB),
    /// while tags of 64 each are read in about 0.1 microseconds a byte.
    static constexpr std::size_t MaxMarkupTagAttributes = 64;
    /// Most memory the tree an HTML parser reads from outside markup (a book's page, a feed's
    /// fragment) may hold, per byte of the markup. Real pages hold a few bytes of tree per byte
    /// of text, a run of bare tags about 85; markup that has the parser build its formatting
    /// elements again before every text holds thousands, and would grow a page of kilobytes
    /// into millions of elements.
    static constexpr std::size_t MaxMarkupTreeBytesPerByte = 256;
    /// Most bytes a page or fragment written back from such a tree may take, per byte of the
    /// markup read: every character escaped takes at most 6, and a real page's elements closed
    /// and made explicit a few more.
    static constexpr std::size_t MaxMarkupWrittenBytesPerByte = 16;
    /// The memory any such tree may hold, and the bytes written back from it, however short its
    /// markup (the parser's own state takes about 2 kB).
    static constexpr std::size_t MarkupTreeFloorBytes = std::size_t{64} << 10;
    /// Most memory such a tree may hold, however long its markup: padding a page with inert
    /// text would otherwise lift the bound per byte for the elements it has the parser build.
    /// The largest real page (Psalm 119 written as a page, 105 kB) holds 1.1 MB, an illustrated
    /// book's page some tens of kilobytes; a page as long as one chapter page may show, of
    /// verses marked up densely (17 bytes of tree per byte), about 36 MB.
    static constexpr std::size_t MaxMarkupTreeBytes = std::size_t{64} << 20;
    /// Most bytes a page or fragment written back from such a tree may take, however long its
    /// markup: twice what one chapter page shows (MaxChapterChars). Psalm 119 writes 98 kB.
    static constexpr std::size_t MaxMarkupWrittenBytes = std::size_t{4} << 20;

    /// None when the file is at most limit bytes long or its size cannot be read (reading it
    /// then reports why); otherwise a sentence naming the file, its size and the limit.
    static std::optional<std::string> checkFileSize(const std::string& path, std::uintmax_t limit);
};

} // namespace common
