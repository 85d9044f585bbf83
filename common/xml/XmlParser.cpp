/*
 * Runs an XML parse from one of three inputs and turns its failures into a stored message and a
 * false result. parseString and parseFile place their own stream in mReader and its encoding in
 * mReaderEncoding, then call parse. runParse picks the input, makes the handler and lets an
 * XmlSaxReader drive it.
 */
#include "common/xml/XmlParser.h"

#include "common/io/FileUtilsCommon.h"
#include "common/lang/Log.h"
#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParseException.h"
#include "common/xml/XmlSaxReader.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace common {

const String XmlParser::UTF8_ENCODING(u"UTF-8");

String XmlParser::DummyEntityResolver::resolveEntity(const String& /*publicId*/, const String& /*systemId*/) const {
    return String(u"");
}

XmlParser::XmlParser() = default;

XmlParser::~XmlParser() = default;

bool XmlParser::parse() {
    if (runParse()) return true;
    KAV_LOG_ERROR(mErrorMessage);
    return false;
}

bool XmlParser::runParse() {
    try {
        std::shared_ptr<XmlHandler> handler = createHandler();
        if (!handler) throw Exception("No content handler to parse with");
        std::istream* input = mReader ? mReader.get() : mInputStream;
        if (input == nullptr) throw Exception("No input to parse");
        // A stream set by the caller gets a null encoding, so the document chooses;
        // mReaderEncoding applies only to mReader.
        XmlSaxReader reader(*handler, mReader ? mReaderEncoding : String(), mResolvesNamespaces);
        reader.parse(*input);
        return true;
    } catch (const XmlParseException& error) {
        // Caught ahead of the general handlers, which would lose the line and the column.
        setFailure(getErrorMessage(error));
    } catch (const std::exception& error) {
        setFailure(String::fromUtf8(std::string_view(error.what())));
    } catch (...) {
        setFailure(String(u"Unknown error while parsing"));
    }
    return false;
}

void XmlParser::setFailure(const String& message) { mErrorMessage = message; }

bool XmlParser::parseString(const String& text) {
    // The text is already decoded: its UTF-8 bytes are read as UTF-8 whatever its declaration
    // says. A leading U+FEFF is taken as a byte-order mark.
    mReader = std::make_unique<std::istringstream>(text.toUtf8());
    mReaderEncoding = UTF8_ENCODING;
    // parse is virtual, so a subclass that collects results in its override also does so here and
    // in parseFile.
    return parse();
}

bool XmlParser::parseFile(const String& path) {
    if (!FileUtilsCommon::fileExists(path)) {
        setFailure(u"File does not exist: " + path);
        KAV_LOG_ERROR(mErrorMessage);
        return false;
    }
    auto file = std::make_unique<std::ifstream>();
    // Stays the cause for a directory, which is not opened: on POSIX systems opening one for
    // reading can succeed and fail only at the first read.
    int cause = EISDIR;
    if (!FileUtilsCommon::dirExists(path)) {
        // Cleared so that an older error is not reported as this one's cause; EIO stands in when
        // the open sets none.
        errno = 0;
        file->open(path.toUtf8(), std::ios::binary);
        cause = errno != 0 ? errno : EIO;
    }
    if (!file->is_open()) {
        setFailure(u"Unable to create stream from file: " + path + u". Error: " +
                   String::fromUtf8(std::generic_category().message(cause)));
        KAV_LOG_ERROR(mErrorMessage);
        return false;
    }
    // Raw bytes: the byte-order mark and the XML declaration choose the encoding.
    std::ifstream* opened = file.get();
    mReader = std::move(file);
    mReaderEncoding = String();
    const bool parsed = parse();
    opened->close();
    return parsed;
}

String XmlParser::getErrorMessage(const XmlParseException& error) {
    String text(u"");
    if (error.getLineNumber() >= 0) text.append(u"Line ").appendNumber(error.getLineNumber()).append(u' ');
    if (error.getColumnNumber() >= 0) text.append(u"Column ").appendNumber(error.getColumnNumber());
    if (!text.isEmpty()) text.append(u": ");
    text.append(error.getMessage().isNull() ? String(u"null") : error.getMessage());
    return text;
}

} // namespace common
