#pragma once

#include "common/io/InputLimits.h"

#include <gumbo.h>

#include <csetjmp>
#include <cstddef>
#include <string_view>

namespace common {

/// Markup from outside read by gumbo as a browser reads it, as a body's content or a whole
/// document, within the bounds every reader of such markup keeps (the illustrated-book pages,
/// the fragment cleaner of feeds, popups and footers):
///
/// - its elements nest at most kMaxDepth deep: the parser's time grows with the tags times
///   their depth (HtmlMarkupDepth turns most deeper texts away before the parse; the tree read
///   is measured after it);
/// - a tag holds at most kMaxAttributes attributes: the parser's time grows with the square of
///   one tag's (the same scan counts them before the parse, as the parser's tokenizer splits
///   them);
/// - the parser holds at most memoryBound() of the text's length at any time while it reads:
///   reopening formatting elements before each text builds them again and again, so a few
///   kilobytes would make millions of elements. The bound counts every block the parser holds,
///   and a parse that would go past it is abandoned at once (its blocks go with the tree); it
///   has a ceiling however long the text, so inert text around such markup lifts it no further;
/// - what a writer writes back from the tree takes at most writtenBound() of the text's length,
///   with a ceiling too (each writer stops there and shows the text as it shows one the reader
///   could not read).
///
/// The nodes live in an arena of their own that goes all at once: gumbo frees a tree by
/// recursion, one call a level, so a deep tree would overflow the stack. Nothing here walks the
/// tree by recursion. The tree points into the text, which must outlive it.
class HtmlParsedTree {
public:
    enum class Outcome {
        Read,
        /// Its elements nest deeper than the bound.
        TooDeep,
        /// The parser would hold more memory than the bound allows for a text of its length.
        TooLarge,
        /// A tag holds more attributes than the bound.
        TooManyAttributes,
    };

    /// Deepest nesting of elements (InputLimits::MaxXmlDepth), the root (html) not counted.
    static constexpr std::size_t kMaxDepth = InputLimits::MaxXmlDepth;
    /// Most attributes of one tag (InputLimits::MaxMarkupTagAttributes).
    static constexpr std::size_t kMaxAttributes = InputLimits::MaxMarkupTagAttributes;
    /// The memory a tree read from a text of that many bytes may hold
    /// (InputLimits::MaxMarkupTreeBytesPerByte times the length, at least MarkupTreeFloorBytes,
    /// at most MaxMarkupTreeBytes however long the text).
    static std::size_t memoryBound(std::size_t textBytes);
    /// The bytes a page or fragment written back from a text of that many bytes may take
    /// (InputLimits::MaxMarkupWrittenBytesPerByte times the length, the same floor, at most
    /// MaxMarkupWrittenBytes).
    static std::size_t writtenBound(std::size_t textBytes);

    HtmlParsedTree(std::string_view html, bool fragment);
    /// With bounds of its own.
    HtmlParsedTree(std::string_view html, bool fragment, std::size_t maxDepth, std::size_t maxBytes);
    ~HtmlParsedTree();
    HtmlParsedTree(const HtmlParsedTree&) = delete;
    HtmlParsedTree& operator=(const HtmlParsedTree&) = delete;

    Outcome outcome() const noexcept { return mOutcome; }
    bool isRead() const noexcept { return mOutcome == Outcome::Read; }
    /// The tree; only when read.
    const GumboNode& root() const { return *mOutput->root; }
    /// The most memory the parser held at once (its blocks and their headers).
    std::size_t peakBytes() const noexcept { return mPeak; }

private:
    struct Block;
    static void* allocate(void* arena, std::size_t size);
    static void deallocate(void* arena, void* pointer);
    /// Runs the parser; false when it was stopped at the memory bound.
    bool parse(const GumboOptions& options, std::string_view html);
    /// True when its elements nest more than `limit` deep (the root, html, not counted).
    bool nestsDeeperThan(std::size_t limit) const;
    void releaseAll();

    /// The blocks the parser holds, linked so that each goes in constant time.
    Block* mBlocks = nullptr;
    GumboOutput* mOutput = nullptr;
    Outcome mOutcome = Outcome::Read;
    std::size_t mHeld = 0;
    std::size_t mPeak = 0;
    std::size_t mMaxBytes = 0;
    /// Where a parse that reaches the memory bound is taken back to.
    std::jmp_buf mStop{};
};

} // namespace common
