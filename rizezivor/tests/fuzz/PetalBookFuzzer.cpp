// Reads arbitrary bytes as an illustrated book: the reader must never crash, every chapter it
// makes is a whole story page, and read back by an HTML5 parser as a browser reads it, no page
// holds a script, frame or plug-in element, a refresh, an event attribute or a script address
// (also in a style attribute's CSS), whatever the book held (also in its head, and in a tag cut
// short at its end); nor does a style's text hold anything a later scan of the page's text could
// take for a tag, and no xmp, whose text no escape reaches, is left. The page nests no deeper than
// the reader's bound, and names no address of another host (but in a link): no base, no source
// or reference with a host or a scheme other than data:, no attribute that loads a list of
// sources, a background or a ping, and no CSS that names one, read as CSS reads it. Every page is
// bounded by a multiple of what was read: its head and its page each at most the bound of what
// the reader of outside markup writes back (HtmlParsedTree::writtenBound, which never passes
// its ceiling, InputLimits::MaxMarkupWrittenBytes), whatever the parser would build of them.
// A page's cleaning is final: cleaned again, the story page and the body part stay as they are.
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/petal/PetalActiveContent.h"
#include "rizezivor/parser/petal/PetalBookParser.h"

#include "common/io/InputLimits.h"
#include "common/text/String.h"
#include "common/utils/CssReading.h"
#include "common/utils/HtmlParsedTree.h"

#include <gumbo.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string lowered(std::string_view text) {
    std::string result;
    for (char c : text) result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return result;
}

bool isScriptAddress(std::string_view value) {
    std::string address;
    for (char c : value) {
        if (c == '\t' || c == '\n' || c == '\r' || (address.empty() && static_cast<unsigned char>(c) <= 0x20)) continue;
        address.push_back(c);
    }
    address = lowered(address);
    return address.rfind("javascript:", 0) == 0 || address.rfind("vbscript:", 0) == 0 ||
           address.rfind("data:text/html", 0) == 0;
}

/// The value without white space, control characters and backslashes, in lower case.
std::string squeezed(std::string_view value) {
    std::string result;
    for (char c : value) {
        if (static_cast<unsigned char>(c) > 0x20 && c != '\\') result.push_back(c);
    }
    return lowered(result);
}

/// The value without white space and control characters at its ends, in lower case (a browser
/// takes a refresh's name as it stands).
std::string trimmed(std::string_view value) {
    while (!value.empty() && static_cast<unsigned char>(value.front()) <= 0x20) value.remove_prefix(1);
    while (!value.empty() && static_cast<unsigned char>(value.back()) <= 0x20) value.remove_suffix(1);
    return lowered(value);
}

/// A style's text as the tree holds it: no "<" that could begin a tag, an end tag or a comment.
void requireNoMarkupInStyle(const GumboElement& style) {
    for (unsigned int i = 0; i < style.children.length; ++i) {
        const auto& child = *static_cast<const GumboNode*>(style.children.data[i]);
        if (child.type != GUMBO_NODE_TEXT && child.type != GUMBO_NODE_WHITESPACE) continue;
        const std::string_view text = child.v.text.text;
        for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
            const char next = at + 1 < text.size() ? text[at + 1] : ' ';
            require(!std::isalpha(static_cast<unsigned char>(next)) && next != '/' && next != '!' && next != '?');
        }
    }
}

/// How deep the elements nest (html counted as 1), found without recursion.
std::size_t depthOf(const GumboNode& root) {
    std::size_t deepest = 0;
    std::vector<std::pair<const GumboNode*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > deepest) deepest = depth;
        const GumboVector& children = node->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) pending.emplace_back(child, depth + 1);
        }
    }
    return deepest;
}

/// CSS read as CSS reads it (comments only outside strings and addresses, escapes decoded): no
/// host ("//") and no scheme that loads from one.
void requireNoOutsideAddressInCss(std::string_view css) { require(!common::CssReading::namesOtherHost(css)); }

/// A source or reference as a browser reads it: no host, and no scheme but data:.
void requireNoOutsideSource(std::string_view value) {
    std::string address;
    for (char c : value) {
        if (c == '\t' || c == '\n' || c == '\r' || (address.empty() && static_cast<unsigned char>(c) <= 0x20)) continue;
        address.push_back(c == '\\' ? '/' : c);
    }
    require(address.rfind("//", 0) != 0);
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos || address.find_first_of("/?#") < colon) return;
    require(lowered(address.substr(0, colon)) == "data");
}

void requireNoOutsideAddress(const GumboElement& element) {
    require(element.tag != GUMBO_TAG_BASE);
    const bool link = element.tag == GUMBO_TAG_A || element.tag == GUMBO_TAG_AREA;
    for (unsigned int i = 0; i < element.attributes.length; ++i) {
        const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
        const std::string attributeName = lowered(attribute.name);
        for (const char* loads : {"srcset", "imagesrcset", "background", "ping", "action", "formaction", "lowsrc",
                                  "dynsrc", "codebase", "archive", "manifest"}) {
            require(attributeName != loads);
        }
        const bool address = attributeName == "href" || attributeName == "src" || attributeName == "poster";
        if (address && !link) requireNoOutsideSource(attribute.value);
        if (attributeName == "style" || attributeName == "fill" || attributeName == "stroke" ||
            attributeName == "mask" || attributeName == "clip-path") {
            requireNoOutsideAddressInCss(attribute.value);
        }
    }
    if (element.tag == GUMBO_TAG_STYLE) {
        for (unsigned int i = 0; i < element.children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
            if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE) requireNoOutsideAddressInCss(child.v.text.text);
        }
    }
}

void requireNothingActive(const GumboNode& node) {
    if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return;
    const GumboElement& element = node.v.element;
    for (GumboTag active : {GUMBO_TAG_SCRIPT, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_IFRAME, GUMBO_TAG_FRAME, GUMBO_TAG_FRAMESET,
                            GUMBO_TAG_OBJECT, GUMBO_TAG_EMBED, GUMBO_TAG_APPLET, GUMBO_TAG_XMP}) {
        require(element.tag != active);
    }
    if (element.tag == GUMBO_TAG_STYLE && element.tag_namespace == GUMBO_NAMESPACE_HTML) requireNoMarkupInStyle(element);
    requireNoOutsideAddress(element);
    for (unsigned int i = 0; i < element.attributes.length; ++i) {
        const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
        const std::string name = lowered(attribute.name);
        require(name.rfind("on", 0) != 0);
        require(!isScriptAddress(attribute.value));
        require(!(element.tag == GUMBO_TAG_META && name == "http-equiv" && trimmed(attribute.value) == "refresh"));
        if (name == "style") {
            const std::string css = squeezed(attribute.value);
            require(css.find("javascript:") == std::string::npos && css.find("vbscript:") == std::string::npos);
        }
    }
    for (unsigned int i = 0; i < element.children.length; ++i) {
        requireNothingActive(*static_cast<const GumboNode*>(element.children.data[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String html = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto book = std::make_shared<rizezivor::Book>();
    rizezivor::PetalBookParser(book).addChaptersFromPetalBook(html, nullptr);
    const common::String story = rizezivor::PetalActiveContent::cleanStoryPage(html);
    require(story.isNull() || rizezivor::PetalActiveContent::cleanStoryPage(story) == story);
    const common::String part = rizezivor::PetalActiveContent::cleanBodyPart(html);
    require(part.isNull() || rizezivor::PetalActiveContent::cleanBodyPart(part) == part);
    // The policy, the story body around the page and a damaged page's message beside the head
    // and the page, each written within its bound.
    const std::size_t bound = 2 * common::HtmlParsedTree::writtenBound(html.toUtf8().size()) + 4096;
    const std::size_t ceiling = 2 * common::InputLimits::MaxMarkupWrittenBytes + 4096;
    for (const auto& chapter : book->getChapters()) {
        const common::String& page = chapter->getContentHtml();
        require(page.toUtf8().size() <= bound && page.toUtf8().size() <= ceiling);
        require(page.startsWith(u"<html>\n<head><meta http-equiv=\"Content-Security-Policy\""));
        require(page.endsWith(u"\n</body>\n</html>"));
        const std::string text = page.toUtf8();
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
        // html and body around the book's page, which nests no deeper than the bound.
        require(depthOf(*output->root) <= static_cast<std::size_t>(rizezivor::PetalActiveContent::kMaxNesting) + 2);
        requireNothingActive(*output->root);
        gumbo_destroy_output(&options, output);
    }
    return 0;
}
