#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "bookselector/BookCollectionViewCell.h"
#include "books/BookCollection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class Book;
class BookSelectionUnwind;

/// The book selector: the current collection's books as buttons, in a one-column list or a grid
/// of fixed-width buttons (feature "book-select"), grouped into sections with a heading per book
/// group (feature "book-group-titles"). Choosing a book loads it and either hands its flat index
/// back to the presenting screen ("unwindBook") or opens the book's chapter grid (feature
/// "show-chapter-selector-after-book", for books with chapters).
///
/// It sits in a navigation controller: the title "BOOK", a "Cancel" button unless it is a
/// popover. The books are those of the current collection when the screen is made; a tap on a
/// book that the collection no longer has (it changed under the open selector) is ignored. A grid
/// width in the styles that does not read as a whole number of points gives the built-in 50.
/// Decisions here, drawing in BookCollectionViewControllerGtk.cpp. Main thread only.
class BookCollectionViewController : public CommonViewController {
public:
    inline static const common::String reuseIdentifier{u"BookButtonCell"};
    inline static const common::String sectionReuseIdentifier{u"BookSectionHeadingCell"};
    /// The grid width the built-in style gives, for widths that do not read.
    static constexpr double DefaultGridCellWidth = 50;

    /// What the layout gives the selector, in points.
    struct FlowLayout {
        double itemWidth = 50;
        double itemHeight = 50;
        double sectionInsetLeft = 10;
        double sectionInsetRight = 10;
        double headerReferenceHeight = 30;
        double minimumSpacing = 8;
    };
    struct Size {
        double width = 0;
        double height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    /// An item: its section and its place among the section's shown books.
    struct IndexPath {
        int section = 0;
        int item = 0;
        friend bool operator==(const IndexPath&, const IndexPath&) = default;
    };

    BookCollectionViewController();

    /// The flat index of the chosen book: its place in the collection, hidden books counted.
    std::int64_t bookIndex = 0;
    /// The sections shown, taken from the current collection when the screen was made.
    BookCollection::BookArray books;
    FlowLayout layout;
    /// The width the collection view has; the renderer sets it.
    double collectionViewWidth = 400;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // ---- Data source ----
    int numberOfSections() const;
    /// The shown books of the section.
    int numberOfItemsInSection(int section) const;
    /// The item-th shown book of the section; none for a section or item outside.
    std::shared_ptr<Book> getBook(int section, int item) const;
    /// The books of the sections before this one (hidden ones included), plus the item.
    std::int64_t getBookIndex(int section, int item) const;
    BookCollectionViewCell cellForItem(const IndexPath& indexPath) const;
    BookSectionCollectionReusableView headingForSection(int section) const;

    // ---- Layout ----
    Size sizeForItem(const IndexPath& indexPath) const;
    /// Zero by zero without group titles.
    Size referenceSizeForHeader(int section) const;
    /// The "width" of "ui.button.book-grid" less any non-digits at its ends, as whole points;
    /// DefaultGridCellWidth (logged) when that is no whole positive number below 1000.
    double getBookGridCellWidth() const;
    /// True for the list, false for the grid.
    bool listView() const;
    /// The grid runs against the app's layout direction when the collection writes the other way.
    bool mirrored() const;
    bool isCurrentInterfaceLanguageRTL() const;
    /// The item the view scrolls to the top when it has appeared: the current book, when shown.
    const std::optional<IndexPath>& scrollTarget() const { return mScrollTarget; }
    /// The 2-point dark grey rounded border of the dark theme (not in compact mode).
    bool hasDarkBorder() const { return mDarkBorder; }
    const std::optional<platform::Color>& backgroundColor() const { return mBackgroundColor; }

    // ---- Choosing ----
    /// The action of a book button: the cell's book becomes the choice; false (nothing happens,
    /// logged) when the current collection has no such book.
    bool selectBook(const BookCollectionViewCell& cell);
    /// Pushes the chapter grid of the book at that flat index.
    void showChapterSelector(std::int64_t selectedBookIndex);
    /// The screen that receives the choice: the first of the presenting screens (or the top of
    /// a presenting navigation stack) that takes it; none when no presenter does.
    static std::shared_ptr<BookSelectionUnwind> unwindReceiver(platform::Screen& from);

    void* nativeContentWidget() override;
    ~BookCollectionViewController() override;

private:
    std::shared_ptr<BookCollection> currentCollection() const;
    void unwindBookAndDismiss();

    std::optional<IndexPath> mScrollTarget;
    bool mDarkBorder = false;
    std::optional<platform::Color> mBackgroundColor;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
