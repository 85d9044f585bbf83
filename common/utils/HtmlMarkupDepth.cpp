#include "common/utils/HtmlMarkupDepth.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace common {

namespace {

template <std::size_t N>
bool isDepthName(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Elements that never hold others, and those whose next sibling closes them.
constexpr std::array<std::string_view, 34> kNeverNesting{
    "area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img", "input",
    "keygen", "link", "meta", "param", "source", "track", "wbr", "p", "li", "dt", "dd", "option",
    "optgroup", "tr", "td", "th", "tbody", "thead", "tfoot", "rb", "rt", "rp"};

/// Elements an end tag does not reach past (the parser's default scope).
constexpr std::array<std::string_view, 16> kScopeBoundaries{
    "applet", "caption", "html", "table", "td", "th", "marquee", "object", "template", "mi", "mo",
    "mn", "ms", "mtext", "annotation-xml", "foreignobject"};

/// Formatting elements: their misnested end tags move elements rather than close them.
constexpr std::array<std::string_view, 14> kFormatting{
    "a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"};

/// Elements whose content is text to the parser (outside SVG and MathML).
constexpr std::array<std::string_view, 6> kTextContent{"script", "style", "textarea", "title", "xmp", "plaintext"};

/// HTML elements that take the parser out of SVG or MathML, closing what is open there.
constexpr std::array<std::string_view, 45> kForeignBreakouts{
    "b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em", "embed", "h1", "h2",
    "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li", "listing", "menu", "meta", "nobr", "ol", "p", "pre",
    "ruby", "s", "small", "span", "strong", "strike", "sub", "sup", "table", "tt", "u", "ul", "var", "font"};

/// SVG and MathML elements whose content the parser reads as HTML again.
constexpr std::array<std::string_view, 9> kIntegrationPoints{
    "foreignobject", "desc", "title", "mi", "mo", "mn", "ms", "mtext", "annotation-xml"};

bool isTagSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool isTagLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lowerTagChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// Walks the text token by token, as the parser's tokenizer splits it.
class DepthScan {
public:
    DepthScan(std::string_view text, std::size_t limit, std::size_t attributeLimit)
        : mText(text), mLimit(limit), mAttributeLimit(attributeLimit) {}

    HtmlMarkupDepth::Finding scan() {
        for (std::size_t at = mText.find('<'); at != std::string_view::npos; at = mText.find('<', at)) {
            at = token(at);
            if (mOpen.size() > mLimit) return HtmlMarkupDepth::Finding::TooDeep;
            if (mTooManyAttributes) return HtmlMarkupDepth::Finding::TooManyAttributes;
        }
        return HtmlMarkupDepth::Finding::Within;
    }

private:
    /// Reads the token at "<"; returns where the next one may start.
    std::size_t token(std::size_t at) {
        const std::size_t next = at + 1;
        if (startsWith(next, "!--")) return commentEnd(at + 2);
        if (next < mText.size() && (mText[next] == '!' || mText[next] == '?')) return endOf(mText.find('>', next), 1);
        if (next < mText.size() && mText[next] == '/') {
            if (next + 1 < mText.size() && isTagLetter(mText[next + 1])) return endTag(next + 1);
            return endOf(mText.find('>', next), 1);
        }
        if (next < mText.size() && isTagLetter(mText[next])) return startTag(next);
        return next;
    }

    std::size_t endTag(std::size_t at) {
        const std::string name = nameAt(at);
        const std::size_t end = tagEnd(at + name.size());
        if (end == std::string_view::npos) return mText.size();
        close(name);
        return end;
    }

    /// "/>" closes an SVG or MathML element only: the parser ignores it on every other one.
    std::size_t startTag(std::size_t at) {
        const std::string name = nameAt(at);
        bool selfClosing = false;
        const std::size_t end = tagEnd(at + name.size(), &selfClosing);
        if (end == std::string_view::npos) return mText.size();
        if (inForeignContent() && isDepthName(kForeignBreakouts, name)) {
            while (inForeignContent()) mOpen.pop_back();
        }
        const bool foreign = isForeignRoot(name) || inForeignContent();
        if (foreign ? selfClosing : isDepthName(kNeverNesting, name)) return end;
        mOpen.push_back(Element{name, foreign});
        if (!foreign && isDepthName(kTextContent, name)) return skipText(end, name);
        return end;
    }

    /// The parser reads tags as SVG's or MathML's: inside one of their elements that is no
    /// integration point.
    bool inForeignContent() const {
        return !mOpen.empty() && mOpen.back().foreign && !isDepthName(kIntegrationPoints, mOpen.back().name);
    }

    /// The element's text runs to its end tag ("plaintext" to the end of the text).
    std::size_t skipText(std::size_t from, const std::string& name) {
        if (name == "plaintext") return mText.size();
        for (std::size_t at = mText.find("</", from); at != std::string_view::npos; at = mText.find("</", at + 2)) {
            if (nameAt(at + 2) == name) return at;
        }
        return mText.size();
    }

    void close(const std::string& name) {
        if (isDepthName(kFormatting, name)) {
            if (!mOpen.empty() && mOpen.back().name == name) mOpen.pop_back();
            return;
        }
        for (std::size_t i = mOpen.size(); i > 0; --i) {
            if (mOpen[i - 1].name == name) {
                mOpen.resize(i - 1);
                return;
            }
            if (isDepthName(kScopeBoundaries, mOpen[i - 1].name)) return;
        }
    }

    static bool isForeignRoot(const std::string& name) { return name == "svg" || name == "math"; }

    std::string nameAt(std::size_t at) const {
        std::string name;
        while (at < mText.size() && !isTagSpace(mText[at]) && mText[at] != '/' && mText[at] != '>') {
            name.push_back(lowerTagChar(mText[at++]));
        }
        return name;
    }

    /// The position after the tag's ">" past its attributes and their quoted values; npos when
    /// the tag is cut short (the parser then drops it). Counts the tag's attributes: a name
    /// starts after white space, a "/" or a quoted value, an unquoted value (a "/" too) runs to
    /// white space or the ">".
    std::size_t tagEnd(std::size_t at, bool* selfClosing = nullptr) {
        char quote = 0;
        bool valueNext = false;
        bool unquoted = false;
        bool nameNext = true;
        std::size_t attributes = 0;
        for (; at < mText.size(); ++at) {
            const char c = mText[at];
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                    nameNext = true;
                }
            } else if (c == '>') {
                // A "/" that ends an unquoted value is the value's.
                if (selfClosing != nullptr) *selfClosing = !unquoted && at > 0 && mText[at - 1] == '/';
                return at + 1;
            } else if (unquoted) {
                unquoted = !isTagSpace(c);
                nameNext = !unquoted;
            } else if (c == '=') {
                valueNext = true;
                nameNext = false;
            } else if (isTagSpace(c) || (c == '/' && !valueNext)) {
                nameNext = nameNext || !valueNext;
            } else {
                if (valueNext) {
                    if (c == '"' || c == '\'') {
                        quote = c;
                    } else {
                        unquoted = true;
                    }
                } else if (nameNext && ++attributes > mAttributeLimit) {
                    mTooManyAttributes = true;
                }
                valueNext = false;
                nameNext = false;
            }
        }
        return mText.size();
    }

    /// A comment ends at "-->" or "--!>", its opening dashes counted ("<!-->" is whole).
    std::size_t commentEnd(std::size_t from) const {
        const std::size_t plain = mText.find("-->", from);
        const std::size_t bang = mText.find("--!>", from);
        if (bang < plain) return bang + 4;
        return endOf(plain, 3);
    }

    bool startsWith(std::size_t at, std::string_view part) const { return mText.substr(at, part.size()) == part; }
    std::size_t endOf(std::size_t found, std::size_t length) const {
        return found == std::string_view::npos ? mText.size() : found + length;
    }

    std::string_view mText;
    std::size_t mLimit;
    std::size_t mAttributeLimit;
    bool mTooManyAttributes = false;
    /// An open element, and whether the parser reads it as SVG's or MathML's.
    struct Element {
        std::string name;
        bool foreign;
    };
    std::vector<Element> mOpen;
};

} // namespace

bool HtmlMarkupDepth::exceeds(std::string_view html, std::size_t limit) {
    return scan(html, limit, std::numeric_limits<std::size_t>::max()) == Finding::TooDeep;
}

HtmlMarkupDepth::Finding HtmlMarkupDepth::scan(std::string_view html, std::size_t depthLimit,
                                               std::size_t attributeLimit) {
    return DepthScan(html, depthLimit, attributeLimit).scan();
}

} // namespace common
