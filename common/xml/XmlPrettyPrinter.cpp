/*
 * Re-indents XML in two passes: TreeBuilder turns expat's events into a tree of Node, then Writer
 * walks the tree and produces the new text. The tree is needed because an element may be indented
 * only if none of its children is non-blank text, which is known only at its end. The callbacks
 * share mOpen, the stack of open elements, and mFailed, which once set makes format return null.
 */
#include "common/xml/XmlPrettyPrinter.h"

#include <expat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace common {

namespace {

constexpr int kIndentWidth = 4;
// Nesting beyond this fails the format: the writer recurses once per level.
constexpr std::size_t kMaxDepth = 4096;

// The kind decides which fields are filled. Children are held by pointer so that a node keeps its
// address when its parent's vector grows; the raw pointers in mOpen rely on this.
struct Node {
    enum class Kind { Element, Text, Comment, Instruction };

    Kind kind;
    std::string name; // element name or instruction target
    std::string text; // text, comment or instruction data
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Node>> children;
};

// Bytes up to 0x20 count as blank, and so does an empty text. Without the cast, a UTF-8 byte such
// as 0xC3 would be negative where char is signed and pass as blank.
bool isBlank(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x20) return false;
    }
    return true;
}

/// Builds the node tree from expat's events, without namespace processing so that names
/// and namespace declarations stay as written.
class TreeBuilder {
public:
    // The document node lies at the bottom of the stack and is not popped, so current has a node
    // to return even outside the root element. The pointer leads into this object, which therefore
    // must not be copied or moved.
    TreeBuilder() { mOpen.push_back(&mDocument); }

    bool build(const std::string& utf8) {
        // The encoding named here overrides the one in the document's declaration, since the bytes
        // are already UTF-8.
        std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                            &XML_ParserFree);
        if (!parser) return false;
        XML_Parser p = parser.get();
        mParser = p;
        XML_SetUserData(p, this);
        XML_SetElementHandler(p, &TreeBuilder::onStart, &TreeBuilder::onEnd);
        XML_SetCharacterDataHandler(p, &TreeBuilder::onText);
        XML_SetCommentHandler(p, &TreeBuilder::onComment);
        XML_SetProcessingInstructionHandler(p, &TreeBuilder::onInstruction);
        // Nothing outside the text is read; content that would need it fails the format.
        XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetExternalEntityRefHandler(p, &TreeBuilder::onExternalEntity);
        XML_SetSkippedEntityHandler(p, &TreeBuilder::onSkippedEntity);
        const bool parsed = XML_Parse(p, utf8.data(), static_cast<int>(utf8.size()), XML_TRUE) == XML_STATUS_OK;
        return parsed && !mFailed;
    }

    const Node& document() const { return mDocument; }

private:
    Node& current() { return *mOpen.back(); }

    Node& add(Node::Kind kind) {
        current().children.push_back(std::make_unique<Node>(Node{kind, {}, {}, {}, {}}));
        return *current().children.back();
    }

    /// Runs one event; a failure stops the parse instead of unwinding through expat.
    template <typename Event>
    static void guard(void* userData, Event&& event) {
        auto& builder = *static_cast<TreeBuilder*>(userData);
        // Expat may deliver a few events after it has been stopped. Ignoring them keeps onEnd from
        // popping a level that a failed onStart never pushed.
        if (builder.mFailed) return;
        try {
            event(builder);
        } catch (...) {
            builder.fail();
        }
    }

    void fail() {
        mFailed = true;
        XML_StopParser(mParser, XML_FALSE);
    }

    static void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
        guard(userData, [&](TreeBuilder& builder) {
            // The stack also holds the document node, so its size equals the level of the element
            // now starting: level 4096 passes, level 4097 fails.
            if (builder.mOpen.size() > kMaxDepth) return builder.fail();
            Node& element = builder.add(Node::Kind::Element);
            element.name = name;
            // Names and values alternate up to a null name: two attributes fill slots 0 to 3 and
            // slot 4 is null. Defaults from an internal DTD are included, so they survive the loss
            // of the DOCTYPE.
            for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
                element.attributes.emplace_back(attribute[0], attribute[1]);
            }
            builder.mOpen.push_back(&element);
        });
    }

    static void XMLCALL onEnd(void* userData, const XML_Char* /*name*/) {
        guard(userData, [](TreeBuilder& builder) { builder.mOpen.pop_back(); });
    }

    static void XMLCALL onText(void* userData, const XML_Char* text, int length) {
        guard(userData, [&](TreeBuilder& builder) {
            auto& siblings = builder.current().children;
            Node* last = siblings.empty() ? nullptr : siblings.back().get();
            // Expat may split one run of text, for instance around a reference, so adjacent pieces
            // are joined and later judged blank or not as a whole. CDATA content arrives here too
            // and is written back as escaped text.
            if (last == nullptr || last->kind != Node::Kind::Text) last = &builder.add(Node::Kind::Text);
            last->text.append(text, static_cast<std::size_t>(length));
        });
    }

    static void XMLCALL onComment(void* userData, const XML_Char* text) {
        guard(userData, [&](TreeBuilder& builder) { builder.add(Node::Kind::Comment).text = text; });
    }

    static void XMLCALL onInstruction(void* userData, const XML_Char* target, const XML_Char* data) {
        guard(userData, [&](TreeBuilder& builder) {
            Node& instruction = builder.add(Node::Kind::Instruction);
            instruction.name = target;
            instruction.text = data;
        });
    }

    static int XMLCALL onExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                        const XML_Char*) {
        // This status makes XML_Parse fail, so build returns false without mFailed being set.
        return XML_STATUS_ERROR;
    }

    static void XMLCALL onSkippedEntity(void* userData, const XML_Char*, int) {
        // Expat reports a skipped entity without an error of its own; unless the format failed
        // here, the reference would silently vanish from the output.
        guard(userData, [](TreeBuilder& builder) { builder.fail(); });
    }

    Node mDocument{Node::Kind::Element, {}, {}, {}, {}};
    // The path from the document node to the innermost open element; the tree owns the nodes, not
    // this stack.
    std::vector<Node*> mOpen;
    XML_Parser mParser = nullptr;
    bool mFailed = false;
};

class Writer {
public:
    std::string write(const Node& document) {
        mOut = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
        for (const auto& node : document.children) {
            writeNode(*node, 0, true);
            mOut += '\n';
        }
        // A member is not moved implicitly on return; the move spares a copy of the whole text.
        return std::move(mOut);
    }

private:
    void writeNode(const Node& node, int depth, bool indented) {
        switch (node.kind) {
        case Node::Kind::Element: writeElement(node, depth, indented); break;
        case Node::Kind::Text: writeEscaped(node.text, false); break;
        // Comments and instructions are written unescaped, because references are not recognised
        // inside them.
        case Node::Kind::Comment: mOut.append("<!--").append(node.text).append("-->"); break;
        case Node::Kind::Instruction:
            mOut.append("<?").append(node.name);
            if (!node.text.empty()) mOut.append(" ").append(node.text);
            mOut.append("?>");
            break;
        }
    }

    // Once indented is false it stays false for the whole subtree, where added white space would
    // become part of mixed content: <p>a<b><c/></b></p> stays on one line although b holds only
    // markup.
    void writeElement(const Node& element, int depth, bool indented) {
        mOut.append("<").append(element.name);
        for (const auto& [name, value] : element.attributes) {
            mOut.append(" ").append(name).append("=\"");
            writeEscaped(value, true);
            mOut.append("\"");
        }
        if (element.children.empty()) {
            mOut.append("/>");
            return;
        }
        mOut.append(">");
        // For <a> <b/> </a> the two blank texts are skipped, b goes on its own line after four
        // spaces, and the end tag returns to the depth of a.
        if (indented && holdsOnlyMarkup(element)) {
            for (const auto& child : element.children) {
                if (child->kind == Node::Kind::Text) continue; // blank: replaced by indentation
                newLine(depth + 1);
                writeNode(*child, depth + 1, true);
            }
            newLine(depth);
        } else {
            for (const auto& child : element.children) writeNode(*child, depth + 1, false);
        }
        mOut.append("</").append(element.name).append(">");
    }

    /// True when the element has children other than text and all its text is blank.
    static bool holdsOnlyMarkup(const Node& element) {
        bool hasMarkup = false;
        for (const auto& child : element.children) {
            if (child->kind != Node::Kind::Text) {
                hasMarkup = true;
            } else if (!isBlank(child->text)) {
                return false;
            }
        }
        // Blank text alone is content, not markup, so <a> </a> keeps its space.
        return hasMarkup;
    }

    void newLine(int depth) {
        mOut += '\n';
        mOut.append(static_cast<std::size_t>(depth * kIndentWidth), ' ');
    }

    // A parser turns a literal CR into LF, and a literal LF or tab in an attribute into a space,
    // so these are written as character references to survive the next read. Going byte by byte is
    // sound because the bytes of a multi-byte UTF-8 character are all 0x80 or above.
    void writeEscaped(const std::string& text, bool inAttribute) {
        for (char c : text) {
            switch (c) {
            case '&': mOut += "&amp;"; break;
            case '<': mOut += "&lt;"; break;
            case '>': mOut += "&gt;"; break;
            case '\r': mOut += "&#13;"; break;
            case '"': mOut += inAttribute ? "&quot;" : "\""; break;
            case '\n': mOut += inAttribute ? "&#10;" : "\n"; break;
            case '\t': mOut += inAttribute ? "&#9;" : "\t"; break;
            default: mOut += c;
            }
        }
    }

    std::string mOut;
};

} // namespace

String XmlPrettyPrinter::format(const String& xml) {
    TreeBuilder builder;
    // An empty text fails here as well, since a document needs a root element.
    if (!builder.build(xml.toUtf8())) return String();
    // The temporary string behind the view lives until the end of the full expression, so it
    // outlasts the call to fromUtf8.
    return String::fromUtf8(std::string_view(Writer().write(builder.document())));
}

} // namespace common
