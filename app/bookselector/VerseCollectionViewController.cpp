#include "bookselector/VerseCollectionViewController.h"

#include "ApplicationCommon/Views/UnwindSegue.h"
#include "bookselector/NumberButtonStyle.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Chapter.h"

#include <algorithm>

namespace app {

VerseCollectionViewController::VerseCollectionViewController() = default;
VerseCollectionViewController::~VerseCollectionViewController() = default;

std::shared_ptr<BookCollection> VerseCollectionViewController::currentCollection() const {
    return rizezivor->getBookManager().getCurrentBookCollection();
}

void VerseCollectionViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    mBackgroundColor = rizezivor->getPopupBackgroundColor();
    auto cancel = std::make_shared<platform::BarButtonItem>();
    cancel->title = rizezivor->getSearchCancelButtonTitle();
    cancel->accessibilityIdentifier = "VerseSelectorCancel";
    cancel->toolTip = cancel->title + u" (Escape)";
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    cancel->action = [weak] {
        if (auto screen = std::dynamic_pointer_cast<VerseCollectionViewController>(weak.lock())) screen->cancelPressed();
    };
    navigationItem().rightBarButtonItem = cancel;
    setCustomBackButton([weak] {
        if (auto screen = std::dynamic_pointer_cast<CommonViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
    navigationItem().title = rizezivor->getString(rizezivor::RizezivorStringId::SELECTOR_VERSE);
    setNavBarAttributes();
    mDarkBorder = !compactMode() && rizezivor->themeIsDark();
    storeVerseNumbers(getNumberOfVerses());
    reloadData();
}

void VerseCollectionViewController::viewWillAppear(bool animated) {
    CommonViewController::viewWillAppear(animated);
    if (isPopover()) navigationItem().rightBarButtonItem.reset();
    const VerseNumbers numbers = getNumberOfVerses();
    mObservingContentSize = true;
    if (numbers != VerseNumbers{firstVerseNum, lastVerseNum, numberOfVerses}) {
        storeVerseNumbers(numbers);
        reloadData();
    }
}

void VerseCollectionViewController::viewWillDisappear(bool animated) {
    CommonViewController::viewWillDisappear(animated);
    mObservingContentSize = false;
}

void VerseCollectionViewController::storeVerseNumbers(const VerseNumbers& numbers) {
    firstVerseNum = numbers.firstVerseNum;
    lastVerseNum = numbers.lastVerseNum;
    numberOfVerses = numbers.numberOfVerses;
}

void VerseCollectionViewController::reloadData() {
    ++mReloads;
    if (mNative) refillNative();
}

void VerseCollectionViewController::contentSizeDidChange(Size size) {
    if (mObservingContentSize) setSize(size);
}

void VerseCollectionViewController::setSize(Size size) {
    preferredContentWidth = size.width;
    preferredContentHeight = size.height;
    controlsDidChange();
}

VerseCollectionViewController::ChapterPtr VerseCollectionViewController::getChapter() const {
    if (!currentBook || !currentBook->getLibBook()) return nullptr;
    return selectedChapter != 0 ? currentBook->getChapter(selectedChapter) : currentBook->getCurrentChapterOrIntroduction();
}

VerseCollectionViewController::VerseNumbers VerseCollectionViewController::getNumberOfVerses() const {
    auto chapter = getChapter();
    if (!chapter) return {};
    VerseNumbers numbers;
    numbers.firstVerseNum = common::StringUtils::getFirstDigitsAsInt(chapter->getFirstVerse());
    numbers.lastVerseNum = common::StringUtils::getLastDigitsAsInt(chapter->getLastVerse());
    // In 64 bits: two numbers of up to 32 bits never overflow here.
    const std::int64_t count = std::int64_t{numbers.lastVerseNum} - numbers.firstVerseNum + 1;
    numbers.numberOfVerses = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, maximumVerseButtons));
    return numbers;
}

int VerseCollectionViewController::collectionView_numberOfItemsInSection(int) const {
    return std::max(numberOfVerses, 0) + 1;
}

VerseCollectionViewCell VerseCollectionViewController::collectionView_cellForItemAt(int item) const {
    VerseCollectionViewCell cell;
    if (item < 0 || item >= collectionView_numberOfItemsInSection()) return cell;
    auto collection = currentCollection();
    if (item == 0) {
        cell.reuseIdentifier = goToChapterIdentifier;
        cell.button->accessibilityIdentifier = "GoToChapter";
        cell.button->accessibilityLabel = GoToChapterName;
    } else {
        cell.reuseIdentifier = reuseIdentifier;
        cell.verse = firstVerseNum + item - 1;
        const common::String number = common::String::number(cell.verse);
        cell.button->title = collection ? collection->convertNumerals_with(number) : number;
        cell.button->accessibilityIdentifier = "verse_" + std::to_string(cell.verse);
        cell.button->accessibilityLabel = "Verse " + cell.button->title.toUtf8();
    }
    styleNumberButton(*rizezivor, *cell.button, cell.font, collection);
    cell.mirrored = mirrored();
    return cell;
}

bool VerseCollectionViewController::mirrored() const {
    auto collection = currentCollection();
    return collection && collection->isTextDirectionRTL() != rizezivor->rightToLeftInterface;
}

bool VerseCollectionViewController::verseButtonPressed(const VerseCollectionViewCell& cell) {
    if (cell.reuseIdentifier != reuseIdentifier || cell.verse < firstVerseNum ||
        std::int64_t{cell.verse} >= std::int64_t{firstVerseNum} + numberOfVerses) {
        return false;
    }
    selectedVerse = cell.verse;
    performUnwindSegue(*this, unwindVerse);
    return true;
}

void VerseCollectionViewController::goToChapterButtonPressed() {
    selectedVerse = firstVerseNum;
    performUnwindSegue(*this, unwindVerse);
}

void VerseCollectionViewController::cancelPressed() { dismiss(true); }

// Escape closes the whole selection as Cancel does; the back button returns to the chapters.
bool VerseCollectionViewController::didGoBack() {
    cancelPressed();
    return true;
}

}  // namespace app
