#pragma once

#include "YVBibleItem.h"
#include "common/text/String.h"

#include <functional>
#include <memory>

namespace rizezivor {
class BookCollection;
class Chapter;
}  // namespace rizezivor

namespace app {

class Book;
class BookCollection;
class YouVersionClient;

/// The YouVersion client as the book model and the web panes use it. This build has no
/// platform connection, no app key and no saved user-added Bibles: chapters that are not
/// loaded yet are answered "not available", so no caller ever waits on the network.
class YouVersionManager {
public:
    using ChapterPtr = std::shared_ptr<rizezivor::Chapter>;

    /// How adding a Bible ended: the collection's id, or the error's code and description.
    struct AddOutcome {
        /// Null after a failure.
        common::String collectionId;
        long code = 0;
        /// The description the reader is shown; null after success.
        common::String error;
    };

    static YouVersionManager& shared();
    /// Installs another client as the shared one (tests); nullptr puts the built-in one back.
    static void setShared(YouVersionManager* manager);
    virtual ~YouVersionManager() = default;

    // Layout chooser: removing a Bible the reader added.
    /// The app collection with the library collection's id, when it has a catalogue Bible id,
    /// is removed from the book manager (and the library) and answered; none otherwise, and
    /// nothing changes. This client keeps no cached Bible folder to delete.
    virtual std::shared_ptr<BookCollection> removeUserAddedYouVersionBookCollection(
        const rizezivor::BookCollection& collection);

    /// The platform's requests (catalogues) for the screens, run on worker threads; none in a
    /// build without a platform connection.
    virtual std::shared_ptr<const YouVersionClient> client() const { return nullptr; }
    /// Adds the chosen Bible as a collection and stores it; done runs on the main queue, once.
    /// Called on the main thread. This build has no connection: it fails on a later turn.
    virtual void addBookCollection(const YVBibleItem& bible, std::function<void(const AddOutcome&)> done);

    /// Adds the Bibles saved by earlier runs to the library; answers the number added.
    virtual int loadUserAddedBookCollections();
    /// False for an absent chapter or one already loaded; otherwise fills the chapter from the
    /// chapter cache or the platform and answers true. Without either it answers false. It
    /// waits for the platform: worker threads only; the screens use the two entries below.
    virtual bool requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection& collection, Book& book,
                                                                    const ChapterPtr& chapter);

    /// False when any is none or the chapter is loaded; otherwise fills the chapter from the
    /// client's chapter cache when the chapter should come from the platform and the cache
    /// holds it, and answers whether it did.
    virtual bool loadYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                               const std::shared_ptr<Book>& book, const ChapterPtr& chapter);
    /// All three present, the chapter not loaded, the collection has a platform Bible id, the
    /// client an app key and the book is a Bible book.
    virtual bool shouldLoadChapterFromYouVersion(const std::shared_ptr<BookCollection>& collection,
                                                 const std::shared_ptr<Book>& book, const ChapterPtr& chapter);
    /// How a fetch ended: whether the chapter was fetched and stored, and when it was not, the
    /// failure said to the reader (null when there is none to say).
    using ChapterCompletion = std::function<void(bool fetched, const common::String& failure)>;
    /// Fetches the chapter without blocking the caller: the completion runs later on the main
    /// queue (false at once when any is none).
    virtual void requestYouVersionChapter(const std::shared_ptr<BookCollection>& collection,
                                          const std::shared_ptr<Book>& book, const ChapterPtr& chapter,
                                          ChapterCompletion completion);
};

}  // namespace app
