#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

class Book;

/// The chapter grid of one book of the current collection, in its least form: a button for the
/// introduction (when the book has one) and one per chapter. Pushed by the book selector, it
/// ends the choice with the book and the chapter together ("unwindBookAndChapter"; 0 for the
/// introduction). Decisions here, drawing in ChapterCollectionViewControllerGtk.cpp. Main
/// thread only.
class ChapterCollectionViewController : public CommonViewController {
public:
    /// A button of the grid: its caption and the chapter it opens (0: the introduction).
    struct Item {
        common::String title;
        std::int32_t chapter = 0;
    };

    ChapterCollectionViewController();
    ~ChapterCollectionViewController() override;

    /// The book's flat index in the current collection.
    std::int64_t bookIndex = 0;
    /// Pushed by the book selector: the choice goes back with its book.
    bool fromBookSelector = false;

    void viewDidLoad() override;
    /// The book at bookIndex; none outside the collection.
    std::shared_ptr<Book> book() const;
    const std::vector<Item>& items() const { return mItems; }
    /// The reader chose the item; false for an item outside the grid.
    bool chooseItem(std::size_t index);

    void* nativeContentWidget() override;

private:
    std::vector<Item> mItems;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
