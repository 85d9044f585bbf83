#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "bookselector/ChapterCollectionViewController.h"

#include <cstdint>
#include <memory>

namespace rizezivor {
class Chapter;
}

namespace app {

class Book;
class BookCollection;

/// One item of the verse grid: a verse button ("VerseButtonCell") with its verse number, or the
/// leading go-to-chapter cell ("GoToChapter").
struct VerseCollectionViewCell {
    common::String reuseIdentifier{u""};
    std::shared_ptr<platform::Button> button = std::make_shared<platform::Button>(platform::Button::Type::Custom);
    /// The verse the cell chooses; 0 in the go-to-chapter cell.
    std::int32_t verse = 0;
    std::optional<platform::Font> font;
    bool mirrored = false;
};

/// The verse grid: a go-to-chapter cell, then one button per verse number from the chapter's
/// first to its last (gaps and joined verses included). Only the chapter grid opens it, pushed
/// on its navigation stack; the choice returns with "unwindVerse", whose receiver (the chapter
/// grid) reads selectedVerse. Decisions here, drawing in VerseCollectionViewControllerGtk.cpp.
/// Main thread only.
class VerseCollectionViewController : public CommonViewController {
public:
    using ChapterPtr = std::shared_ptr<rizezivor::Chapter>;
    using Size = ChapterCollectionViewController::Size;
    struct VerseNumbers {
        std::int32_t firstVerseNum = 0;
        std::int32_t lastVerseNum = 0;
        std::int32_t numberOfVerses = 0;
        bool operator==(const VerseNumbers&) const = default;
    };

    inline static const common::String reuseIdentifier{u"VerseButtonCell"};
    inline static const common::String goToChapterIdentifier{u"GoToChapter"};
    /// What the go-to-chapter cell (drawn as a return sign) is called and says on rest: it opens
    /// the chapter at its first verse.
    static constexpr const char* GoToChapterName = "Go to the chapter";
    static constexpr const char* GoToChapterTooltip = "Go to the chapter: its first verse";
    inline static const common::String sceneIdentifier{u"VerseCollectionViewController"};
    inline static const common::String unwindVerse{u"unwindVerse"};
    /// At most this many verse buttons: a verse number far beyond any chapter's (a damaged
    /// text) never makes a grid of millions.
    static constexpr std::int32_t maximumVerseButtons = 1000;

    VerseCollectionViewController();
    ~VerseCollectionViewController() override;

    std::shared_ptr<Book> currentBook;
    std::int32_t numberOfVerses = 0;
    std::int32_t firstVerseNum = 0;
    std::int32_t lastVerseNum = 0;
    /// The chosen verse, read by the chapter grid after "unwindVerse".
    std::int32_t selectedVerse = 0;
    /// The chapter listed; 0 is the book's current chapter (or its introduction).
    std::int32_t selectedChapter = 0;

    void viewDidLoad() override;
    /// A popover loses its Cancel item; the verse numbers are computed again and the grid
    /// reloads when they changed.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int collectionView_numberOfItemsInSection(int section = 0) const;
    VerseCollectionViewCell collectionView_cellForItemAt(int item) const;
    ChapterPtr getChapter() const;
    /// The first run of digits of the first verse's number, the last run of the last one's
    /// and the count between them; (0, 0, 0) without a chapter, a count of 0 when the last lies
    /// below the first, at most maximumVerseButtons.
    VerseNumbers getNumberOfVerses() const;
    bool mirrored() const;
    const std::optional<platform::Color>& backgroundColor() const { return mBackgroundColor; }
    bool hasDarkBorder() const { return mDarkBorder; }
    /// How many times the grid was (re)filled: once when loaded, again when an appearance
    /// found other verse numbers.
    int reloadCount() const { return mReloads; }

    /// A verse cell's button was tapped; false (nothing happens) for a cell of no verse here.
    bool verseButtonPressed(const VerseCollectionViewCell& cell);
    /// The go-to-chapter cell: the chapter's first verse.
    void goToChapterButtonPressed();
    void cancelPressed();
    bool didGoBack() override;
    void contentSizeDidChange(Size size);
    void setSize(Size size);

    void* nativeContentWidget() override;

private:
    std::shared_ptr<BookCollection> currentCollection() const;
    void storeVerseNumbers(const VerseNumbers& numbers);
    void reloadData();
    /// Fills the drawn grid again from the model (VerseCollectionViewControllerGtk.cpp).
    void refillNative();

    std::optional<platform::Color> mBackgroundColor;
    bool mDarkBorder = false;
    bool mObservingContentSize = false;
    int mReloads = 0;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
