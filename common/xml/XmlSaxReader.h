#pragma once

#include "common/xml/XmlLocator.h"

#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"

#include <expat.h>

#include <exception>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace common {

class XmlHandler;

/// Runs expat over a byte stream and delivers its events to an XmlHandler.
///
/// Namespace processing is on: element names reach the handler as written (prefix, colon,
/// local name), attributes carry their local names, namespace declarations are not
/// attributes, and an undeclared prefix is an error. Nothing outside the input is ever read:
/// parameter entities and the external DTD subset are not processed, and every external
/// entity resolves to the empty text. Internal entity expansion is bounded by expat's
/// amplification limits.
///
/// Without a given encoding the document's byte-order mark or XML declaration chooses it
/// (UTF-8 by default); single-byte encodings that expat does not know come from ICU.
///
/// Elements nested deeper than InputLimits::MaxXmlDepth are an error: a document of nothing
/// but nested elements would otherwise have every handler's stack grow with it.
class XmlSaxReader : public XmlLocator {
public:
    /// encoding: null to take the encoding from the document, else the encoding of the bytes.
    XmlSaxReader(XmlHandler& handler, const String& encoding);
    ~XmlSaxReader();

    XmlSaxReader(const XmlSaxReader&) = delete;
    XmlSaxReader& operator=(const XmlSaxReader&) = delete;

    /// Reads the stream to its end. Throws XmlParseException for ill-formed XML, the handler's
    /// own error when one of its events fails, and Exception when the stream cannot be read.
    void parse(std::istream& input);

    int getLineNumber() const override;
    int getColumnNumber() const override;

private:
    static constexpr std::size_t kChunkSize = 64 * 1024;
    /// Streams up to this length whose length can be told are read in one piece.
    static constexpr std::size_t kWholeLimit = 16 << 20;
    static constexpr std::size_t kNamesKept = 32;

    static void XMLCALL onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEndElement(void* userData, const XML_Char* name);
    static void XMLCALL onCharacters(void* userData, const XML_Char* text, int length);
    static int XMLCALL onExternalEntity(XML_Parser parser, const XML_Char* context, const XML_Char* base,
                                        const XML_Char* systemId, const XML_Char* publicId);
    static int XMLCALL onUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info);

    void startElement(const XML_Char* name, const XML_Char** attributes);
    /// Expat ends only the element it started last, so the handler's own tag is the name.
    void endElement();
    void characters(const XML_Char* text, int length);
    bool parseExternalEntity(XML_Parser parser, const XML_Char* context, const XML_Char* systemId,
                             const XML_Char* publicId);

    /// Runs one event of the handler; an error it throws is kept and stops the parse.
    template <typename Event>
    void deliver(Event&& event);
    /// A name as expat reports it, split into its parts and decoded.
    struct Name {
        std::string raw;
        String uri;
        String localName;
        String qName;
        /// The place of the element name that came after this one last time.
        std::size_t next;
    };
    /// The parts of the name. Documents use few names many times, so the last kNamesKept
    /// are kept decoded, the one at guess compared first; the result stays valid until the
    /// next call.
    const Name& nameOf(const XML_Char* raw, std::size_t guess);
    void failOnParseError();
    /// The bytes to read at a time: all that is left when the stream can tell it and it is
    /// below kWholeLimit, else kChunkSize. Leaves the stream where it was.
    static std::size_t readSize(std::istream& input);

    struct ParserFree {
        void operator()(XML_Parser parser) const noexcept { XML_ParserFree(parser); }
    };

    XmlHandler& mHandler;
    std::unique_ptr<XML_ParserStruct, ParserFree> mParser;
    std::exception_ptr mFailure;
    // Reused for every event, so that a large document does not allocate per element.
    std::u16string mBuffer;
    XmlAttributes mAttributes;
    std::vector<Name> mNames;
    std::size_t mNextReplaced = 0;
    /// The place of the last element name, kNamesKept before the first.
    std::size_t mLastElement = kNamesKept;
    int mDepth = 0;
};

} // namespace common
