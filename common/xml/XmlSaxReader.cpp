#include "common/xml/XmlSaxReader.h"

#include "common/io/InputLimits.h"
#include "common/text/Exceptions.h"
#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParseException.h"
#include "common/xml/XmlParser.h"
#include "common/xml/XmlSingleByteCharset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {

namespace {

// Separates namespace, local name and prefix in the names that expat reports. It cannot occur
// in a name or a namespace name of a well-formed document.
constexpr XML_Char kNameSeparator = '\x01';

const String kAttributeType(u"CDATA");

/// Writes the sixteen bytes as sixteen code units when they are all ASCII; false otherwise.
inline bool widenAscii16(const unsigned char* bytes, char16_t* target) noexcept {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    if (_mm_movemask_epi8(block) != 0) return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 8), _mm_unpackhi_epi8(block, zero));
#else
    std::uint64_t words[2];
    std::memcpy(words, bytes, sizeof words);
    if ((words[0] | words[1]) & 0x8080808080808080ULL) return false;
    for (int i = 0; i < 16; ++i) target[i] = bytes[i];
#endif
    return true;
}

/// Decodes UTF-8 into the front of buffer and returns the decoded text, which stays valid
/// until the buffer's next use. The buffer only grows, so that refilling it writes no zeros
/// first. Expat delivers only well-formed UTF-8; anything else becomes U+FFFD rather than
/// being trusted.
std::u16string_view decodeUtf8(const char* text, std::size_t length, std::u16string& buffer) {
    // UTF-8 never takes fewer code units in UTF-16 than bytes, so that much room is enough.
    if (buffer.size() < length) buffer.resize(length);
    char16_t* const start = buffer.data();
    char16_t* target = start;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    while (p < end) {
        // Runs of ASCII, most of a document's text, sixteen bytes at a time.
        while (end - p >= 16 && widenAscii16(p, target)) {
            target += 16;
            p += 16;
        }
        if (p == end) break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *target++ = lead;
            ++p;
            continue;
        }
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t codePoint = lead & (0x3F >> extra);
        bool valid = extra > 0 && lead <= 0xF4 && end - p > extra;
        for (int i = 1; valid && i <= extra; ++i) {
            valid = (p[i] & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (p[i] & 0x3F);
        }
        if (!valid) {
            *target++ = 0xFFFD;
            ++p;
        } else if (codePoint > 0xFFFF) {
            codePoint -= 0x10000;
            *target++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
            *target++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
            p += extra + 1;
        } else {
            *target++ = static_cast<char16_t>(codePoint);
            p += extra + 1;
        }
    }
    return std::u16string_view(start, static_cast<std::size_t>(target - start));
}

void assignUtf8(String& target, const char* text, std::size_t length, std::u16string& buffer) {
    const std::u16string_view decoded = decodeUtf8(text, length, buffer);
    target.clear();
    target.append(decoded);
}

String toString(const char* utf8) { return utf8 == nullptr ? String() : String::fromUtf8(std::string_view(utf8)); }

} // namespace

XmlSaxReader::XmlSaxReader(XmlHandler& handler, const String& encoding, bool resolvesNamespaces)
    : mHandler(handler), mIndex(kIndexSize, kNoName), mResolvesNamespaces(resolvesNamespaces) {
    const std::string encodingName = encoding.isNull() ? std::string() : encoding.toUtf8();
    const char* named = encoding.isNull() ? nullptr : encodingName.c_str();
    XML_Parser parser = resolvesNamespaces ? XML_ParserCreateNS(named, kNameSeparator) : XML_ParserCreate(named);
    if (parser == nullptr) throw Exception("Unable to create the XML reader");
    mParser.reset(parser);
    if (resolvesNamespaces) XML_SetReturnNSTriplet(parser, XML_TRUE);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlSaxReader::onStartElement, &XmlSaxReader::onEndElement);
    XML_SetCharacterDataHandler(parser, &XmlSaxReader::onCharacters);
    // The external DTD subset and external parameter entities are never asked for; external
    // general entities go through the resolver, which gives the empty text.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(parser, &XmlSaxReader::onExternalEntity);
    XML_SetUnknownEncodingHandler(parser, &XmlSaxReader::onUnknownEncoding, nullptr);
}

XmlSaxReader::~XmlSaxReader() {
    if (mHandler.getDocumentLocator() == this) mHandler.setDocumentLocator(nullptr);
}

int XmlSaxReader::getLineNumber() const { return static_cast<int>(XML_GetCurrentLineNumber(mParser.get())); }

// Expat counts columns from 0; they are given from 1, as lines are.
int XmlSaxReader::getColumnNumber() const { return static_cast<int>(XML_GetCurrentColumnNumber(mParser.get())) + 1; }

void XmlSaxReader::parse(std::istream& input) {
    XML_Parser parser = mParser.get();
    mHandler.setDocumentLocator(this);
    mHandler.startDocument();
    // Expat reads a document given whole in one call markedly faster than the same bytes in
    // pieces, so a stream that tells its length and is not too long is read in one piece.
    const std::size_t chunk = readSize(input);
    bool isFinal = false;
    while (!isFinal) {
        void* buffer = XML_GetBuffer(parser, static_cast<int>(chunk));
        if (buffer == nullptr) failOnParseError();
        input.read(static_cast<char*>(buffer), static_cast<std::streamsize>(chunk));
        if (input.bad()) throw Exception("Unable to read the XML input");
        const auto length = static_cast<int>(input.gcount());
        isFinal = input.eof() || length == 0;
        if (XML_ParseBuffer(parser, length, isFinal ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            if (mFailure) std::rethrow_exception(mFailure);
            failOnParseError();
        }
        if (mFailure) std::rethrow_exception(mFailure);
    }
    mHandler.endDocument();
}

std::size_t XmlSaxReader::readSize(std::istream& input) {
    if (!input.good()) return kChunkSize;
    const std::istream::pos_type here = input.tellg();
    std::istream::pos_type end = std::istream::pos_type(-1);
    if (here != std::istream::pos_type(-1) && input.seekg(0, std::ios::end)) end = input.tellg();
    // A stream that cannot seek is read where it was: in one piece when it tells how much is
    // left (an archive entry tells its size), else in pieces.
    input.clear();
    if (here != std::istream::pos_type(-1)) input.seekg(here);
    if (end == std::istream::pos_type(-1) || !input) {
        input.clear();
        const std::streamsize told = input.rdbuf()->in_avail();
        // Less than a piece is read as a piece.
        const bool tells = told > static_cast<std::streamsize>(kChunkSize) && static_cast<std::size_t>(told) < kWholeLimit;
        return tells ? static_cast<std::size_t>(told) + 1 : kChunkSize;
    }
    const std::streamoff remaining = end - here;
    // One byte more than is left, so that the read meets the end and the piece is the last.
    return remaining >= 0 && static_cast<std::size_t>(remaining) < kWholeLimit ? static_cast<std::size_t>(remaining) + 1
                                                                               : kChunkSize;
}

void XmlSaxReader::failOnParseError() {
    XML_Parser parser = mParser.get();
    const XML_Error code = XML_GetErrorCode(parser);
    if (code == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
    const String message = toString(XML_ErrorString(code));
    // Expat counts lines from 1 and columns from 0; the column is given from 1, as the line is.
    const auto line = static_cast<int>(XML_GetCurrentLineNumber(parser));
    const auto column = static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1;
    throw XmlParseException(message, line, column);
}

template <typename Event>
void XmlSaxReader::deliver(Event&& event) {
    if (mFailure) return; // expat may deliver a few events after it has been stopped
    try {
        event();
    } catch (...) {
        mFailure = std::current_exception();
        XML_StopParser(mParser.get(), XML_FALSE);
    }
}

void XMLCALL XmlSaxReader::onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    auto* reader = static_cast<XmlSaxReader*>(userData);
    reader->deliver([&] { reader->startElement(name, attributes); });
}

void XMLCALL XmlSaxReader::onEndElement(void* userData, const XML_Char* /*name*/) {
    auto* reader = static_cast<XmlSaxReader*>(userData);
    reader->deliver([&] { reader->endElement(); });
}

void XMLCALL XmlSaxReader::onCharacters(void* userData, const XML_Char* text, int length) {
    auto* reader = static_cast<XmlSaxReader*>(userData);
    reader->deliver([&] { reader->characters(text, length); });
}

int XMLCALL XmlSaxReader::onExternalEntity(XML_Parser parser, const XML_Char* context, const XML_Char* /*base*/,
                                           const XML_Char* systemId, const XML_Char* publicId) {
    auto* reader = static_cast<XmlSaxReader*>(XML_GetUserData(parser));
    bool parsed = false;
    reader->deliver([&] { parsed = reader->parseExternalEntity(parser, context, systemId, publicId); });
    return parsed ? XML_STATUS_OK : XML_STATUS_ERROR;
}

int XMLCALL XmlSaxReader::onUnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
    try {
        if (!XmlSingleByteCharset::fillTable(name, info->map)) return XML_STATUS_ERROR;
    } catch (...) {
        return XML_STATUS_ERROR;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

XmlSaxReader::Name& XmlSaxReader::nameOf(const XML_Char* raw, std::size_t guess) {
    const std::string_view key(raw);
    if (guess < mNames.size() && mNames[guess].raw == key) return mNames[guess];
    const std::size_t hash = std::hash<std::string_view>{}(key);
    std::size_t at = hash & (kIndexSize - 1);
    for (; mIndex[at] != kNoName; at = (at + 1) & (kIndexSize - 1)) {
        Name& kept = mNames[mIndex[at]];
        if (kept.hash == hash && kept.raw == key) return kept;
    }
    if (mNames.size() == kNamesKept) {
        // A document of more names than are kept starts afresh: rare, and never wrong.
        mNames.clear();
        std::fill(mIndex.begin(), mIndex.end(), kNoName);
        mLastElement = kNamesKept;
        at = hash & (kIndexSize - 1);
    }
    mIndex[at] = static_cast<std::uint16_t>(mNames.size());
    Name& name = mNames.emplace_back();
    name.raw = key;
    name.hash = hash;
    name.next = kNamesKept;
    if (mResolvesNamespaces) {
        splitName(name);
    } else {
        splitWrittenName(name);
    }
    return name;
}

void XmlSaxReader::splitName(Name& name) {
    // "namespace SEP local SEP prefix", "namespace SEP local" or "local".
    const char* raw = name.raw.c_str();
    const char* first = std::strchr(raw, kNameSeparator);
    if (first == nullptr) {
        name.uri.clear();
        assignUtf8(name.localName, raw, name.raw.size(), mBuffer);
        name.qName = name.localName;
        return;
    }
    assignUtf8(name.uri, raw, static_cast<std::size_t>(first - raw), mBuffer);
    const char* local = first + 1;
    const char* second = std::strchr(local, kNameSeparator);
    const std::size_t localLength = second ? static_cast<std::size_t>(second - local) : std::strlen(local);
    assignUtf8(name.localName, local, localLength, mBuffer);
    if (second == nullptr) {
        name.qName = name.localName;
        return;
    }
    assignUtf8(name.qName, second + 1, std::strlen(second + 1), mBuffer);
    name.qName.append(u':').append(name.localName);
}

void XmlSaxReader::splitWrittenName(Name& name) {
    // "prefix:local" or "local", as written.
    const std::string_view raw = name.raw;
    const std::size_t colon = raw.find(':');
    name.uri.clear();
    assignUtf8(name.qName, raw.data(), raw.size(), mBuffer);
    if (colon == std::string_view::npos) {
        name.localName = name.qName;
    } else {
        assignUtf8(name.localName, raw.data() + colon + 1, raw.size() - colon - 1, mBuffer);
        name.prefixLength = colon;
    }
    name.declares = raw == "xmlns" || raw.substr(0, colon) == "xmlns";
}

void XmlSaxReader::checkBound(Name& name) {
    if (name.prefixLength == 0 || name.boundAt == mBindingStamp || name.declares) return;
    const std::string_view prefix = std::string_view(name.raw).substr(0, name.prefixLength);
    if (prefix == "xml") return; // bound by definition
    for (const Binding& binding : mBindings) {
        if (binding.prefix == prefix) {
            name.boundAt = mBindingStamp;
            return;
        }
    }
    throw XmlParseException(toString(XML_ErrorString(XML_ERROR_UNBOUND_PREFIX)), getLineNumber(), getColumnNumber());
}

void XmlSaxReader::bindPrefixes(const XML_Char** attributes) {
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        const std::string_view raw(attribute[0]);
        // "xmlns:p"; a default namespace ("xmlns") leaves unprefixed names declared, as they always are.
        if (raw.size() <= 6 || raw.compare(0, 6, "xmlns:") != 0) continue;
        if (*attribute[1] == '\0') {
            throw XmlParseException(toString(XML_ErrorString(XML_ERROR_UNDECLARING_PREFIX)), getLineNumber(),
                                    getColumnNumber());
        }
        mBindings.push_back({std::string(raw.substr(6)), mDepth});
        ++mBindingStamp;
    }
}

void XmlSaxReader::startElement(const XML_Char* name, const XML_Char** attributes) {
    if (++mDepth > InputLimits::MaxXmlDepth) {
        throw XmlParseException(String(u"elements nested deeper than the limit of ")
                                    .appendNumber(InputLimits::MaxXmlDepth)
                                    .append(u" levels"),
                                getLineNumber(), getColumnNumber());
    }
    // Elements come in the same order again and again (the fields of each item): the name that
    // followed this one's predecessor last time is tried first.
    const std::size_t guess = mLastElement < mNames.size() ? mNames[mLastElement].next : kNamesKept;
    if (!mResolvesNamespaces) bindPrefixes(attributes);
    if (mSkipDepth > 0) {
        checkSkippedNames(name, attributes, guess);
        return;
    }
    mAttributes.clear();
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        Name& attributeName = nameOf(attribute[0], kNamesKept);
        if (attributeName.declares) continue;
        if (!mResolvesNamespaces) checkBound(attributeName);
        XmlAttributes::Attribute& slot = mAttributes.addSlot();
        slot.uri = attributeName.uri;
        slot.localName = attributeName.localName;
        slot.qName = attributeName.qName;
        if (slot.type.view() != kAttributeType.view()) slot.type = kAttributeType;
        assignUtf8(slot.value, attribute[1], std::strlen(attribute[1]), mBuffer);
    }
    Name& elementName = nameOf(name, guess);
    if (!mResolvesNamespaces) checkBound(elementName);
    const auto slot = static_cast<std::size_t>(&elementName - mNames.data());
    // The list may have started afresh while the attributes were looked up.
    if (mLastElement < mNames.size()) mNames[mLastElement].next = slot;
    mLastElement = slot;
    mHandler.startElement(elementName.uri, elementName.localName, elementName.qName, mAttributes);
    if (mHandler.takeSkipRequest()) {
        mSkipDepth = mDepth;
        XML_SetCharacterDataHandler(mParser.get(), nullptr);
    }
}

void XmlSaxReader::checkSkippedNames(const XML_Char* name, const XML_Char** attributes, std::size_t guess) {
    // Skipped content is not delivered, but its prefixes are checked as everywhere else.
    if (mResolvesNamespaces) return;
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        checkBound(nameOf(attribute[0], kNamesKept));
    }
    Name& elementName = nameOf(name, guess);
    checkBound(elementName);
    const auto slot = static_cast<std::size_t>(&elementName - mNames.data());
    if (mLastElement < mNames.size()) mNames[mLastElement].next = slot;
    mLastElement = slot;
}

void XmlSaxReader::endElement() {
    if (!mBindings.empty() && mBindings.back().depth == mDepth) {
        while (!mBindings.empty() && mBindings.back().depth == mDepth) mBindings.pop_back();
        ++mBindingStamp;
    }
    if (mSkipDepth > 0 && mDepth > mSkipDepth) {
        --mDepth; // inside skipped content
        return;
    }
    if (mSkipDepth == mDepth) {
        mSkipDepth = 0;
        XML_SetCharacterDataHandler(mParser.get(), &XmlSaxReader::onCharacters);
    }
    --mDepth;
    mHandler.endElement();
}

void XmlSaxReader::characters(const XML_Char* text, int length) {
    const std::u16string_view decoded = decodeUtf8(text, static_cast<std::size_t>(length), mBuffer);
    mHandler.characters(decoded.data(), 0, static_cast<int>(decoded.size()));
}

bool XmlSaxReader::parseExternalEntity(XML_Parser parser, const XML_Char* context, const XML_Char* systemId,
                                       const XML_Char* publicId) {
    const String text = XmlParser::DummyEntityResolver().resolveEntity(toString(publicId), toString(systemId));
    std::unique_ptr<XML_ParserStruct, ParserFree> entityParser(
        XML_ExternalEntityParserCreate(parser, context, nullptr));
    if (!entityParser) return false;
    const std::string utf8 = text.toUtf8();
    return XML_Parse(entityParser.get(), utf8.data(), static_cast<int>(utf8.size()), XML_TRUE) == XML_STATUS_OK;
}

} // namespace common
