#include "rizezivor/parser/petal/PetalActiveContent.h"

#include "rizezivor/parser/petal/PetalTreeWriter.h"

#include <string>

namespace rizezivor {

using common::HtmlParsedTree;
using common::String;

const int PetalActiveContent::kMaxNesting = static_cast<int>(HtmlParsedTree::kMaxDepth);

namespace {

/// Parses the text (as a body's content, or as a whole document) and writes the tree with
/// `write` (given the bound of what it may write; false past it) when the reader of outside
/// markup could read it within its bounds (HtmlParsedTree); null, and why, when it could not
/// or what was written went past its bound.
template <typename Write>
String parseAndWrite(const String& html, bool fragment, HtmlParsedTree::Outcome* outcome, Write write) {
    if (html.isNull()) return html;
    const std::string source = html.toUtf8();
    const HtmlParsedTree tree(source, fragment);
    HtmlParsedTree::Outcome read = tree.outcome();
    std::string out;
    if (read == HtmlParsedTree::Outcome::Read && !write(tree.root(), out, HtmlParsedTree::writtenBound(source.size()))) {
        read = HtmlParsedTree::Outcome::TooLarge;
    }
    if (outcome != nullptr) *outcome = read;
    return read == HtmlParsedTree::Outcome::Read ? String::fromUtf8(out) : String();
}

/// Writes the children of the node with the rules; false when that went past the bound.
bool writeWithin(const GumboNode& parent, std::string& out, PetalTreeWriter::Rules rules, std::size_t bound,
                 const PetalBookFiles& files = PetalBookFiles()) {
    PetalTreeWriter writer(out, rules, bound, files);
    writer.writeChildren(parent, false);
    return !writer.isOverBound();
}

} // namespace

String PetalActiveContent::cleanBodyPart(const String& html, HtmlParsedTree::Outcome* outcome) {
    return parseAndWrite(html, true, outcome, [](const GumboNode& root, std::string& out, std::size_t bound) {
        return writeWithin(root, out, PetalTreeWriter::Rules::ActiveContent, bound);
    });
}

String PetalActiveContent::cleanStoryPage(const String& html, const PetalBookFiles& files,
                                          HtmlParsedTree::Outcome* outcome) {
    return parseAndWrite(html, true, outcome, [&files](const GumboNode& root, std::string& out, std::size_t bound) {
        return writeWithin(root, out, PetalTreeWriter::Rules::StoryPage, bound, files);
    });
}

String PetalActiveContent::cleanHead(const String& html, const PetalBookFiles& files, HtmlParsedTree::Outcome* outcome) {
    return parseAndWrite(html, false, outcome, [&files](const GumboNode& root, std::string& out, std::size_t bound) {
        out += "<head>";
        const GumboVector& children = root.v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(children.data[i]);
            if (child.type == GUMBO_NODE_ELEMENT && child.v.element.tag == GUMBO_TAG_HEAD &&
                !writeWithin(child, out, PetalTreeWriter::Rules::ActiveContent, bound, files)) {
                return false;
            }
        }
        out += "</head>";
        return true;
    });
}

} // namespace rizezivor
