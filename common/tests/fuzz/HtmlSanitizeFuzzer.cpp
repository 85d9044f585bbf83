// Feeds arbitrary text to the HTML sanitiser, the entity decoder and the tag scanners. A
// fragment written by the sanitiser is bounded by a multiple of what it read (the bound of the
// reader of outside markup, HtmlParsedTree::writtenBound, however much the parser would build),
// and the tree read holds at most its bound; neither goes past its ceiling (InputLimits).
// A cleaned fragment cleaned again stays as it is, in each form, and leaves no link or
// formatting open for the page after it; a paragraph's text before the input (its printable
// characters but "<" and "&", whatever words they make) is kept.
#include "common/io/InputLimits.h"
#include "common/utils/HtmlParsedTree.h"
#include "common/utils/HtmlUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void requireBounded(const common::String& written, std::size_t read) {
    const std::size_t bytes = written.toUtf8().size();
    require(bytes <= common::HtmlParsedTree::writtenBound(read));
    require(bytes <= common::InputLimits::MaxMarkupWrittenBytes);
}

void requireTreeBounded(std::string_view text) {
    const common::HtmlParsedTree tree(text, true);
    require(tree.peakBytes() <= common::HtmlParsedTree::memoryBound(text.size()));
    require(tree.peakBytes() <= common::InputLimits::MaxMarkupTreeBytes);
}

void requireIdempotent(const common::String& input) {
    using common::HtmlUtils;
    const common::String html = HtmlUtils::sanitizeHtmlFragment(input);
    require(HtmlUtils::sanitizeHtmlFragment(html) == html);
    const common::String withoutIds = HtmlUtils::sanitizeHtmlFragmentWithoutIds(input);
    require(HtmlUtils::sanitizeHtmlFragmentWithoutIds(withoutIds) == withoutIds);
    const common::String xhtml = HtmlUtils::sanitizeXhtmlFragment(input);
    require(HtmlUtils::sanitizeXhtmlFragment(xhtml) == xhtml);
}

/// Whether the text "after" of a page that holds the fragment in a div and then a div of its
/// own stands in nothing but those divs: a fragment opens nothing (a link, a bold) that the
/// parser would open again around the page after it.
bool endsWithin(const common::String& fragment) {
    const std::string page = "<div>" + fragment.toUtf8() + "</div><div>after</div>";
    const common::HtmlParsedTree tree(page, false);
    if (!tree.isRead()) return true;
    std::vector<const GumboNode*> pending = {&tree.root()};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_TEXT && std::string_view(node->v.text.text) == "after") {
            for (const GumboNode* up = node->parent; up->type == GUMBO_NODE_ELEMENT; up = up->parent) {
                const GumboTag tag = up->v.element.tag;
                if (tag != GUMBO_TAG_HTML && tag != GUMBO_TAG_BODY && tag != GUMBO_TAG_DIV) return false;
            }
            return true;
        }
        if (node->type != GUMBO_NODE_ELEMENT) continue;
        for (unsigned int i = 0; i < node->v.element.children.length; ++i) {
            pending.push_back(static_cast<const GumboNode*>(node->v.element.children.data[i]));
        }
    }
    return false;
}

/// The input's printable ASCII and line feeds without "<" and "&": text the parser reads as it is.
std::string plainText(std::string_view input) {
    std::string text;
    for (const char c : input) {
        if ((c == '\n' || (c >= ' ' && c <= '~')) && c != '<' && c != '&') text += c;
    }
    return text;
}

void requireTextKept(std::string_view input) {
    const std::string text = plainText(input);
    const common::String fragment = common::String::fromUtf8("<p>" + text + "</p>" + std::string(input));
    const common::String kept = common::String::fromUtf8(text);
    for (const common::String& cleaned : {common::HtmlUtils::sanitizeHtmlFragment(fragment),
                                          common::HtmlUtils::sanitizeXhtmlFragment(fragment)}) {
        require(common::HtmlUtils::decodeHtmlEntities(cleaned).indexOf(kept.view()) >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t read = input.toUtf8().size();
    requireTreeBounded(input.toUtf8());
    common::HtmlUtils::decodeHtmlEntities(input);
    common::HtmlUtils::escapePlainTextForHtml(input);
    const common::String once = common::HtmlUtils::sanitizeHtmlFragment(input);
    requireBounded(once, read);
    requireBounded(common::HtmlUtils::sanitizeHtmlFragment(once), once.toUtf8().size());
    requireBounded(common::HtmlUtils::sanitizeXhtmlFragment(input), read);
    requireIdempotent(input);
    require(endsWithin(once));
    require(endsWithin(common::HtmlUtils::sanitizeXhtmlFragment(input)));
    requireTextKept(input.toUtf8());
    common::HtmlUtils::removeImgByFilename(input, u"a.png");
    common::HtmlUtils::removeWidthHeightAttributes(input, u"img");
    common::HtmlUtils::extractOgImageFromHtml(input);
    return 0;
}
