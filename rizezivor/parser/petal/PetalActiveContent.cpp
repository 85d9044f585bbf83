#include "rizezivor/parser/petal/PetalActiveContent.h"

#include "rizezivor/parser/petal/PetalTreeWriter.h"

#include <string>
#include <utility>

namespace rizezivor {

using common::HtmlParsedTree;
using common::String;

const int PetalActiveContent::kMaxNesting = static_cast<int>(HtmlParsedTree::kMaxDepth);

namespace {

/// Parses the text (as a body's content, or as a whole document) and writes the tree with
/// `write` (given the bound of what it may write, and told whether what it wrote may read back
/// otherwise; false past the bound) when the reader of outside markup could read it within its
/// bounds (HtmlParsedTree); why it could not, or TooLarge when what was written went past `bound`.
template <typename Write>
HtmlParsedTree::Outcome writeOnce(const std::string& source, bool fragment, std::size_t bound, Write& write,
                                  std::string& out, bool& reshaped) {
    const HtmlParsedTree tree(source, fragment);
    reshaped = false;
    if (!tree.isRead()) return tree.outcome();
    return write(tree.root(), out, bound, reshaped)
               ? HtmlParsedTree::Outcome::Read
               : HtmlParsedTree::Outcome::TooLarge;
}

/// More passes at most over a page written with a part the parser would read back elsewhere.
constexpr int kMorePasses = 2;

/// The text written once (writeOnce), and, where the parser would read that back as another
/// tree (an element written for its content only changes what a later tag closes; a part moved
/// out of a table reads back where it was written), written again from what it reads until it
/// stays, so that one cleaning gives what two give; null, and why, when the text cannot be read.
template <typename Write>
String parseAndWrite(const String& html, bool fragment, HtmlParsedTree::Outcome* outcome, Write write) {
    if (html.isNull()) return html;
    const std::string source = html.toUtf8();
    // Every pass within the bound of what the page's own text may write.
    const std::size_t bound = HtmlParsedTree::writtenBound(source.size());
    std::string out;
    bool reshaped = false;
    const HtmlParsedTree::Outcome read = writeOnce(source, fragment, bound, write, out, reshaped);
    if (outcome != nullptr) *outcome = read;
    if (read != HtmlParsedTree::Outcome::Read) return String();
    for (int pass = 0; reshaped && pass < kMorePasses; ++pass) {
        std::string again;
        if (writeOnce(out, fragment, bound, write, again, reshaped) != HtmlParsedTree::Outcome::Read || again == out) {
            break;
        }
        out = std::move(again);
    }
    return String::fromUtf8(out);
}

/// Writes the children of the node with the rules; false when that went past the bound. Notes
/// in `reshaped` when what it wrote may read back otherwise.
bool writeWithin(const GumboNode& parent, std::string& out, PetalTreeWriter::Rules rules, std::size_t bound,
                 bool& reshaped, const PetalBookFiles& files = PetalBookFiles()) {
    PetalTreeWriter writer(out, rules, bound, files);
    writer.writeChildren(parent, false);
    reshaped = reshaped || writer.mayReadBackOtherwise();
    return !writer.isOverBound();
}

} // namespace

String PetalActiveContent::cleanBodyPart(const String& html, HtmlParsedTree::Outcome* outcome) {
    return parseAndWrite(html, true, outcome, [](const GumboNode& root, std::string& out, std::size_t bound,
                                                 bool& reshaped) {
        return writeWithin(root, out, PetalTreeWriter::Rules::ActiveContent, bound, reshaped);
    });
}

String PetalActiveContent::cleanStoryPage(const String& html, const PetalBookFiles& files,
                                          HtmlParsedTree::Outcome* outcome) {
    return parseAndWrite(html, true, outcome, [&files](const GumboNode& root, std::string& out, std::size_t bound,
                                                         bool& reshaped) {
        return writeWithin(root, out, PetalTreeWriter::Rules::StoryPage, bound, reshaped, files);
    });
}

String PetalActiveContent::cleanHead(const String& html, const PetalBookFiles& files, HtmlParsedTree::Outcome* outcome) {
    return parseAndWrite(html, false, outcome, [&files](const GumboNode& root, std::string& out, std::size_t bound,
                                                          bool& reshaped) {
        out += "<head>";
        const GumboVector& children = root.v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(children.data[i]);
            if (child.type == GUMBO_NODE_ELEMENT && child.v.element.tag == GUMBO_TAG_HEAD &&
                !writeWithin(child, out, PetalTreeWriter::Rules::ActiveContent, bound, reshaped, files)) {
                return false;
            }
        }
        out += "</head>";
        return true;
    });
}

} // namespace rizezivor
