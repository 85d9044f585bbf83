/*
 * Shows the current collection's books in sections and turns a tap into a choice of book. The
 * constructor takes a snapshot of the book array, from which the counts, cells and headings are
 * made, while fonts, text direction and the choice itself go by the collection current at that
 * moment. Because the two can differ, a cell carries a book id, and selectBook looks it up again
 * before it sets bookIndex. The choice then goes to the chapter grid or, through unwindReceiver,
 * to a presenting screen.
 */
#include "bookselector/BookCollectionViewController.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "bookselector/BookSelectionUnwind.h"
#include "bookselector/ChapterCollectionViewController.h"
#include "books/Book.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "settings/FontManager.h"
#include "common/appdef/AppConfig.h"
#include "common/lang/Log.h"
#include "common/writingsystem/WritingSystem.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/StyleName.h"

#include <cctype>

namespace app {

namespace {

/// The collection's book array when the screen is made: the selector shows these sections.
BookCollection::BookArray currentBookArray() {
    auto context = Vedodurod::sharedInstance();
    auto collection = context ? context->getBookManager().getCurrentBookCollection() : nullptr;
    return collection ? collection->getBookArray() : BookCollection::BookArray{};
}

/// A whole number of points from a style length such as "50dp"; none when it does not read.
std::optional<double> wholePoints(const common::String& text) {
    std::string value = text.isNull() ? std::string() : text.toUtf8();
    // Non-digits are cut from both ends only: "50dp" leaves 50, and "-20" leaves 20. In "1.5dp"
    // the point stays between digits and the check below rejects it. The cast is needed because
    // isdigit is undefined for negative char values.
    std::size_t first = 0;
    while (first < value.size() && !std::isdigit(static_cast<unsigned char>(value[first]))) ++first;
    std::size_t last = value.size();
    while (last > first && !std::isdigit(static_cast<unsigned char>(value[last - 1]))) --last;
    const std::string digits = value.substr(first, last - first);
    // At most three digits, so stoi cannot overflow and the largest width is 999.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const int number = std::stoi(digits);
    if (number <= 0) return std::nullopt;
    return number;
}

}  // namespace

BookCollectionViewController::BookCollectionViewController() : books(currentBookArray()) {}

BookCollectionViewController::~BookCollectionViewController() = default;

std::shared_ptr<BookCollection> BookCollectionViewController::currentCollection() const {
    return rizezivor->getBookManager().getCurrentBookCollection();
}

void BookCollectionViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    mBackgroundColor = rizezivor->getPopupBackgroundColor();
    auto cancel = std::make_shared<platform::BarButtonItem>();
    cancel->title = rizezivor->getSearchCancelButtonTitle();
    cancel->accessibilityIdentifier = "BookSelectorCancel";
    // Over the whole window (a narrow one) Escape closes the list as Cancel does.
    cancel->goesBack = true;
    cancel->toolTip = cancel->title + u" (Escape)";
    // The screen holds the button and the button its action, so a strong pointer here would be a
    // cycle that keeps the screen alive.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    cancel->action = [weak] {
        if (auto screen = weak.lock()) screen->dismiss(true);
    };
    navigationItem().rightBarButtonItem = cancel;
    navigationItem().title = rizezivor->getString(rizezivor::RizezivorStringId::SELECTOR_BOOK);
    // The bar's title colour and menu font (which the right button takes too).
    setNavBarAttributes();
    mDarkBorder = !compactMode() && rizezivor->themeIsDark();
}

void BookCollectionViewController::viewWillAppear(bool animated) {
    CommonViewController::viewWillAppear(animated);
    if (isPopover()) navigationItem().rightBarButtonItem.reset();
}

void BookCollectionViewController::viewDidAppear(bool animated) {
    CommonViewController::viewDidAppear(animated);
    // Cleared first, so that a return below leaves no target from an earlier appearance.
    mScrollTarget.reset();
    auto collection = currentCollection();
    auto current = collection ? collection->getCurrentBook() : nullptr;
    if (!current || !current->getLibBook()) return;
    const BookCollection::BookIndices found = collection->findBookIndicesInArray(current->getLibBook());
    if (found.section >= 0 && found.index >= 0) mScrollTarget = IndexPath{found.section, found.index};
}

// ---- Data source ----

int BookCollectionViewController::numberOfSections() const { return static_cast<int>(books.size()); }

int BookCollectionViewController::numberOfItemsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    int shown = 0;
    // Counts by mGroup, while getBook matches mGroup and mGroupIndex. The two agree as long as
    // shown books hold their section's number in mGroup and run 0, 1, 2 in mGroupIndex. A section
    // with groups 0, -1, 0 counts 2.
    for (const auto& book : books[static_cast<std::size_t>(section)]) {
        if (book && book->mGroup && *book->mGroup != -1) ++shown;
    }
    return shown;
}

std::shared_ptr<Book> BookCollectionViewController::getBook(int section, int item) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    for (const auto& book : books[static_cast<std::size_t>(section)]) {
        if (book && book->mGroup == section && book->mGroupIndex == item) return book;
    }
    return nullptr;
}

// With sections of 5 and 3 books, section 1 and item 2 give 5 + 2 = 7. The item counts shown books
// but the earlier sections count hidden ones too, so selectBook takes the collection's index from
// the book id instead.
std::int64_t BookCollectionViewController::getBookIndex(int section, int item) const {
    std::int64_t index = 0;
    for (int s = 0; s < section && s < numberOfSections(); ++s) index += static_cast<std::int64_t>(books[s].size());
    return index + item;
}

bool BookCollectionViewController::listView() const { return rizezivor->useListView(); }

bool BookCollectionViewController::mirrored() const {
    auto collection = currentCollection();
    // True when exactly one of the two runs right to left: a right-to-left collection in a
    // left-to-right interface is mirrored, but not when both run the same way. The list is not
    // mirrored; it aligns its titles instead.
    return collection && !listView() && collection->isTextDirectionRTL() != rizezivor->rightToLeftInterface;
}

bool BookCollectionViewController::isCurrentInterfaceLanguageRTL() const {
    auto language = rizezivor->getConfig().getCurrentInterfaceLanguage();
    return language && language->getTextDirection().getText() == u"RTL";
}

BookCollectionViewCell BookCollectionViewController::cellForItem(const IndexPath& indexPath) const {
    BookCollectionViewCell cell;
    cell.section = indexPath.section;
    cell.book = indexPath.item;
    auto book = getBook(indexPath.section, indexPath.item);
    auto collection = currentCollection();
    // The cell keeps its position but an empty book id, which selectBook refuses.
    if (!book) return cell;
    cell.bookId = book->getBookId();
    cell.button->title = book->getButtonTitle();
    cell.button->accessibilityIdentifier = "book_" + cell.bookId.toUtf8();
    const bool list = listView();
    FontManager& fonts = rizezivor->getFontManager();
    const double size = fonts.getFontSizeForStyle(
        list ? rizezivor::StyleName::UI_BOOK_BUTTON_LIST : rizezivor::StyleName::UI_BOOK_BUTTON_GRID, 15, collection,
        nullptr, true);
    cell.button->backgroundColor = book->getBackgroundColor();
    cell.button->titleColor = book->getColor();
    if (list) {
        const bool rtl = collection && collection->isTextDirectionRTL();
        cell.contentAlignment = rtl ? BookCollectionViewCell::ContentAlignment::Right
                                    : BookCollectionViewCell::ContentAlignment::Left;
    } else {
        cell.width = getBookGridCellWidth();
    }
    // A font the system lacks gives no name: the button keeps the layout's font.
    const common::String fontName = fonts.getBookListFontName(collection, list);
    if (!fontName.isEmpty()) cell.font = platform::Font::make(fontName, size);
    cell.mirrored = mirrored();
    return cell;
}

BookSectionCollectionReusableView BookCollectionViewController::headingForSection(int section) const {
    BookSectionCollectionReusableView heading;
    if (section < 0 || section >= numberOfSections() || books[static_cast<std::size_t>(section)].empty()) return heading;
    // The section's first book, shown or not, names the group.
    heading.text = books[static_cast<std::size_t>(section)].front()->getGroupDisplayName();
    heading.textColor = rizezivor->getBookGroupTitleColor_bc(nullptr);
    heading.alignRight = isCurrentInterfaceLanguageRTL();
    auto collection = currentCollection();
    FontManager& fonts = rizezivor->getFontManager();
    const double size = fonts.getFontSizeForStyle(rizezivor::StyleName::UI_BOOK_GROUP_TITLE, 17, collection, nullptr, true);
    const common::String fontName = fonts.getBookSectionHeaderFontName(collection);
    // A font that cannot be made becomes the system font of the same size here, whereas a cell
    // then keeps no font at all.
    if (!fontName.isEmpty()) heading.font = platform::Font::make(fontName, size).value_or(platform::Font::systemFont(size));
    heading.mirrored = mirrored();
    return heading;
}

// ---- Layout ----

BookCollectionViewController::Size BookCollectionViewController::sizeForItem(const IndexPath&) const {
    // With the default layout a list row is 400 - 10 - 10 = 380 points wide and 50 high.
    if (listView()) {
        // A plain button's own height and 20 points more.
        constexpr double kButtonHeight = 30;
        return {collectionViewWidth - layout.sectionInsetLeft - layout.sectionInsetRight, kButtonHeight + 20};
    }
    return {getBookGridCellWidth(), layout.itemHeight};
}

BookCollectionViewController::Size BookCollectionViewController::referenceSizeForHeader(int) const {
    if (!rizezivor->hasFeatureSectionTitles()) return {0, 0};
    return {collectionViewWidth, layout.headerReferenceHeight};
}

// Both sizeForItem and cellForItem take the width from here, so layout and button agree. "120dp"
// gives 120, while "auto" and "1000" are logged and give 50. The value is read anew on each call,
// so the warning can repeat.
double BookCollectionViewController::getBookGridCellWidth() const {
    const common::String value = rizezivor->getConfig().getStylePropertyValue(rizezivor::StyleName::UI_BOOK_BUTTON_GRID, u"width");
    if (auto points = wholePoints(value)) return *points;
    KAV_LOG_WARNING("BookCollectionViewController: the grid width \"" + (value.isNull() ? std::string() : value.toUtf8()) +
                    "\" is no whole number of points; 50 is used");
    return DefaultGridCellWidth;
}

// ---- Choosing ----

bool BookCollectionViewController::selectBook(const BookCollectionViewCell& cell) {
    auto collection = currentCollection();
    if (!collection) return false;
    const int index = collection->getBookIndex_id(cell.bookId);
    const auto all = collection->getBooks();
    // A valid index alone is not enough: the book at that place must carry the cell's id. Until
    // this has passed, bookIndex is left as it was and no book is loaded.
    if (cell.bookId.isEmpty() || index < 0 || index >= static_cast<int>(all.size()) || !all[index] ||
        all[index]->getBookId() != cell.bookId) {
        // The collection changed under the open selector: the tapped book is not in it.
        KAV_LOG_WARNING("BookCollectionViewController: the book " + cell.bookId.toUtf8() +
                        " is not in the current collection; the tap is ignored");
        return false;
    }
    // Set before either way out below, since the receiver is handed this screen and can read the
    // choice from it.
    bookIndex = index;
    const std::shared_ptr<Book>& chosen = all[index];
    collection->loadBookIfNotAlready(chosen);
    if (rizezivor->configHasFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR_AFTER_BOOK) &&
        chosen->getLibBook() && chosen->bookHasChapters()) {
        showChapterSelector(bookIndex);
    } else {
        unwindBookAndDismiss();
    }
    return true;
}

void BookCollectionViewController::unwindBookAndDismiss() {
    // The receiver is sought and told before the dismissal, while the chain of presenting screens
    // is still in place. Without a receiver the selector just closes.
    if (auto receiver = unwindReceiver(*this)) receiver->selectBook(*this);
    dismiss(true);
}

void BookCollectionViewController::showChapterSelector(std::int64_t selectedBookIndex) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto grid = std::dynamic_pointer_cast<ChapterCollectionViewController>(
        Storyboard::instantiate(Constants::LecternStoryboard, ChapterCollectionViewController::sceneIdentifier));
    if (!grid) return;
    // All three are set before the push, so they are in place when the grid comes on screen.
    grid->bookIndex = selectedBookIndex;
    grid->fromBookSelector = true;
    grid->setIsPopover(isPopover());
    // The grid's back button shows no text.
    navigation->pushViewController(grid, true);
}

std::shared_ptr<BookSelectionUnwind> BookCollectionViewController::unwindReceiver(platform::Screen& from) {
    // The navigation controller is what was presented, so the walk starts there; a screen outside
    // one starts from itself, which requires that a shared pointer owns it.
    std::shared_ptr<platform::Screen> container = from.navigationController();
    if (!container) container = from.shared_from_this();
    // Goes outward, so the nearest receiver wins. At each step the presenter itself is tried
    // before the top of its navigation stack; screens lower in that stack are not tried.
    for (auto presenter = container->presentingScreen(); presenter; presenter = presenter->presentingScreen()) {
        if (auto receiver = std::dynamic_pointer_cast<BookSelectionUnwind>(presenter)) return receiver;
        if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(presenter)) {
            if (auto receiver = std::dynamic_pointer_cast<BookSelectionUnwind>(navigation->topViewController())) {
                return receiver;
            }
        }
    }
    return nullptr;
}

}  // namespace app
