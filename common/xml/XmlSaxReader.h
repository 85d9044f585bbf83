#pragma once

#include "common/xml/XmlLocator.h"

#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"

#include <expat.h>

#include <cstdint>
#include <exception>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace common {

class XmlHandler;

/// Runs expat over a byte stream and delivers its events to an XmlHandler.
///
/// Element names reach the handler as written (prefix, colon, local name), attributes carry
/// their local names, namespace declarations are not attributes, and an undeclared prefix is
/// an error. With namespaces resolved (the default) names carry their namespace's URI; a reader
/// that works only with names as written can leave the URIs unresolved (always empty), which
/// reads prefixed documents markedly faster and tells the handler the same otherwise. Nothing outside the input is ever read:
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
    /// resolvesNamespaces: false to leave every URI empty (see above).
    XmlSaxReader(XmlHandler& handler, const String& encoding, bool resolvesNamespaces = true);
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
    static constexpr std::size_t kNamesKept = 256;
    /// Slots of the hash index over the kept names: twice as many, a power of two.
    static constexpr std::size_t kIndexSize = 2 * kNamesKept;
    static constexpr std::uint16_t kNoName = 0xFFFF;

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
        std::size_t hash;
        String uri;
        String localName;
        String qName;
        /// The place of the element name that came after this one last time.
        std::size_t next;
        /// With URIs unresolved: the length of the prefix (0 for none), whether the name
        /// declares a namespace ("xmlns", "xmlns:p"), and the bindings' stamp under which
        /// its prefix was last found declared.
        std::size_t prefixLength = 0;
        bool declares = false;
        std::uint64_t boundAt = 0;
    };
    /// A prefix declared by an open element, with URIs unresolved.
    struct Binding {
        std::string prefix;
        int depth;
    };
    /// The parts of the name. Documents use few names many times, so up to kNamesKept are
    /// kept decoded (all forgotten when one more comes), found through a hash index, the one
    /// at guess compared first; the result stays valid until the next call.
    Name& nameOf(const XML_Char* raw, std::size_t guess);
    void splitName(Name& name);
    void splitWrittenName(Name& name);
    /// With URIs unresolved: records the prefixes that the element's attributes declare.
    void bindPrefixes(const XML_Char** attributes);
    /// With URIs unresolved: throws the reader's "unbound prefix" error when the name's prefix
    /// is not declared by an open element.
    void checkBound(Name& name);
    /// Inside content the handler skips: only the checks of the names' prefixes.
    void checkSkippedNames(const XML_Char* name, const XML_Char** attributes, std::size_t guess);
    void failOnParseError();
    /// The bytes to read at a time: all that is left when the stream can tell it (by seeking,
    /// or by what its buffer says is left to read) and it is below kWholeLimit, else
    /// kChunkSize. Leaves the stream where it was.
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
    std::vector<std::uint16_t> mIndex;
    bool mResolvesNamespaces;
    std::vector<Binding> mBindings;
    /// Changes whenever a binding comes or goes.
    std::uint64_t mBindingStamp = 1;
    /// The place of the last element name, kNamesKept before the first.
    std::size_t mLastElement = kNamesKept;
    int mDepth = 0;
    /// The depth of the element whose content is being skipped; 0 when none is.
    int mSkipDepth = 0;
};

} // namespace common
