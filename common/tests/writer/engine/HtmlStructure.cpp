#include "common/tests/writer/engine/HtmlStructure.h"

#include <gumbo.h>

#include <cctype>
#include <cstring>
#include <set>

namespace common::testing {

namespace {

/// Elements whose end tag may be left out, and void elements: their end is not checked.
bool endTagOptional(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_HTML: case GUMBO_TAG_HEAD: case GUMBO_TAG_BODY: case GUMBO_TAG_P: case GUMBO_TAG_LI:
    case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_RB: case GUMBO_TAG_RT: case GUMBO_TAG_RTC:
    case GUMBO_TAG_RP: case GUMBO_TAG_OPTGROUP: case GUMBO_TAG_OPTION: case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_CAPTION: case GUMBO_TAG_THEAD: case GUMBO_TAG_TBODY: case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR: case GUMBO_TAG_TD: case GUMBO_TAG_TH:
    case GUMBO_TAG_AREA: case GUMBO_TAG_BASE: case GUMBO_TAG_BR: case GUMBO_TAG_COL: case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR: case GUMBO_TAG_IMG: case GUMBO_TAG_INPUT: case GUMBO_TAG_LINK: case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM: case GUMBO_TAG_SOURCE: case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

/// Elements the parser adds to every document (and tbody to tables): not a fault of the page.
bool addedByEveryParse(GumboTag tag) {
    return tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_TBODY;
}

std::string tagName(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return std::string(piece.data, piece.length);
}

struct Checker {
    const std::string& source;
    std::vector<std::string> problems;
    std::set<const char*> matchedEndTags;

    void problem(const GumboElement& element, const std::string& what) {
        problems.push_back(std::string("<").append(tagName(element)) + "> at line " +
                           std::to_string(element.start_pos.line) + ": " + what);
    }

    void visit(const GumboNode* node) {
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
        const GumboElement& element = node->v.element;
        if (element.original_end_tag.length > 0) matchedEndTags.insert(element.original_end_tag.data);
        check(node->parse_flags, element);
        for (unsigned i = 0; i < element.children.length; ++i) {
            visit(static_cast<const GumboNode*>(element.children.data[i]));
        }
    }

    void check(GumboParseFlags flags, const GumboElement& element) {
        if ((flags & GUMBO_INSERTION_BY_PARSER) && !addedByEveryParse(element.tag)) {
            problem(element, "made up by the parser");
        }
        if (flags & GUMBO_INSERTION_CONVERTED_FROM_END_TAG) problem(element, "an end tag without its start");
        if (flags & (GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_ADOPTION_AGENCY_MOVED)) {
            problem(element, "misnested formatting element");
        }
        if (flags & GUMBO_INSERTION_FOSTER_PARENTED) problem(element, "moved out of a table");
        if (flags & GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT) problem(element, "re-opened by the parser");
        // The parser marks foreign elements (svg, math) as implicitly closed even by their own end tag.
        bool foreign = element.tag_namespace != GUMBO_NAMESPACE_HTML;
        bool ownEndTag = element.original_end_tag.length > 0 && (foreign || !(flags & GUMBO_INSERTION_IMPLICIT_END_TAG));
        if (!endTagOptional(element.tag) && !(flags & GUMBO_INSERTION_BY_PARSER) && !ownEndTag &&
            !selfClosed(element)) {
            problem(element, "never closed by its own end tag");
        }
    }

    static bool selfClosed(const GumboElement& element) {
        // Foreign elements (svg, math) may close themselves with "/>".
        GumboStringPiece tag = element.original_tag;
        return element.tag_namespace != GUMBO_NAMESPACE_HTML && tag.length >= 2 && tag.data[tag.length - 2] == '/';
    }

    /// End tags in the source that closed no element. Raw text (script, style) and comments
    /// are skipped, as the parser skips them.
    void findStrayEndTags() {
        std::size_t i = 0;
        while ((i = source.find('<', i)) != std::string::npos) {
            if (source.compare(i, 4, "<!--") == 0) {
                std::size_t end = source.find("-->", i + 4);
                i = end == std::string::npos ? source.size() : end + 3;
            } else if (startsRawText(i, "script") || startsRawText(i, "style")) {
                const char* name = startsRawText(i, "script") ? "</script" : "</style";
                std::size_t end = findIgnoringCase(name, i + 1);
                i = end == std::string::npos ? source.size() : end + 2;
            } else if (i + 2 < source.size() && source[i + 1] == '/' && std::isalpha(uc(source[i + 2]))) {
                if (!matchedEndTags.count(source.data() + i)) {
                    std::size_t close = source.find('>', i);
                    problems.push_back("end tag " + source.substr(i, close == std::string::npos ? 20 : close - i + 1) +
                                       " at line " + std::to_string(lineAt(i)) + " closes nothing");
                }
                i += 2;
            } else {
                ++i;
            }
        }
    }

    static unsigned char uc(char c) { return static_cast<unsigned char>(c); }

    bool startsRawText(std::size_t at, const char* name) const {
        std::size_t length = std::strlen(name);
        if (at + 1 + length >= source.size()) return false;
        for (std::size_t k = 0; k < length; ++k) {
            if (std::tolower(uc(source[at + 1 + k])) != name[k]) return false;
        }
        char after = source[at + 1 + length];
        return after == '>' || after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '/';
    }

    std::size_t findIgnoringCase(const char* needle, std::size_t from) const {
        std::size_t length = std::strlen(needle);
        for (std::size_t at = from; at + length <= source.size(); ++at) {
            std::size_t k = 0;
            while (k < length && std::tolower(uc(source[at + k])) == needle[k]) ++k;
            if (k == length) return at;
        }
        return std::string::npos;
    }

    int lineAt(std::size_t offset) const {
        int line = 1;
        for (std::size_t k = 0; k < offset; ++k) line += source[k] == '\n';
        return line;
    }
};

std::vector<std::string> checkParsed(const std::string& html, const GumboOutput& output) {
    Checker checker{html, {}, {}};
    checker.visit(output.root);
    checker.findStrayEndTags();
    return checker.problems;
}

std::vector<std::string> check(const std::string& html) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    auto problems = checkParsed(html, *output);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return problems;
}

void collect(const GumboNode* node, HtmlInventory& inventory, bool inRawText) {
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA || node->type == GUMBO_NODE_WHITESPACE) {
        if (!inRawText) inventory.texts.emplace_back(node->v.text.text);
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
    const GumboElement& element = node->v.element;
    inventory.elements.push_back(tagName(element));
    for (unsigned i = 0; i < element.attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
        inventory.attributes.emplace_back(attribute->name, attribute->value);
    }
    bool raw = element.tag == GUMBO_TAG_SCRIPT || element.tag == GUMBO_TAG_STYLE;
    if (element.tag == GUMBO_TAG_SCRIPT) {
        std::string text;
        for (unsigned i = 0; i < element.children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) text += child->v.text.text;
        }
        inventory.scripts.push_back(text);
    }
    for (unsigned i = 0; i < element.children.length; ++i) {
        collect(static_cast<const GumboNode*>(element.children.data[i]), inventory, inRawText || raw);
    }
}

const char* const FRAGMENT_START = "<!DOCTYPE html><html><head></head><body>";
const char* const FRAGMENT_END = "</body></html>";

} // namespace

std::vector<std::string> findUnbalancedMarkup(const std::string& utf8Html) { return check(utf8Html); }

std::vector<std::string> findUnbalancedMarkupInFragment(const std::string& utf8Fragment) {
    return check(FRAGMENT_START + utf8Fragment + FRAGMENT_END);
}

HtmlInventory readHtmlInventory(const std::string& utf8Html) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8Html.data(), utf8Html.size());
    HtmlInventory inventory;
    collect(output->root, inventory, false);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return inventory;
}

HtmlReading readHtml(const std::string& utf8Html) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8Html.data(), utf8Html.size());
    HtmlReading reading;
    reading.unbalanced = checkParsed(utf8Html, *output);
    collect(output->root, reading.inventory, false);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return reading;
}

} // namespace common::testing
