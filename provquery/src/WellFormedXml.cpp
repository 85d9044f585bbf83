#include "provquery/src/WellFormedXml.h"

#include <expat.h>

#include <memory>

namespace provquery {

namespace {

struct ExpatParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

} // namespace

std::optional<std::string> WellFormedXml::error(const std::string& utf8) {
    // No handlers: expat reads the document for its form alone, and never opens an external
    // entity or the DTD a property list names.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ExpatParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser) return std::string("the XML reader could not start");
    if (XML_Parse(parser.get(), utf8.data(), static_cast<int>(utf8.size()), 1) == XML_STATUS_OK) return std::nullopt;
    return "its XML is not well formed (line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + " column " +
           std::to_string(XML_GetCurrentColumnNumber(parser.get())) + ": " +
           XML_ErrorString(XML_GetErrorCode(parser.get())) + ")";
}

} // namespace provquery
