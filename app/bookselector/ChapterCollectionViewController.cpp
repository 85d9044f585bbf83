/*
 * Shows the chapters of one book as a grid of buttons and carries the reader's tap back to the
 * screen beneath. Loading settles the book, its chapter list and whether it has an introduction;
 * the counts, sizes and cells are worked out from these, so they mean nothing before it. A tapped
 * chapter may first be fetched, then leads either to a verse grid pushed on the same navigation
 * screen or straight back through an unwind. The introduction, the go button and a chosen verse
 * end in that same unwind, which closes the grid after telling the receiver.
 */
#include "bookselector/ChapterCollectionViewController.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "bookselector/BookCollectionViewController.h"
#include "bookselector/BookSelectionUnwind.h"
#include "bookselector/NumberButtonStyle.h"
#include "bookselector/VerseCollectionViewController.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "YouVersion/YouVersionManager.h"
#include "common/features/Features.h"
#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverPresentation.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/Chapter.h"

#include <algorithm>

namespace app {

ChapterCollectionViewController::ChapterCollectionViewController() = default;
ChapterCollectionViewController::~ChapterCollectionViewController() = default;

// Gives back null when the storyboard yields no navigation screen with this grid on top, or when
// the presentation did not take; a caller may keep the result as a sign that the grid is up. A
// regular presenter gets a popover sized beforehand, another one a full screen.
std::shared_ptr<ChapterCollectionViewController> ChapterCollectionViewController::presentChapterGrid(
    platform::Screen& presenter, const std::shared_ptr<Book>& book, bool regular,
    const std::shared_ptr<platform::View>& anchor, const std::shared_ptr<platform::PopoverPresentationDelegate>& delegate) {
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(
        Storyboard::instantiate(Constants::LecternStoryboard, Constants::ChapterCollectionNavControllerID));
    auto grid = navigation ? std::dynamic_pointer_cast<ChapterCollectionViewController>(navigation->topViewController())
                           : nullptr;
    if (!grid) return nullptr;
    // Set before the view loads: viewDidLoad takes the chapters, the title and the introduction
    // from this book.
    grid->currentBook = book;
    grid->setIsPopover(regular);
    if (regular) {
        // The popover's first size: the grid's content in a column of the book selector's width.
        constexpr double popoverWidth = 360;
        constexpr double popoverMaximumHeight = 520;
        // The item count and header height asked for next come from fields that viewDidLoad fills;
        // unloaded, the popover would be measured for an empty grid.
        grid->loadViewIfNeeded();
        const Size content =
            gridContentSize(grid->collectionView_numberOfItemsInSection(), grid->collectionView_layout_sizeForItemAt(0),
                            grid->collectionView_layout_referenceSizeForHeaderInSection().height, popoverWidth);
        navigation->preferredContentWidth = popoverWidth;
        // A short book gets a popover as low as its content, a long one stops at the maximum. With
        // a spacing of 10, say, 50 chapters without a header make 10 rows of 5, so 20 + 500 + 90 =
        // 610, cut to 520.
        navigation->preferredContentHeight = std::min(popoverMaximumHeight, content.height);
        navigation->modalPresentationStyle = platform::PresentationStyle::Popover;
        auto popover = navigation->popoverPresentationController();
        popover->delegate = delegate;
        popover->sourceView = anchor;
        // The rectangle starts at 0, 0 because it is in the anchor's own coordinates, and covers
        // the whole anchor.
        if (anchor) popover->sourceRect = {0, 0, anchor->frame.width, anchor->frame.height};
        popover->permittedArrowDirections = 0;
    } else {
        navigation->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    }
    presenter.present(navigation, true);
    // Either screen having a presenter shows that the presentation took; otherwise the caller
    // learns by null that nothing was shown.
    return grid->presentingScreen() || navigation->presentingScreen() ? grid : nullptr;
}

std::shared_ptr<BookCollection> ChapterCollectionViewController::currentCollection() const {
    return rizezivor->getBookManager().getCurrentBookCollection();
}

// ---- Loading and appearing ----

void ChapterCollectionViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    auto collection = currentCollection();
    // Coming from the book selector, bookIndex decides the book and one set earlier is dropped. A
    // missing collection, a negative index or one past the end thus leaves no book and an empty
    // grid.
    if (fromBookSelector) {
        currentBook.reset();
        if (collection && bookIndex >= 0) {
            const auto books = collection->getBooks();
            if (bookIndex < static_cast<std::int64_t>(books.size())) {
                currentBook = books[static_cast<std::size_t>(bookIndex)];
                if (currentBook) collection->loadBookIfNotAlready(currentBook);
            }
        }
        // The button belongs to this screen, so a strong pointer in its action would keep the
        // screen alive in a circle.
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        customBackButton = setCustomBackButton([weak] {
            if (auto screen = std::dynamic_pointer_cast<CommonViewController>(weak.lock())) screen->backButtonPressedReturn();
        });
    }
    // Without a library book the list is empty, which the counts, titles and choices below all
    // accept.
    chapters = currentBook && currentBook->getLibBook() ? currentBook->getChapters() : std::vector<ChapterPtr>{};
    mBackgroundColor = rizezivor->getPopupBackgroundColor();
    auto cancel = std::make_shared<platform::BarButtonItem>();
    cancel->title = rizezivor->getSearchCancelButtonTitle();
    cancel->accessibilityIdentifier = "ChapterSelectorCancel";
    // Over the whole window (a narrow one) Escape closes the grid as Cancel does, unless the grid
    // stands over the book list: then it goes back to the list (didGoBack).
    cancel->goesBack = true;
    cancel->toolTip = fromBookSelector ? cancel->title : cancel->title + u" (Escape)";
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    cancel->action = [weak] {
        if (auto screen = std::dynamic_pointer_cast<ChapterCollectionViewController>(weak.lock())) screen->cancelPressed();
    };
    navigationItem().rightBarButtonItem = cancel;
    // The heading names the book whose chapters it offers.
    const common::String chapterWord = rizezivor->getString(rizezivor::RizezivorStringId::SELECTOR_CHAPTER);
    const common::String bookName = currentBook && currentBook->getLibBook() ? currentBook->getName() : common::String(u"");
    // A book named Genesis gives "Genesis", a middle dot and the word for chapter; without a name
    // the word stands alone, with no stray dot before it.
    navigationItem().title = bookName.isEmpty() ? chapterWord : bookName + u" \u00B7 " + chapterWord;
    // The selector-tab colour and the menu font at 18 points, the Cancel item's font too.
    setNavBarAttributes();
    mDarkBorder = !compactMode() && rizezivor->themeIsDark();
    // Kept from loading on, since the header's size is decided by this field and not by asking the
    // book again.
    introduction = currentBook && currentBook->getLibBook() && currentBook->hasIntroduction();
}

void ChapterCollectionViewController::viewWillAppear(bool animated) {
    CommonViewController::viewWillAppear(animated);
    // viewDidLoad adds Cancel whatever the presentation, so a popover has it taken away here,
    // after loading.
    if (isPopover()) navigationItem().rightBarButtonItem.reset();
    mObservingContentSize = true;
}

void ChapterCollectionViewController::viewWillDisappear(bool animated) {
    CommonViewController::viewWillDisappear(animated);
    mObservingContentSize = false;
}

// Sizes reported before the grid appears or once it is disappearing are dropped, so they don't
// change the size it asks for.
void ChapterCollectionViewController::contentSizeDidChange(Size size) {
    if (mObservingContentSize) setSize(size);
}

void ChapterCollectionViewController::setSize(Size size) {
    preferredContentWidth = size.width;
    // With the verse grid pushed on top, this grid must not resize the navigation screen that the
    // other one now fills.
    preferredContentHeight = size.height;
    // A navigation screen takes the size its shown screen asks for.
    if (auto navigation = navigationController(); navigation && navigation->topViewController().get() == this) {
        navigation->preferredContentWidth = size.width;
        navigation->preferredContentHeight = size.height;
    }
    controlsDidChange();
}

// ---- Data source and layout ----

ChapterCollectionViewController::Size ChapterCollectionViewController::gridContentSize(int items, Size cell,
                                                                                      double header, double width) {
    const double inner = width - 2 * cellSpacing;
    // A row of n cells has n - 1 gaps, so one gap is added to the inner width before dividing. For
    // width 360, spacing 10 and cells of 50: (340 + 10) / 60 gives 5. A cell wider than the row
    // still counts as one per row, which also keeps the next division from being by zero.
    const int perRow = cell.width > 0 ? std::max(1, static_cast<int>((inner + cellSpacing) / (cell.width + cellSpacing))) : 1;
    // Rounds up so that a part-filled last row counts: 12 items at 5 per row give 16 / 5 = 3 rows.
    const int rows = items > 0 ? (items + perRow - 1) / perRow : 0;
    // Spacing above and below, the rows, and the gaps between them: 3 rows of 50 with spacing 10
    // make 20 + 150 + 20 = 190. The maximum keeps an empty grid from counting -1 gaps.
    double height = 2 * cellSpacing + rows * cell.height + std::max(0, rows - 1) * cellSpacing;
    if (header > 0) height += header + cellSpacing;
    return {width, height};
}

// The go button is an item of its own before the chapters, so an empty chapter list can still give
// one item.
int ChapterCollectionViewController::collectionView_numberOfItemsInSection(int) const {
    const int listed = static_cast<int>(chapters.size());
    return displayGoButton() ? listed + 1 : listed;
}

ChapterCollectionViewCell ChapterCollectionViewController::collectionView_cellForItemAt(int item) const {
    ChapterCollectionViewCell cell;
    if (item < 0 || item >= collectionView_numberOfItemsInSection()) return cell;
    const bool goButton = displayGoButton();
    if (goButton && item == 0) {
        cell.reuseIdentifier = goButtonReuseIdentifier;
        cell.button->accessibilityIdentifier = "GoToBook";
        cell.button->accessibilityLabel = GoToBookName;
    } else {
        // Undoes the shift made by the go button: with it, item 1 is the first chapter; without
        // it, item 0 is.
        const std::size_t position = static_cast<std::size_t>(goButton ? item - 1 : item);
        cell.reuseIdentifier = reuseIdentifier;
        // A null entry still takes its place in the grid, as number 0 with an empty title, so the
        // positions after it stay right.
        cell.chapter = chapters[position] ? chapters[position]->getChapterNumber() : 0;
        cell.button->title = getCellTitle(position);
        cell.button->accessibilityIdentifier = "chapter_" + std::to_string(cell.chapter);
        // A number is named as a chapter; an audio section's reference names itself.
        const bool section = chapters[position] && chapters[position]->hasAudioSection();
        cell.button->accessibilityLabel = (section ? "" : "Chapter ") + cell.button->title.toUtf8();
    }
    // Comes after both branches, so the go button is styled like the numbers.
    styleNumberButton(*rizezivor, *cell.button, cell.font, currentCollection());
    cell.mirrored = mirrored();
    return cell;
}

// Built without asking whether the book has an introduction; the header's size of zero is what
// says there is none.
IntroductionCollectionReusableView ChapterCollectionViewController::collectionView_viewForSupplementaryElementOfKind_at()
    const {
    IntroductionCollectionReusableView header;
    auto collection = currentCollection();
    header.button->title = collection ? collection->getIntroductionTitle() : common::String(u"");
    header.button->accessibilityIdentifier = "Introduction";
    header.button->backgroundColor = rizezivor->getIntroductionButtonBackgroundColor_bc(nullptr);
    header.button->titleColor = rizezivor->getChapterButtonColor_bc(nullptr);
    header.mirrored = mirrored();
    return header;
}

ChapterCollectionViewController::Size ChapterCollectionViewController::collectionView_layout_sizeForItemAt(int) const {
    // One audio section in the book widens every cell, as the size is the same for the whole grid
    // and a section's reference text is put in the cell in place of a number.
    if (currentBook && currentBook->getLibBook() && currentBook->hasAudioSection()) return {100, 50};
    return {50, 50};
}

ChapterCollectionViewController::Size ChapterCollectionViewController::collectionView_layout_referenceSizeForHeaderInSection(
    int) const {
    // A zero height also makes gridContentSize leave out the gap that goes with a header.
    if (!introduction) return {0, 0};
    return {0, headerHeight};
}

// Tries the audio section's reference first, then the published chapter character, then the plain
// number; a section that yields no text falls through to the next choice.
common::String ChapterCollectionViewController::getCellTitle(std::size_t position) const {
    if (position >= chapters.size() || !currentBook || !chapters[position]) return u"";
    const ChapterPtr& chapter = chapters[position];
    if (chapter->hasAudioSection()) {
        if (auto section = chapter->getAudioSection()) {
            // The cast lets this const method call a non-const one, which the language allows as
            // long as the screen itself was not created const.
            if (auto text = const_cast<ChapterCollectionViewController*>(this)->getAudioSectionReferenceText(*section,
                                                                                                          currentBook)) {
                return *text;
            }
        }
    }
    if (chapter->hasPublishedChapterCharacter()) return chapter->getPublishedChapterCharacter();
    auto collection = currentCollection();
    const common::String number = chapter->getChapterNumberAsString();
    // The collection turns the number into its own numerals; with no collection the number is
    // shown unconverted.
    return collection ? collection->convertNumerals_book_text(currentBook.get(), number) : number;
}

// True when the collection and the interface run in opposite directions: a right-to-left
// collection in a left-to-right interface is mirrored, but in a right-to-left interface it is not,
// as the layout already runs its way.
bool ChapterCollectionViewController::mirrored() const {
    auto collection = currentCollection();
    return collection && collection->isTextDirectionRTL() != rizezivor->rightToLeftInterface;
}

// ---- Choosing ----

bool ChapterCollectionViewController::selectChapter(const ChapterCollectionViewCell& cell) {
    // While a fetch is under way a second tap is refused; it would change selectedChapter under
    // the completion still to come.
    if (mPreparingChapter || cell.reuseIdentifier != reuseIdentifier || !currentBook) return false;
    bool listed = false;
    for (const auto& chapter : chapters) listed = listed || (chapter && chapter->getChapterNumber() == cell.chapter);
    if (!listed) {
        KAV_LOG_WARNING("ChapterCollectionViewController: chapter " + std::to_string(cell.chapter) +
                        " is not in the grid; the tap is ignored");
        return false;
    }
    // Stored before going on, because the fetch and the question of a verse grid both find the
    // chapter through this field.
    selectedChapter = cell.chapter;
    currentBook->loadChapterIfNotAlready(selectedChapter);
    if (currentBook->isFromUserAddedYouVersion()) {
        // Raised before the call, since the completion can run inside it when nothing needs
        // fetching; raised afterwards, the flag would stay up and block later taps.
        mPreparingChapter = true;
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        prepareYouVersionChapter([weak] {
            auto screen = std::dynamic_pointer_cast<ChapterCollectionViewController>(weak.lock());
            // A grid closed during the fetch is gone by now, and the choice ends with it.
            if (!screen) return;
            screen->mPreparingChapter = false;
            screen->continueChapterChoice();
        });
    } else {
        continueChapterChoice();
    }
    // Says that the tap was taken, not that the chapter has arrived: a fetch may still be running.
    return true;
}

void ChapterCollectionViewController::continueChapterChoice() {
    if (displayVerseSelector()) {
        showVerseSelector();
    } else {
        returnToRizezivorView_introduction(false);
    }
}

void ChapterCollectionViewController::selectGoTo() {
    // A grid without chapters has nothing to go to.
    if (chapters.empty() || !chapters.front()) return;
    // Takes the number from the first listed chapter, which need not be 1, and goes back without
    // offering verses.
    selectedChapter = chapters.front()->getChapterNumber();
    returnToRizezivorView_introduction(false);
}

void ChapterCollectionViewController::selectIntroduction() { returnToRizezivorView_introduction(true); }

// A segue from another kind of screen leaves selectedVerse as it was, yet still ends the choice
// with the chapter.
void ChapterCollectionViewController::verseSelected(const StoryboardSegue& segue) {
    if (auto verses = std::dynamic_pointer_cast<VerseCollectionViewController>(segue.source)) {
        selectedVerse = verses->selectedVerse;
    }
    returnToRizezivorView_introduction(false);
}

void ChapterCollectionViewController::cancelPressed() { dismiss(true); }

// True tells the caller that going back was dealt with here. It needs a second screen in the
// stack, as there must be one beneath to return to, and this grid on top of it.
bool ChapterCollectionViewController::didGoBack() {
    auto navigation = navigationController();
    if (!fromBookSelector || !navigation || navigation->viewControllers().size() < 2 ||
        navigation->topViewController().get() != this) {
        return false;
    }
    backButtonPressedReturn();
    return true;
}

// Also decides the shift between items and chapters, so the answer must not change between
// counting the items and building their cells.
bool ChapterCollectionViewController::displayGoButton() const {
    if (!config.isQelmo() || !config.getFeatures().hasFeature(rizezivor::RizezivorFeatureName::SHOW_VERSE_SELECTOR)) {
        return false;
    }
    return currentBook && currentBook->getLibBook() && currentBook->hasVerseNumbers();
}

// Asks the chapter as well as the book: in a book with verse numbers, a chapter that has none goes
// straight back.
bool ChapterCollectionViewController::displayVerseSelector() const { return displayGoButton() && chapterHasVerses(); }

bool ChapterCollectionViewController::chapterHasVerses() const {
    auto chapter = getSelectedChapter();
    return chapter && chapter->hasVerseNumbers();
}

ChapterCollectionViewController::ChapterPtr ChapterCollectionViewController::getSelectedChapter() const {
    if (!currentBook || !currentBook->getLibBook()) return nullptr;
    // Zero counts as no choice made, and the book's current chapter or introduction stands in.
    return selectedChapter != 0 ? currentBook->getChapter(selectedChapter) : currentBook->getCurrentChapterOrIntroduction();
}

// Runs the continuation at once when the book or chapter is missing, when the chapter could be
// loaded without a request, or when none is called for; otherwise it runs from the request's
// completion. The null checks come first, ahead of the calls that take these pointers.
void ChapterCollectionViewController::prepareYouVersionChapter(std::function<void()> then) {
    auto collection = currentBook ? currentBook->getBookCollection() : nullptr;
    auto chapter = getSelectedChapter();
    YouVersionManager& client = YouVersionManager::shared();
    if (!collection || !chapter || client.loadYouVersionChapterIfNeeded(collection, currentBook, chapter) ||
        !client.shouldLoadChapterFromYouVersion(collection, currentBook, chapter)) {
        then();
        return;
    }
    // The fetch never blocks the main loop: the choice goes on in its completion.
    client.requestYouVersionChapter(collection, currentBook, chapter, [then = std::move(then)](bool fetched, const common::String&) {
        // A failed fetch is logged and the choice still goes on; stopping here would leave
        // mPreparingChapter set and the grid deaf to taps.
        if (!fetched) KAV_LOG_WARNING("ChapterCollectionViewController: the chapter could not be fetched");
        then();
    });
}

void ChapterCollectionViewController::showVerseSelector() {
    auto navigation = navigationController();
    auto verses = std::dynamic_pointer_cast<VerseCollectionViewController>(
        Storyboard::instantiate(Constants::LecternStoryboard, VerseCollectionViewController::sceneIdentifier));
    // Without a stack to push on or a verse grid to push, the chapter alone is returned, so the
    // tap still has a result.
    if (!navigation || !verses) {
        returnToRizezivorView_introduction(false);
        return;
    }
    // Handed over before the push, so that the verse grid knows its book and chapter by the time
    // it is shown.
    verses->selectedChapter = selectedChapter;
    verses->currentBook = currentBook;
    verses->setIsPopover(isPopover());
    navigation->pushViewController(verses, true);
}

// The parameter hides the field of the same name, so the result rests on the two arguments alone.
const common::String& ChapterCollectionViewController::unwindIdentifier(bool isIntroduction, bool fromBookSelector) {
    if (isIntroduction) return fromBookSelector ? unwindBookAndIntroduction : unwindIntroduction;
    return fromBookSelector ? unwindBookAndChapter : unwindChapter;
}

void ChapterCollectionViewController::returnToRizezivorView_introduction(bool isIntroduction) {
    const common::String& identifier = unwindIdentifier(isIntroduction, fromBookSelector);
    auto self = shared_from_this();  // the receiver may let the presentation go
    // The plain call back is for a grid from the book selector whose unwind finds no receiver. In
    // the other cases the segue is performed, even if no receiver was found for a grid opened on
    // its own.
    if (!findUnwindSegueReceiver(*this, identifier) && fromBookSelector) {
        // A presenter that takes the book selector's choices only: the book and the chapter
        // (0 for the introduction), without the verse.
        if (auto receiver = BookCollectionViewController::unwindReceiver(*this)) {
            receiver->selectBookAndChapter(bookIndex, isIntroduction ? 0 : selectedChapter);
        }
    } else {
        performUnwindSegue(*this, identifier);
    }
    // Reached on each path, so the grid closes even when nobody took the choice.
    dismiss(true);
}

// Accepts the verse unwind from a verse grid and refuses the rest, matching the type that
// verseSelected reads the verse from.
bool ChapterCollectionViewController::canPerformUnwindSegueAction(const common::String& identifier,
                                                                  const platform::Screen& source) const {
    return identifier == VerseCollectionViewController::unwindVerse &&
           dynamic_cast<const VerseCollectionViewController*>(&source) != nullptr;
}

void ChapterCollectionViewController::performUnwindSegueAction(const StoryboardSegue& segue) { verseSelected(segue); }

}  // namespace app
