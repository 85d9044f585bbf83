#pragma once

#include "common/text/String.h"

#include <istream>
#include <memory>

namespace common {

class XmlHandler;
class XmlParseException;

/// Base of every XML reader.
///
/// A subclass holds the model objects to fill and supplies createHandler, which makes the
/// content handler of one parse. The caller gives the subclass its model, then either calls
/// setInputStream and parse, or parseString, or parseFile, and reads the model afterwards.
/// A failure is never thrown: the parse result is false and getErrorMessage tells why.
/// One parser object serves one parse; a subclass that must collect results after the run
/// overrides parse, calls this parse first and then reads its handler.
class XmlParser {
public:
    static const String UTF8_ENCODING;

    /// Gives the empty text for every external entity, so that no DTD or external entity is
    /// ever opened, fetched or read.
    class DummyEntityResolver {
    public:
        String resolveEntity(const String& publicId, const String& systemId) const;
    };

    XmlParser();
    virtual ~XmlParser();

    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    /// The byte stream that parse reads when parseFile has set no input. The caller keeps
    /// the stream alive for the parse and closes it.
    void setInputStream(std::istream& inputStream) { mInputStream = &inputStream; }

    /// Runs one parse of the set input with a new handler. The encoding comes from the
    /// document (byte-order mark or XML declaration, UTF-8 when it names none). True when the
    /// whole document was read; false after a failure, with getErrorMessage set.
    virtual bool parse();
    /// Parses a text held in memory; its XML declaration does not change how it is read.
    /// True when the whole document was read.
    bool parseString(const String& text);
    /// Parses the file at the path. True when the whole document was read; false when the
    /// file does not exist or cannot be read, or the parse fails.
    bool parseFile(const String& path);

    /// The text of the last failure; null until one happens, kept after a later success.
    const String& getErrorMessage() const noexcept { return mErrorMessage; }
    /// "Line N Column M: message", leaving out a line or a column below 0.
    static String getErrorMessage(const XmlParseException& error);

protected:
    /// The content handler of one parse; called once at the start of every parse.
    virtual std::shared_ptr<XmlHandler> createHandler() = 0;
    /// False for a reader whose handler works only with names as written: namespace URIs are
    /// then left empty, which reads prefixed documents markedly faster (an undeclared prefix is
    /// still an error). True by default.
    void setResolvesNamespaces(bool resolves) noexcept { mResolvesNamespaces = resolves; }

private:
    bool runParse();
    void setFailure(const String& message);

    std::istream* mInputStream = nullptr;
    String mErrorMessage;
    /// The input that parseFile or parseString opened; read instead of mInputStream when set.
    std::unique_ptr<std::istream> mReader;
    /// The encoding of mReader's bytes, or null when the document declares its own.
    String mReaderEncoding;
    bool mResolvesNamespaces = true;
};

} // namespace common
