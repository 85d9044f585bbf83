#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class BasePageViewController;
class Book;

/// The pages a tab pager built for the page shown and its neighbours, held so that a chapter
/// turn shows the neighbour the carousel has already loaded, and the page turned from serves as
/// the new page's neighbour, instead of building both again. A page is found by what it was
/// built for: its place and the pane books (by identity, so a book loaded again finds nothing).
/// A page found or kept is in use until the next `dropUnused`, which the pager calls once the
/// renderer has asked for the new page's neighbours: what was not asked for since goes. At most
/// the newest `Capacity` pages stay. Main thread only.
class KeptPages {
public:
    /// What a page was built for.
    struct Place {
        int64_t pageIndex = 0;
        int64_t bookNumber = 0;
        std::shared_ptr<Book> book1;
        std::shared_ptr<Book> book2;
        bool tab = false;
        std::optional<int> mainChapterNumber;
    };
    /// The page shown, its two neighbours and, while a turn asks for the new neighbours, the
    /// page about to go.
    static constexpr std::size_t Capacity = 4;

    /// The page built for that place, made the newest; none when no page was.
    std::shared_ptr<BasePageViewController> find(const Place& place);
    /// Holds the page as the newest for its place (a page held for that place before is let go).
    void keep(const Place& place, const std::shared_ptr<BasePageViewController>& page);
    /// Lets every page go but `page` (none: every page).
    void keepOnly(const std::shared_ptr<BasePageViewController>& page);
    /// Lets the pages go that were neither found nor kept since the last call.
    void dropUnused();
    std::size_t size() const { return mEntries.size(); }
    /// The pages held, oldest first.
    std::vector<std::shared_ptr<BasePageViewController>> pages() const;
    bool holds(const std::shared_ptr<BasePageViewController>& page) const;

private:
    struct KeptBook {
        std::weak_ptr<Book> book;
        bool set = false;
    };
    struct Entry {
        int64_t pageIndex = 0;
        int64_t bookNumber = 0;
        KeptBook book1;
        KeptBook book2;
        bool tab = false;
        std::optional<int> mainChapterNumber;
        std::shared_ptr<BasePageViewController> page;
        bool inUse = true;
    };
    static bool sameBook(const KeptBook& kept, const std::shared_ptr<Book>& asked);
    static bool matches(const Entry& entry, const Place& place);

    /// Oldest first.
    std::vector<Entry> mEntries;
};

}  // namespace app
