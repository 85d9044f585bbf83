#include "common/utils/HtmlParsedTree.h"

#include "common/utils/HtmlMarkupDepth.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace common {

/// The header before each block the parser is given; its size keeps the block aligned.
struct alignas(std::max_align_t) HtmlParsedTree::Block {
    Block* previous;
    Block* next;
    std::size_t size;
};

namespace {

/// The floor and `perByte` for each byte of the text, at most `ceiling`.
std::size_t boundFor(std::size_t textBytes, std::size_t perByte, std::size_t ceiling) {
    if (textBytes > (ceiling - InputLimits::MarkupTreeFloorBytes) / perByte) return ceiling;
    return InputLimits::MarkupTreeFloorBytes + textBytes * perByte;
}

} // namespace

std::size_t HtmlParsedTree::memoryBound(std::size_t textBytes) {
    return boundFor(textBytes, InputLimits::MaxMarkupTreeBytesPerByte, InputLimits::MaxMarkupTreeBytes);
}

std::size_t HtmlParsedTree::writtenBound(std::size_t textBytes) {
    return boundFor(textBytes, InputLimits::MaxMarkupWrittenBytesPerByte, InputLimits::MaxMarkupWrittenBytes);
}

void* HtmlParsedTree::allocate(void* arena, std::size_t size) {
    auto& tree = *static_cast<HtmlParsedTree*>(arena);
    const std::size_t held = sizeof(Block) + size;
    // Past the bound the parse is abandoned: no C++ frame lies between here and parse(), and
    // every block the parser holds stays linked, to go with the tree.
    if (held > tree.mMaxBytes - tree.mHeld) std::longjmp(tree.mStop, 1);
    auto* block = static_cast<Block*>(std::malloc(held));
    // No exception may cross the parser's C frames; it has no way to go on without memory.
    if (block == nullptr) std::abort();
    block->previous = nullptr;
    block->next = tree.mBlocks;
    block->size = held;
    if (tree.mBlocks != nullptr) tree.mBlocks->previous = block;
    tree.mBlocks = block;
    tree.mHeld += held;
    if (tree.mHeld > tree.mPeak) tree.mPeak = tree.mHeld;
    return block + 1;
}

void HtmlParsedTree::deallocate(void* arena, void* pointer) {
    if (pointer == nullptr) return;
    auto& tree = *static_cast<HtmlParsedTree*>(arena);
    Block* block = static_cast<Block*>(pointer) - 1;
    if (block->previous != nullptr) {
        block->previous->next = block->next;
    } else {
        tree.mBlocks = block->next;
    }
    if (block->next != nullptr) block->next->previous = block->previous;
    tree.mHeld -= block->size;
    std::free(block);
}

HtmlParsedTree::HtmlParsedTree(std::string_view html, bool fragment)
    : HtmlParsedTree(html, fragment, kMaxDepth, memoryBound(html.size())) {}

HtmlParsedTree::HtmlParsedTree(std::string_view html, bool fragment, std::size_t maxDepth, std::size_t maxBytes)
    : mMaxBytes(maxBytes) {
    switch (HtmlMarkupDepth::scan(html, maxDepth, kMaxAttributes)) {
        case HtmlMarkupDepth::Finding::TooDeep: mOutcome = Outcome::TooDeep; return;
        case HtmlMarkupDepth::Finding::TooManyAttributes: mOutcome = Outcome::TooManyAttributes; return;
        case HtmlMarkupDepth::Finding::Within: break;
    }
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &HtmlParsedTree::allocate;
    options.deallocator = &HtmlParsedTree::deallocate;
    options.userdata = this;
    // Each error the parser records copies its stack of open elements.
    options.max_errors = 0;
    if (fragment) {
        options.fragment_context = GUMBO_TAG_BODY;
        options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    }
    if (!parse(options, html)) {
        mOutcome = Outcome::TooLarge;
        releaseAll();
    } else if (nestsDeeperThan(maxDepth)) {
        mOutcome = Outcome::TooDeep;
    }
}

bool HtmlParsedTree::parse(const GumboOptions& options, std::string_view html) {
    // Nothing here is changed between the jump's mark and the jump back.
    if (setjmp(mStop) != 0) return false;
    mOutput = gumbo_parse_with_options(&options, html.data(), html.size());
    return true;
}

HtmlParsedTree::~HtmlParsedTree() { releaseAll(); }

void HtmlParsedTree::releaseAll() {
    // Everything the parser still holds goes here, without a walk of the tree.
    while (mBlocks != nullptr) {
        Block* next = mBlocks->next;
        std::free(mBlocks);
        mBlocks = next;
    }
    mHeld = 0;
    mOutput = nullptr;
}

bool HtmlParsedTree::nestsDeeperThan(std::size_t limit) const {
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

} // namespace common
