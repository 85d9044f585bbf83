#pragma once

#include <gumbo.h>

#include <cstddef>
#include <string_view>

namespace rizezivor {

/// An HTML text read by gumbo as a browser reads it, as a body's content or a whole document.
/// Its nodes live in an arena of their own that goes all at once: gumbo frees a tree by
/// recursion, one call a level, so a tree thousands deep (which a short text of self-closing
/// tags makes) would overflow the stack. Nothing here walks the tree by recursion. The tree
/// points into the text, which must outlive it.
class PetalParsedTree {
public:
    PetalParsedTree(std::string_view html, bool fragment);
    ~PetalParsedTree();
    PetalParsedTree(const PetalParsedTree&) = delete;
    PetalParsedTree& operator=(const PetalParsedTree&) = delete;

    const GumboNode& root() const { return *mOutput->root; }
    /// True when its elements nest more than `limit` deep (the root, html, not counted).
    bool nestsDeeperThan(std::size_t limit) const;

private:
    struct Block;
    static void* allocate(void* arena, std::size_t size);
    static void deallocate(void* arena, void* pointer);

    /// The blocks the parser holds, linked so that each goes in constant time.
    Block* mBlocks = nullptr;
    GumboOutput* mOutput = nullptr;
};

} // namespace rizezivor
