#pragma once

// Whether a text is a well-formed XML document, read by the libraries' own XML reader
// (expat, namespaces on, no DTD: every entity but the five of XML is undefined).

#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParser.h"

#include <memory>
#include <string>

namespace common::testing {

/// "" when the text reads as one XML document, else the reader's message (line, column and
/// what is wrong).
inline std::string xmlProblem(const String& xml) {
    class Ignoring : public XmlHandler {
        void onStartElement(const String&, const XmlAttributes&) override {}
        void onEndElement(const String&, const String&) override {}
    };
    class Reader : public XmlParser {
        std::shared_ptr<XmlHandler> createHandler() override { return std::make_shared<Ignoring>(); }
    };
    Reader reader;
    if (reader.parseString(xml)) return "";
    return reader.getErrorMessage().isNull() ? std::string("not read") : reader.getErrorMessage().toUtf8();
}

} // namespace common::testing
