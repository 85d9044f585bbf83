#pragma once

#include <memory>

namespace rizezivor {
class Chapter;
}

namespace app {

class Book;
class BookCollection;

/// The YouVersion client as the book model uses it. This build has no platform connection
/// and no saved user-added Bibles: chapters that are not loaded yet are answered "not
/// available" at once, so no caller ever waits on the network.
class YouVersionManager {
public:
    static YouVersionManager& shared();
    virtual ~YouVersionManager() = default;

    /// Adds the Bibles saved by earlier runs to the library; answers the number added.
    virtual int loadUserAddedBookCollections();
    /// False for an absent chapter or one already loaded; otherwise fills the chapter from the
    /// chapter cache or the platform and answers true. Without either it answers false.
    virtual bool requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection& collection, Book& book,
                                                                    const std::shared_ptr<rizezivor::Chapter>& chapter);
};

}  // namespace app
