#include "songbook/SongListViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "screenkit/FontManager.h"
#include "songbook/SongBookIndexDelegate.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/library/SongItem.h"

namespace app {

SongListViewController::SongListViewController() = default;

SongListViewController::~SongListViewController() { KAV_LOG_DEBUG("SongListViewController: **** DEINIT ****"); }

std::shared_ptr<Book> SongListViewController::currentBook() const {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    return collection ? collection->getCurrentBook() : nullptr;
}

void SongListViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    accessibilityIdentifier = "songListTable";
    auto book = currentBook();
    if (book) {
        mSongList = book->getSongItemsByNumber();
    } else {
        mSongList.reset();
    }
    mCurrentBookCollection = rizezivor->getBookManager().getCurrentBookCollection();
    mSongBook = mCurrentBookCollection ? mCurrentBookCollection->getCurrentBook() : nullptr;
    updateCellFont();
    updateUI();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mThemeObservation = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), ColorThemeChangedNotification, [weak](const platform::Notification&) {
            platform::runOnMainThread([weak] {
                if (auto list = std::dynamic_pointer_cast<SongListViewController>(weak.lock())) list->applyTheme();
            });
        });
}

void SongListViewController::songListValueChanged(int selectedSegment) {
    auto book = currentBook();
    if (selectedSegment == 0 || selectedSegment == 1) {
        mSelectedSegment = selectedSegment;
        if (!book) {
            mSongList.reset();
        } else {
            // The book model gives an empty list by title for a book that has none.
            mSongList = selectedSegment == 0 ? book->getSongItemsByNumber() : book->getSongItemsByTitle();
        }
    }
    reloadData();
}

int SongListViewController::numberOfRows() const { return mSongList ? static_cast<int>(mSongList->size()) : 0; }

common::String SongListViewController::getSongNumberText(const rizezivor::SongItem& item) const {
    if (item.hasPublishedCharacter()) return item.getPublishedCharacter();
    return mSongBook ? mSongBook->formatNumber(item.getNumber()) : common::String::number(item.getNumber());
}

SongListTableViewCell SongListViewController::cellForRow(int row) const {
    SongListTableViewCell cell;
    if (row < 0 || row >= numberOfRows() || !(*mSongList)[static_cast<std::size_t>(row)]) return cell;
    const rizezivor::SongItem& item = *(*mSongList)[static_cast<std::size_t>(row)];
    cell.numberFont = mCellNumberFont;
    cell.titleFont = mCellTitleFont;
    cell.numberSize = mCellNumberFontSize;
    cell.titleSize = mCellTitleFontSize;
    cell.title = item.getTitle().isNull() ? common::String(u"") : item.getTitle();
    cell.cellRTL = mCellRTL;
    cell.numberText = getSongNumberText(item);
    cell.setNumber(item.getNumber());
    cell.accessibilityIdentifier = "songListCell_" + std::to_string(row);
    return cell;
}

void SongListViewController::didSelectRow(int row) const {
    if (row < 0 || row >= numberOfRows() || !(*mSongList)[static_cast<std::size_t>(row)]) return;
    // The number comes from the list, not from a drawn row.
    if (auto receiver = sbDelegate.lock()) receiver->entrySelected((*mSongList)[static_cast<std::size_t>(row)]->getNumber());
}

void SongListViewController::backPressed() const {
    if (auto receiver = sbDelegate.lock()) receiver->songListBack();
}

void SongListViewController::updateCellFont() {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    auto book = collection ? collection->getCurrentBook() : nullptr;
    FontManager& fonts = rizezivor->getFontManager();
    mCellTitleFont = fonts.getSongTitleFontName(collection, book);
    mCellNumberFont = fonts.getSongNumberFontName(collection, book);
    mCellTitleFontSize = static_cast<int>(fonts.getFontSizeForStyle(rizezivor::StyleName::UI_SONG_TITLE, 20, collection, book, true));
    mCellNumberFontSize = static_cast<int>(fonts.getFontSizeForStyle(rizezivor::StyleName::UI_SONG_NUMBER, 22, collection, book, true));
    mCellRTL = collection && collection->isTextDirectionRTL();
}

void SongListViewController::updateUI() {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    auto book = collection ? collection->getCurrentBook() : nullptr;
    viewBackgroundColor = rizezivor->getViewerBackgroundColor();
    barBackgroundColor = rizezivor->getBarBackgroundColor();
    switchBackgroundColor = rizezivor->getBackgroundColorFromStyle(rizezivor::StyleName::UI_SELECTOR_TABS, collection);
    switchTintColor = rizezivor->getColorFromStyle(rizezivor::StyleName::UI_SELECTOR_TABS, collection);
    segmentCaptions[0] = rizezivor->getString(rizezivor::RizezivorStringId::SONG_LIST_BY_NUMBER);
    segmentCaptions[1] = rizezivor->getString(rizezivor::RizezivorStringId::SONG_LIST_BY_TITLE);
    const common::String tabFont = rizezivor->getFontManager().getSongTabFontName(collection, book);
    if (tabFont.isEmpty()) {
        segmentFont = platform::Font::systemFont(15);
    } else if (auto font = platform::Font::make(tabFont, 15)) {
        segmentFont = font;
    }
    scrollIndicatorsWhite = rizezivor->themeIsDark();
}

void SongListViewController::applyTheme() {
    updateUI();
    reloadData();
}

void SongListViewController::reloadData() { redraw(); }

}  // namespace app
