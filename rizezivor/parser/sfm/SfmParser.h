#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class Book;

/// The reader of SFM/USFM lines into a book's chapters and elements, for the marker table of
/// a library's configuration. Reading lines is not built yet: loadBookFromStringList reports
/// a logic error instead of leaving a book half loaded.
class SfmParser {
public:
    /// The library is shared and outlives the reader.
    explicit SfmParser(AppLibrary& library) : mLibrary(&library) {}

    /// Clears the book's chapters for a reload and reads the lines into chapters and elements.
    void loadBookFromStringList(const common::StringList& lines, const std::shared_ptr<Book>& book);

    AppLibrary& getLibrary() const noexcept { return *mLibrary; }

private:
    AppLibrary* mLibrary;
};

} // namespace rizezivor
