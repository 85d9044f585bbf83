#pragma once

#include <memory>

namespace rizezivor {

class Book;
class BookCollection;

/// The chapter page writer. This form holds the glossary step that loading a publication
/// uses; the page writing itself joins it with the page writer's own work.
class DisplayWriter {
public:
    DisplayWriter() = default;
    virtual ~DisplayWriter() = default;
    DisplayWriter(const DisplayWriter&) = delete;
    DisplayWriter& operator=(const DisplayWriter&) = delete;

    /// When a glossary book is given and the collection's glossary entries are still empty,
    /// the entries are filled by writing the book's pages once; otherwise nothing happens.
    /// Writing pages is not built yet: that case fails with a logic error.
    virtual void parseGlossary(BookCollection& collection, const std::shared_ptr<Book>& glossaryBook);
};

} // namespace rizezivor
