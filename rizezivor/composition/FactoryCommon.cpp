#include "rizezivor/applibrary/FactoryCommon.h"

#include "common/config/TranslationMappings.h"
#include "common/io/FileManagerCommon.h"
#include "common/io/FileUtilsCommon.h"
#include "common/lang/Log.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsParser.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rizezivor {

const common::String FactoryCommon::CONFIG_FILENAME(u"Config.xml");

namespace {

/// The name under which an encrypted app definition is shipped: an asset name without a dot
/// (which marks an encrypted file), 10 characters long, holding a lower-case "c". Published
/// apps depend on this rule, weak as it is.
bool isEncryptedConfigFilename(const common::String& filename) {
    return filename.length() == 10 && filename.contains(u'c') && !filename.contains(u'.');
}

} // namespace

void FactoryCommon::setMappings(AppLibrary& library) {
    common::StringManager::INSTANCE.setMappingsCopy(library.getConfig().getTranslationMappings());
}

common::String FactoryCommon::getString(const common::String& stringId) {
    return common::StringManager::INSTANCE.getString(stringId);
}

// The plain name wins over the encrypted form wherever it stands in the list, so that an asset
// whose name merely fits the encrypted form is not taken for the app definition. The choice
// is written to the log whenever the encrypted form is involved.
common::String FactoryCommon::getConfigFilename(const common::StringList& filenames) {
    bool hasPlainName = false;
    common::String encryptedName;
    for (const auto& filename : filenames) {
        if (common::StringUtils::isBlank(filename)) continue;
        if (filename == CONFIG_FILENAME) hasPlainName = true;
        else if (encryptedName.isNull() && isEncryptedConfigFilename(filename)) encryptedName = filename;
    }
    if (hasPlainName) {
        if (!encryptedName.isNull()) KAV_LOG_INFO(u"Taking " + CONFIG_FILENAME + u", not " + encryptedName);
        return CONFIG_FILENAME;
    }
    if (encryptedName.isNull()) return common::String(u"");
    KAV_LOG_INFO(u"Taking the encrypted app definition " + encryptedName);
    return encryptedName;
}

std::shared_ptr<Book> FactoryCommon::getBookToShowFirst(AppLibrary& library, const common::String& bookId) {
    auto collection = library.getCurrentBookCollection();
    std::shared_ptr<Book> book;
    Config& config = library.getConfig();
    bool startAtReferenceAlways = config.getFeatures().hasFeature(common::String(u"start-at-reference-always"));
    if (!startAtReferenceAlways && common::StringUtils::isNotBlank(bookId) && collection) {
        book = collection->getBook(bookId);
    }
    if (!book) {
        common::String startBookId = config.getStartBookId();
        if (common::StringUtils::isNotBlank(startBookId) && collection) book = collection->getBook(startBookId);
    }
    if (!book) book = library.getFirstBook();
    return book;
}

common::String FactoryCommon::loadStringFromAssetsFile(common::FileManagerCommon& fileManager, AppLibrary& library,
                                                       const common::String& filename) {
    if (library.isDataCompressed()) return fileManager.loadStringFromCompressedFile(filename);
    return fileManager.loadAssetsFileToStringBuilder(filename, common::FileManagerCommon::isEncryptedFile(filename));
}

// A contents file that the parser rejects is reported as a failure with the parser's reason;
// what it filled in before the error stays in the contents menu.
LoadContentsResult FactoryCommon::loadContentsFromAssetsFile(common::FileManagerCommon& fileManager,
                                                             AppLibrary& library) {
    common::String filename = library.getContents().getFilename();
    if (common::StringUtils::isBlank(filename)) return LoadContentsResult(true, common::String());
    common::String text = loadStringFromAssetsFile(fileManager, library, filename);
    if (common::StringUtils::isBlank(text)) return LoadContentsResult(false, common::String());
    try {
        ContentsParser parser;
        parser.setContents(library.getContentsPtr());
        std::istringstream input(text.toUtf8());
        parser.setInputStream(input);
        if (!parser.parse()) return LoadContentsResult(false, parser.getErrorMessage());
        return LoadContentsResult(true, common::String());
    } catch (const common::IOException&) {
        return LoadContentsResult(false, u"Could not process contents file: " + filename);
    }
}

// Opening the file first tells an unreadable file from an empty one, which the line reader
// cannot: a book is only refilled from a file that could be read.
bool FactoryCommon::loadBookFromExternalFile(const common::String& filePath, const std::shared_ptr<Book>& book,
                                             AppLibrary& library) {
    if (!book || common::StringUtils::isBlank(filePath)) return false;
    std::string path = filePath.toUtf8();
    std::error_code error;
    std::ifstream probe(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, error) || !probe.is_open()) {
        KAV_LOG_WARNING(u"Cannot read " + filePath);
        return false;
    }
    probe.close();
    // A file from outside the publication may hold several block markers on a line
    // (\p \v 1 ...), and the reader takes only a marker that begins a line: the lines are
    // re-flowed first, so that every verse of the file is found.
    const common::StringList lines = SfmParser::reformatWithLineBreaks(
        common::FileManagerCommon::loadExternalFileToStringList(filePath), library.getConfig().getMarkers());
    SfmParser parser(library);
    parser.loadBookFromStringList(lines, book);
    return true;
}

void FactoryCommon::parseGlossary(const std::shared_ptr<BookCollection>& collection,
                                  const std::shared_ptr<Book>& book, DisplayWriter* writer) {
    if (writer != nullptr) writer->parseGlossary(collection, book);
}

} // namespace rizezivor
