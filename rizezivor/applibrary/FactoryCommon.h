#pragma once

#include "common/text/String.h"
#include "rizezivor/applibrary/LoadContentsResult.h"

#include <memory>

namespace common {
class FileManagerCommon;
} // namespace common

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class DisplayWriter;

/// Static helpers that the platform side shares while it loads a publication: finding the
/// app definition file among the assets, installing the interface strings, reading the
/// contents menu, choosing the first book, reading a book from an outside file and parsing
/// a collection's glossary. No state.
class FactoryCommon {
public:
    /// The plain name of the app definition file among the assets.
    static const common::String CONFIG_FILENAME;

    FactoryCommon() = default;

    /// Installs a copy of the library's interface-string mappings in the shared lookup.
    /// The lookup holds its own copy, so a later reset of the configuration cannot leave it
    /// pointing at freed mappings; call again after changing the mappings.
    static void setMappings(AppLibrary& library);
    /// The interface string of the id in the current interface language.
    static common::String getString(const common::String& stringId);
    /// The name of the app definition file: "Config.xml" when the list holds it, else the first
    /// name of an encrypted app definition (10 characters, a lower-case "c", no "."); "" when
    /// none qualifies.
    static common::String getConfigFilename(const common::StringList& filenames);
    /// The saved book (unless the app always starts at its start reference), else the start
    /// book of the configuration, else the library's first book; null when there is none.
    static std::shared_ptr<Book> getBookToShowFirst(AppLibrary& library, const common::String& bookId);
    /// Reads the library's contents file into its contents menu. Success without a file name;
    /// failure without a message for an empty text; failure with the reason when the text
    /// cannot be read as a contents file.
    static LoadContentsResult loadContentsFromAssetsFile(common::FileManagerCommon& fileManager, AppLibrary& library);
    /// The whole text of an asset file, from the compressed data when the library's data is
    /// compressed; null when it cannot be read.
    static common::String loadStringFromAssetsFile(common::FileManagerCommon& fileManager, AppLibrary& library,
                                                   const common::String& filename);
    /// Fills the book from the SFM text file at the path, re-flowed first so that every block
    /// marker starts a line; false (the book untouched) when the file cannot be read.
    static bool loadBookFromExternalFile(const common::String& filePath, const std::shared_ptr<Book>& book,
                                         AppLibrary& library);
    /// Lets the page writer parse the collection's glossary from the book; nothing without a
    /// writer.
    static void parseGlossary(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book,
                              DisplayWriter* writer);
};

} // namespace rizezivor
