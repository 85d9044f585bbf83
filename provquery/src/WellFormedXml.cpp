/*
 * Puts a text through expat to answer two separate questions: whether it is well formed, and
 * whether its elements nest past a bound. Each call makes its own parser, which the unique_ptr
 * frees on every return. For the nesting question a Nesting on the stack is the parser's user
 * data, and the element handlers count in it until the end or the first element too deep.
 */
#include "provquery/src/WellFormedXml.h"

#include <expat.h>

#include <memory>
#include <string>
#include <type_traits>

namespace provquery {

namespace {

struct ExpatParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

/// The depth of the element being read, and whether it went past the bound.
struct Nesting {
    XML_Parser parser = nullptr;
    int depth = 0;
    int maxDepth = 0;
    bool tooDeep = false;
};

void XMLCALL enterElement(void* data, const XML_Char*, const XML_Char**) {
    auto* nesting = static_cast<Nesting*>(data);
    // The depth is raised before it is compared, so an element exactly at the bound passes: with
    // 256, the 257th open level stops the reading.
    if (++nesting->depth > nesting->maxDepth) {
        nesting->tooDeep = true;
        XML_StopParser(nesting->parser, XML_FALSE);
    }
}

void XMLCALL leaveElement(void* data, const XML_Char*) {
    --static_cast<Nesting*>(data)->depth;
}

} // namespace

std::optional<std::string> WellFormedXml::error(const std::string& utf8) {
    // No handlers: expat reads the document for its form alone, and never opens an external
    // entity or the DTD a property list names.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ExpatParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser) return std::string("the XML reader could not start");
    // The last argument marks the text as complete, so an element left open or an empty text is an
    // error and not a wait for more.
    if (XML_Parse(parser.get(), utf8.data(), static_cast<int>(utf8.size()), 1) == XML_STATUS_OK) return std::nullopt;
    return "its XML is not well formed (line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + " column " +
           std::to_string(XML_GetCurrentColumnNumber(parser.get())) + ": " +
           XML_ErrorString(XML_GetErrorCode(parser.get())) + ")";
}

std::optional<std::string> WellFormedXml::nestingFault(const std::string& utf8, int maxDepth) {
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ExpatParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser) return std::string("the XML reader could not start");
    Nesting nesting{parser.get(), 0, maxDepth, false};
    XML_SetUserData(parser.get(), &nesting);
    XML_SetElementHandler(parser.get(), &enterElement, &leaveElement);
    XML_Parse(parser.get(), utf8.data(), static_cast<int>(utf8.size()), 1);
    // The parse status is not used, since a stop by the handler and a malformed text both fail;
    // the flag tells them apart.
    if (!nesting.tooDeep) return std::nullopt;
    return "its elements nest deeper than " + std::to_string(maxDepth) + " (line " +
           std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")";
}

} // namespace provquery
