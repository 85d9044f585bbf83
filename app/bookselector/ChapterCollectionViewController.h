#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "ApplicationCommon/Views/UnwindSegue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class NavigationController;
class PopoverPresentationDelegate;
}  // namespace platform
namespace rizezivor {
class Chapter;
}

namespace app {

class Book;
class BookCollection;

/// One item of a chapter or verse grid as the grid fills it: the chapter button cell
/// ("ChapterButtonCell") with its chapter number, or the leading go-to-book cell ("GoToBook").
struct ChapterCollectionViewCell {
    common::String reuseIdentifier{u""};
    std::shared_ptr<platform::Button> button = std::make_shared<platform::Button>(platform::Button::Type::Custom);
    /// The chapter the cell opens; 0 in the go-to-book cell.
    std::int32_t chapter = 0;
    /// The caption's font; none keeps the grid's.
    std::optional<platform::Font> font;
    /// Drawn mirrored inside a mirrored grid, so that the caption reads normally.
    bool mirrored = false;
};

/// The header above the chapters of a book with an introduction ("IntroductionCell").
struct IntroductionCollectionReusableView {
    std::shared_ptr<platform::Button> button = std::make_shared<platform::Button>(platform::Button::Type::Custom);
    bool mirrored = false;
};

/// The chapter grid: one button per chapter of a book, the introduction's button above them
/// when the book has one and, with the verse selector on (scripture edition, "show-verse-selector",
/// a book with verse numbers), a leading go-to-book cell, the verse grid following a chapter
/// with verses. Opened from the reading screen's chapter button (presentChapterGrid) or pushed
/// by the book selector (fromBookSelector, bookIndex). The choice returns through one of four
/// unwinds whose receiver reads bookIndex, selectedChapter (0: keep the current chapter) and
/// selectedVerse (0: none) from this screen. Decisions here, drawing in
/// ChapterCollectionViewControllerGtk.cpp. Main thread only.
class ChapterCollectionViewController : public CommonViewController, public UnwindSegueReceiver {
public:
    using ChapterPtr = std::shared_ptr<rizezivor::Chapter>;
    struct Size {
        double width = 0;
        double height = 0;
        bool operator==(const Size&) const = default;
    };

    inline static const common::String reuseIdentifier{u"ChapterButtonCell"};
    inline static const common::String goButtonReuseIdentifier{u"GoToBook"};
    /// What the go-to-book cell (drawn as a return sign) is called and says on rest: it opens
    /// the book at its first chapter listed.
    static constexpr const char* GoToBookName = "Go to the book";
    static constexpr const char* GoToBookTooltip = "Go to the book: its first chapter";
    inline static const common::String sectionReuseIdentifier{u"IntroductionCell"};
    /// The scene of the grid in the storyboard "Lectern" (its navigation controller is
    /// Constants::ChapterCollectionNavControllerID).
    inline static const common::String sceneIdentifier{u"ChapterCollectionViewController"};
    // The unwinds of the choice, by (introduction, fromBookSelector).
    inline static const common::String unwindChapter{u"unwindChapter"};
    inline static const common::String unwindBookAndChapter{u"unwindBookAndChapter"};
    inline static const common::String unwindIntroduction{u"unwindIntroduction"};
    inline static const common::String unwindBookAndIntroduction{u"unwindBookAndIntroduction"};

    ChapterCollectionViewController();
    ~ChapterCollectionViewController() override;

    /// Opens the chapter grid of `book` over `presenter` as the chapter button does: the
    /// navigation controller "ChapterCollectionNavController", its grid told whether it is a
    /// popover; a popover pointing at `anchor` without an arrow (the delegate deciding how it
    /// adapts) when `regular`, else over the whole window. The grid, or none when the scene
    /// cannot be made.
    static std::shared_ptr<ChapterCollectionViewController> presentChapterGrid(
        platform::Screen& presenter, const std::shared_ptr<Book>& book, bool regular,
        const std::shared_ptr<platform::View>& anchor,
        const std::shared_ptr<platform::PopoverPresentationDelegate>& delegate);

    // ---- What the presenter sets and the unwind's receiver reads ----
    std::shared_ptr<Book> currentBook;
    bool fromBookSelector = false;
    /// The book's position in the current collection's books, over all its groups in order.
    std::int64_t bookIndex = 0;
    /// The chapters listed, set when the view loads.
    std::vector<ChapterPtr> chapters;
    std::int32_t selectedChapter = 0;
    std::int32_t selectedVerse = 0;
    /// The book has an introduction: the header with its button is shown.
    bool introduction = false;
    /// The back button to the book list (from the book selector only).
    std::shared_ptr<platform::Button> customBackButton;

    void viewDidLoad() override;
    /// A popover loses its Cancel item; the grid's content size is followed from now on.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Data source and layout ----
    int collectionView_numberOfItemsInSection(int section = 0) const;
    /// The cell of that item; a plain empty cell outside the grid.
    ChapterCollectionViewCell collectionView_cellForItemAt(int item) const;
    IntroductionCollectionReusableView collectionView_viewForSupplementaryElementOfKind_at() const;
    /// 50 by 50 points, 100 by 50 in a book with audio sections.
    Size collectionView_layout_sizeForItemAt(int item) const;
    /// Zero without an introduction, else the header's height over the grid's width.
    Size collectionView_layout_referenceSizeForHeaderInSection(int section = 0) const;
    /// The caption of the chapter at that position of `chapters`: its audio section's
    /// reference, its published character, or its number in the book's numerals; empty
    /// outside the list or without a book.
    common::String getCellTitle(std::size_t position) const;
    /// The grid runs against the interface's direction (the collection writes the other way).
    bool mirrored() const;
    const std::optional<platform::Color>& backgroundColor() const { return mBackgroundColor; }
    bool hasDarkBorder() const { return mDarkBorder; }
    /// The grid's content size was laid out: while the grid is shown it becomes the preferred
    /// content size (a popover's size).
    void contentSizeDidChange(Size size);
    void setSize(Size size);
    bool observesContentSize() const { return mObservingContentSize; }
    /// The content size of a grid of `items` cells of that size under a header of that height
    /// (0: none) at that width: as many cells in a row as fit between 10-point insets, 10
    /// points apart.
    static Size gridContentSize(int items, Size cell, double header, double width);
    /// The header's height, the grid's width and the spacing the layout places cells with.
    static constexpr double headerHeight = 50;
    static constexpr double cellSpacing = 10;

    // ---- Choosing ----
    /// A chapter cell's button was tapped: its chapter is chosen and loaded; the verse grid
    /// follows when the verse selector is on and the chapter has verses, else the choice
    /// returns. False (nothing happens) for a cell of no listed chapter.
    bool selectChapter(const ChapterCollectionViewCell& cell);
    /// The go-to-book cell: the first listed chapter, returned at once; nothing without chapters.
    void selectGoTo();
    void selectIntroduction();
    /// The verse grid's choice ("unwindVerse"): its verse, then the return.
    void verseSelected(const StoryboardSegue& segue);
    void cancelPressed();
    /// Escape: a grid pushed over the book list goes back to it, as its back button does (true);
    /// any other leaves Escape to close the selection (false), as Cancel does.
    bool didGoBack() override;

    bool displayGoButton() const;
    bool displayVerseSelector() const;
    bool chapterHasVerses() const;
    /// The chosen chapter, else the book's current chapter or introduction; none without a book.
    ChapterPtr getSelectedChapter() const;
    /// A chapter of a user-added YouVersion Bible is filled from the client's cache, or fetched
    /// without blocking: `then` runs once the chapter is there or the fetch failed (at once when
    /// nothing is to be fetched), while the grid still stands.
    void prepareYouVersionChapter(std::function<void()> then);
    /// Pushes the verse grid of the chosen chapter.
    void showVerseSelector();
    /// Runs the unwind of the choice, then dismisses the grid's presentation.
    void returnToRizezivorView_introduction(bool isIntroduction);
    static const common::String& unwindIdentifier(bool isIntroduction, bool fromBookSelector);

    // ---- UnwindSegueReceiver: the verse grid's "unwindVerse" ----
    bool canPerformUnwindSegueAction(const common::String& identifier, const platform::Screen& source) const override;
    void performUnwindSegueAction(const StoryboardSegue& segue) override;

    void* nativeContentWidget() override;

private:
    std::shared_ptr<BookCollection> currentCollection() const;
    /// Follows the chapter choice: the verse grid or the return.
    void continueChapterChoice();

    std::optional<platform::Color> mBackgroundColor;
    bool mDarkBorder = false;
    bool mObservingContentSize = false;
    /// A chapter fetch is running: further taps wait for it.
    bool mPreparingChapter = false;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
