#include "rizezivor/parser/petal/PetalParsedTree.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace rizezivor {

/// The header before each block the parser is given; its size keeps the block aligned.
struct alignas(std::max_align_t) PetalParsedTree::Block {
    Block* previous;
    Block* next;
};

void* PetalParsedTree::allocate(void* arena, std::size_t size) {
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    // No exception may cross the parser's C frames; it has no way to go on without memory.
    if (block == nullptr) std::abort();
    Block*& first = static_cast<PetalParsedTree*>(arena)->mBlocks;
    block->previous = nullptr;
    block->next = first;
    if (first != nullptr) first->previous = block;
    first = block;
    return block + 1;
}

void PetalParsedTree::deallocate(void* arena, void* pointer) {
    if (pointer == nullptr) return;
    Block* block = static_cast<Block*>(pointer) - 1;
    if (block->previous != nullptr) {
        block->previous->next = block->next;
    } else {
        static_cast<PetalParsedTree*>(arena)->mBlocks = block->next;
    }
    if (block->next != nullptr) block->next->previous = block->previous;
    std::free(block);
}

PetalParsedTree::PetalParsedTree(std::string_view html, bool fragment) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &PetalParsedTree::allocate;
    options.deallocator = &PetalParsedTree::deallocate;
    options.userdata = this;
    // Each error the parser records copies its stack of open elements.
    options.max_errors = 0;
    if (fragment) {
        options.fragment_context = GUMBO_TAG_BODY;
        options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    }
    mOutput = gumbo_parse_with_options(&options, html.data(), html.size());
}

PetalParsedTree::~PetalParsedTree() {
    // Everything the parser still holds goes here, without a walk of the tree.
    while (mBlocks != nullptr) {
        Block* next = mBlocks->next;
        std::free(mBlocks);
        mBlocks = next;
    }
}

bool PetalParsedTree::nestsDeeperThan(std::size_t limit) const {
    std::vector<std::pair<const GumboNode*, std::size_t>> pending{{mOutput->root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > limit) return true;
        const GumboVector& children = node->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    return false;
}

} // namespace rizezivor
