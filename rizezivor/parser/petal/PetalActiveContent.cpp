#include "rizezivor/parser/petal/PetalActiveContent.h"

#include "common/io/InputLimits.h"
#include "rizezivor/parser/petal/PetalMarkupDepth.h"
#include "rizezivor/parser/petal/PetalTreeWriter.h"

#include <gumbo.h>

#include <string>

namespace rizezivor {

using common::String;

const int PetalActiveContent::kMaxNesting = common::InputLimits::MaxXmlDepth;

namespace {

/// Parses the text (as a body's content, or as a whole document) and hands the tree over.
template <typename Write>
String parseAndWrite(const String& html, bool fragment, Write write) {
    if (html.isNull()) return html;
    const std::string source = html.toUtf8();
    if (PetalMarkupDepth::exceeds(source, static_cast<std::size_t>(PetalActiveContent::kMaxNesting))) return String();
    GumboOptions options = kGumboDefaultOptions;
    // Each error the parser records copies its stack of open elements.
    options.max_errors = 0;
    if (fragment) {
        options.fragment_context = GUMBO_TAG_BODY;
        options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    }
    GumboOutput* output = gumbo_parse_with_options(&options, source.data(), source.size());
    std::string out;
    write(*output->root, out);
    gumbo_destroy_output(&options, output);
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
