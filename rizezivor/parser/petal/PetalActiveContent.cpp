#include "rizezivor/parser/petal/PetalActiveContent.h"

#include "common/io/InputLimits.h"
#include "rizezivor/parser/petal/PetalMarkupDepth.h"
#include "rizezivor/parser/petal/PetalParsedTree.h"
#include "rizezivor/parser/petal/PetalTreeWriter.h"

#include <string>

namespace rizezivor {

using common::String;

const int PetalActiveContent::kMaxNesting = common::InputLimits::MaxXmlDepth;

namespace {

/// Parses the text (as a body's content, or as a whole document) and hands the tree over when
/// it nests no deeper than the bound. The scan before the parse turns away, in one pass, most
/// texts that nest too deep, whose reading would cost the parser time that grows with the tags
/// times their depth; the bound itself holds on the tree the parser read.
template <typename Write>
String parseAndWrite(const String& html, bool fragment, Write write) {
    if (html.isNull()) return html;
    const std::string source = html.toUtf8();
    const auto limit = static_cast<std::size_t>(PetalActiveContent::kMaxNesting);
    if (PetalMarkupDepth::exceeds(source, limit)) return String();
    const PetalParsedTree tree(source, fragment);
    if (tree.nestsDeeperThan(limit)) return String();
    std::string out;
    write(tree.root(), out);
    return String::fromUtf8(out);
}

} // namespace

String PetalActiveContent::cleanBodyPart(const String& html) {
    return parseAndWrite(html, true, [](const GumboNode& root, std::string& out) {
        PetalTreeWriter(out, PetalTreeWriter::Rules::ActiveContent).writeChildren(root, false);
    });
}

String PetalActiveContent::cleanStoryPage(const String& html) {
    return parseAndWrite(html, true, [](const GumboNode& root, std::string& out) {
        PetalTreeWriter(out, PetalTreeWriter::Rules::StoryPage).writeChildren(root, false);
    });
}

String PetalActiveContent::cleanHead(const String& html) {
    return parseAndWrite(html, false, [](const GumboNode& root, std::string& out) {
        out += "<head>";
        const GumboVector& children = root.v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(children.data[i]);
            if (child.type == GUMBO_NODE_ELEMENT && child.v.element.tag == GUMBO_TAG_HEAD) {
                PetalTreeWriter(out, PetalTreeWriter::Rules::ActiveContent).writeChildren(child, false);
            }
        }
        out += "</head>";
    });
}

} // namespace rizezivor
