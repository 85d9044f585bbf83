#pragma once

// A publication folder (an app definition and its book files) loaded the way the app's platform
// factory loads its assets: the definition is read and checked at once, each book is read on
// first use, and pages are written by an app page writer. For tests and benchmarks only; every
// failure is a PublicationError that names the file.

#include "common/io/FileManagerCommon.h"
#include "common/lang/Create.h"
#include "common/parser/ConfigHandler.h"
#include "common/text/String.h"
#include "common/writer/ExportType.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/DisplayWriter.h"
#include "rizezivor/config/LayoutMode.h"
#include "common/tests/support/TestEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace rizezivor::publicationtest {

/// A publication that could not be loaded, or a file of it that could not be read; the message
/// names the file (and the line where the definition reader gave one).
class PublicationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The sample publication shipped with the sources (samples/web): under $KAV_SOURCE_DIR, else
/// found upwards from this header or the working folder; empty when it cannot be found.
inline std::filesystem::path sampleFolder() {
    namespace fs = std::filesystem;
    const fs::path inTree = fs::path("samples") / "web";
    std::vector<fs::path> candidates;
    if (const auto source = testenv::sourceDirIfSet()) candidates.push_back(*source / inTree);
    fs::path here = fs::path(__FILE__).parent_path();
    if (here.is_relative()) here = fs::current_path() / here;
    for (fs::path dir = here; dir.has_relative_path(); dir = dir.parent_path()) candidates.push_back(dir / inTree);
    for (fs::path dir = fs::current_path(); dir.has_relative_path(); dir = dir.parent_path()) {
        candidates.push_back(dir / inTree);
    }
    for (const auto& dir : candidates) {
        std::error_code error;
        if (fs::is_regular_file(dir / FactoryCommon::CONFIG_FILENAME.toUtf8(), error)) return dir.lexically_normal();
    }
    return {};
}

class SamplePublication {
public:
    using BookCollectionPtr = std::shared_ptr<BookCollection>;
    using BookPtr = std::shared_ptr<Book>;

    /// Reads the folder's app definition into a new library and installs its interface strings.
    /// A definition that is missing, unreadable, not well formed or read with problems is an
    /// error; no book is read yet.
    static std::unique_ptr<SamplePublication> open(const std::filesystem::path& folder) {
        std::unique_ptr<SamplePublication> publication(new SamplePublication(folder));
        publication->readDefinition();
        return publication;
    }

    const std::filesystem::path& folder() const noexcept { return mFolder; }
    const std::shared_ptr<AppLibrary>& library() const noexcept { return mLibrary; }
    /// The app page writer of the publication (made on first use, as the app keeps one).
    DisplayWriter& writer() {
        if (!mWriter) {
            mWriter = std::make_unique<DisplayWriter>(mLibrary, common::ExportType::APP);
            mWriter->setIllustrationFilenames(listIllustrations());
        }
        return *mWriter;
    }

    /// The path of a file the definition names, inside the folder. Absolute names, names with a
    /// ".." part or a control character, and names that lead out of the folder through a link
    /// are refused: a definition must never make the app read outside its assets.
    std::filesystem::path resolve(const common::String& name) const {
        namespace fs = std::filesystem;
        if (name.isNull() || name.isEmpty() || !common::ConfigHandler::isSafeFilename(name)) {
            throw PublicationError(describe(name) + ": refused, not a file name inside the publication folder");
        }
        const fs::path joined = (mFolder / fs::path(name.toUtf8())).lexically_normal();
        std::error_code pathError;
        std::error_code rootError;
        const fs::path real = fs::weakly_canonical(joined, pathError);
        const fs::path root = fs::weakly_canonical(mFolder, rootError);
        if (pathError || rootError || !isInside(real, root)) {
            throw PublicationError(describe(name) + ": refused, it leads outside the publication folder");
        }
        return joined;
    }

    /// The collection of the id; an error when the definition has none.
    BookCollectionPtr collection(const common::String& id) const {
        auto found = mLibrary->getBookCollection(id);
        if (!found) throw PublicationError("no collection " + id.toUtf8() + " in " + configName());
        return found;
    }

    /// The book of the collection; an error when the collection has none of that id.
    BookPtr book(const BookCollectionPtr& collection, const common::String& bookId) const {
        auto found = collection ? collection->getBook(bookId) : nullptr;
        if (!found) throw PublicationError("no book " + bookId.toUtf8() + " in " + configName());
        return found;
    }

    /// Reads the book unless it is loaded already.
    void loadBookIfNotAlready(const BookCollectionPtr& collection, const BookPtr& book) {
        if (book && !book->isLoaded()) loadBook(collection, book);
    }

    /// Reads the book, as the app's factory does: its details file first, then its text; in a
    /// layout of several panes also the book of the same id of every other collection that
    /// reads another file. An unreadable file is an error naming it; the book stays unloaded
    /// and the rest of the publication stays usable.
    void loadBook(const BookCollectionPtr& collection, const BookPtr& book) {
        if (!book) return;
        loadBookDetailsConfig(collection, book);
        if (book->isAudioOnly()) return;
        loadBookFromAssetsFile(book);
        if (mLibrary->getConfig().getLayoutMode() == LayoutMode::SINGLE_PANE) return;
        for (const auto& other : mLibrary->getBookCollections()) {
            if (other == collection) continue;
            auto twin = other->getBook(book->getBookId());
            if (!twin || twin == book || twin->isLoaded()) continue;
            loadBookDetailsConfig(other, twin);
            if (!twin->isAudioOnly() && twin->getFilename() != book->getFilename()) loadBookFromAssetsFile(twin);
        }
    }

    /// Every book of every collection, in collection and book order.
    void loadAll() {
        for (const auto& collection : mLibrary->getBookCollections()) {
            for (const auto& book : collection->getBooks()) loadBookIfNotAlready(collection, book);
        }
    }

    /// Fills the collection's glossary from its glossary book (read if needed); false when the
    /// collection has no glossary book.
    bool parseGlossary(const BookCollectionPtr& collection) {
        auto glossaryBook = collection ? collection->getGlossaryBook() : nullptr;
        if (!glossaryBook) return false;
        loadBookIfNotAlready(collection, glossaryBook);
        FactoryCommon::parseGlossary(collection, glossaryBook, &writer());
        return true;
    }

    /// The app page of the book's chapter of that number (the book is read on first use); an
    /// error when the book has no such chapter.
    common::String chapterPage(const BookCollectionPtr& collection, const BookPtr& book, int number) {
        loadBookIfNotAlready(collection, book);
        parseGlossaryOnce(collection);
        auto chapter = book->getChapter(number);
        if (!chapter) {
            throw PublicationError("no chapter " + std::to_string(number) + " in " + describe(book->getFilename()));
        }
        return writer().getHtmlForChapter(collection, book, chapter);
    }

    /// The app page of the book's introduction; "" when the book has none.
    common::String introductionPage(const BookCollectionPtr& collection, const BookPtr& book) {
        loadBookIfNotAlready(collection, book);
        parseGlossaryOnce(collection);
        if (!book->hasIntroduction()) return common::String(u"");
        return writer().getHtmlForIntroduction(collection, book);
    }

    /// The names of the pictures in the illustrations folder, as the app lists its assets.
    common::StringList listIllustrations() const {
        namespace fs = std::filesystem;
        common::StringList names;
        std::error_code error;
        const fs::path folder = mFolder / common::AppDefinition::getIllustrationsFolderNameInAssets().toUtf8();
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error)) names.push_back(common::String::fromUtf8(it->path().filename().string()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    explicit SamplePublication(const std::filesystem::path& folder)
        : mFolder(withoutTrailingSeparator(std::filesystem::absolute(folder).lexically_normal())),
          mLibrary(common::create<AppLibrary>(common::TomewrightProgram::QELMO)) {}

    static std::filesystem::path withoutTrailingSeparator(const std::filesystem::path& path) {
        return path.has_filename() || !path.has_parent_path() ? path : path.parent_path();
    }

    static bool isInside(const std::filesystem::path& path, const std::filesystem::path& root) {
        auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
        return rootEnd == root.end() && pathAt != path.end();
    }

    /// The file as a message names it: the folder, then the name as the definition gives it
    /// (never joined, so that an absolute name cannot hide the folder).
    std::string describe(const common::String& name) const {
        return mFolder.string() + "/" + (name.isNull() ? std::string("(no file name)") : name.toUtf8());
    }

    std::string configName() const { return (mFolder / FactoryCommon::CONFIG_FILENAME.toUtf8()).string(); }

    /// The whole file as bytes; an error naming it when it is missing or cannot be read.
    static std::string readBytes(const std::filesystem::path& path) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            throw PublicationError(path.string() + ": missing (or not a file)");
        }
        std::ifstream input(path, std::ios::binary);
        if (!input) throw PublicationError(path.string() + ": cannot be opened");
        std::string bytes;
        char buffer[1 << 16];
        while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
            bytes.append(buffer, static_cast<std::size_t>(input.gcount()));
        }
        if (input.bad()) throw PublicationError(path.string() + ": cannot be read");
        return bytes;
    }

    /// The file's lines without line ends and without a leading byte order mark.
    static common::StringList readLines(const std::filesystem::path& path) {
        const std::string bytes = readBytes(path);
        common::StringList lines;
        std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find_first_of("\r\n", start);
            if (end == std::string::npos) end = bytes.size();
            lines.push_back(common::String::fromUtf8(bytes.substr(start, end - start)));
            if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
            start = end + 1;
        }
        return lines;
    }

    /// Finds the definition among the folder's files, reads it and checks the result.
    void readDefinition() {
        namespace fs = std::filesystem;
        common::StringList names;
        std::error_code error;
        for (fs::directory_iterator it(mFolder, error), end; !error && it != end; it.increment(error)) {
            names.push_back(common::String::fromUtf8(it->path().filename().string()));
        }
        if (error) throw PublicationError(mFolder.string() + ": cannot list the publication folder");
        const common::String configName = FactoryCommon::getConfigFilename(names);
        if (configName.isEmpty()) {
            throw PublicationError(mFolder.string() + ": no " + FactoryCommon::CONFIG_FILENAME.toUtf8() + " in it");
        }
        if (configName != FactoryCommon::CONFIG_FILENAME) {
            throw PublicationError(describe(configName) + ": encrypted app definitions are not read here");
        }
        const fs::path path = resolve(configName);
        std::istringstream input(readBytes(path));
        ConfigParser parser;
        parser.setLibrary(mLibrary);
        parser.setInputStream(input);
        if (!parser.parse()) throw PublicationError(path.string() + ": " + parser.getErrorMessage().toUtf8());
        throwProblems(path, parser);
        if (mLibrary->isDataCompressed()) {
            throw PublicationError(path.string() + ": compressed data is not read here (the definition must turn it off)");
        }
        FactoryCommon::setMappings(*mLibrary);
    }

    /// Problems that did not stop the reader (a bad number, an unsafe file name) are load
    /// errors too: each names its line.
    static void throwProblems(const std::filesystem::path& path, const ConfigParser& parser) {
        std::string problems;
        for (const auto& problem : parser.getProblems()) problems += "\n  " + problem.toUtf8();
        if (!problems.empty()) throw PublicationError(path.string() + ":" + problems);
    }

    /// A book-details file is read once: its name is cleared after a successful read.
    void loadBookDetailsConfig(const BookCollectionPtr& collection, const BookPtr& book) {
        if (!book->hasBookDetailsConfigFilename()) return;
        const std::filesystem::path path = resolve(book->getBookDetailsConfigFilename());
        std::istringstream input(readBytes(path));
        ConfigParser parser;
        parser.setLibrary(mLibrary);
        parser.setBookCollection(collection);
        parser.setBook(book);
        parser.setInputStream(input);
        if (!parser.parse()) throw PublicationError(path.string() + ": " + parser.getErrorMessage().toUtf8());
        throwProblems(path, parser);
        book->setBookDetailsConfigFilename(common::String());
    }

    void loadBookFromAssetsFile(const BookPtr& book) {
        if (!book->isContentFormatSfm()) {
            throw PublicationError(describe(book->getFilename()) + ": only SFM books are read here");
        }
        const common::String name = book->isQuizBook() ? book->getFilename() : book->getFilenameForChapter(0);
        if (common::FileManagerCommon::isEncryptedFile(name)) {
            throw PublicationError(describe(name) + ": encrypted books are not read here");
        }
        const common::StringList lines = readLines(resolve(name));
        if (lines.empty()) throw PublicationError(describe(name) + ": empty book file");
        SfmParser parser(*mLibrary);
        parser.loadBookFromStringList(lines, book);
    }

    /// The glossary of a collection is read before its first page, so that the page links its
    /// glossary words.
    void parseGlossaryOnce(const BookCollectionPtr& collection) {
        if (!collection || !collection->hasGlossaryBook()) return;
        for (const auto& done : mGlossariesRead) {
            if (done == collection) return;
        }
        mGlossariesRead.push_back(collection);
        parseGlossary(collection);
    }

    std::filesystem::path mFolder;
    std::shared_ptr<AppLibrary> mLibrary;
    std::unique_ptr<DisplayWriter> mWriter;
    std::vector<BookCollectionPtr> mGlossariesRead;
};

} // namespace rizezivor::publicationtest
