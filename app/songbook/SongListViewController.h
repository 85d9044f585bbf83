#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "songbook/SongListTableViewCell.h"
#include "platform/core/NotificationObservation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rizezivor {
class SongItem;
}

namespace app {

class Book;
class BookCollection;
class SongBookIndexDelegate;

/// The song selector of a song book: the current book's songs in one column, each row its
/// number and its title, under a two-segment switch that orders them by number (segment 0, the
/// order it opens in) or by title. It neither sorts nor filters: it shows the book model's two
/// lists as they come; a book without a list by title shows an empty list in that order.
/// Choosing a row hands the song's number, as the list holds it, to the delegate.
///
/// Fonts, sizes and direction are read when the view loads; colours and captions then and on
/// every "RizezivorColorThemeChanged". Decisions here, drawing in SongListViewControllerGtk.cpp.
/// Main thread only.
class SongListViewController : public CommonViewController {
public:
    inline static const common::String ColorThemeChangedNotification{u"RizezivorColorThemeChanged"};
    inline static const common::String StoryboardName{u"SongbookList"};

    SongListViewController();
    ~SongListViewController() override;

    /// Held weakly: the reading screen owns the selector it hosts.
    std::weak_ptr<SongBookIndexDelegate> sbDelegate;

    void viewDidLoad() override;
    /// The switch chose a segment: 0 by number, 1 by title; any other index keeps the list.
    void songListValueChanged(int selectedSegment);
    int selectedSegment() const { return mSelectedSegment; }

    int numberOfRows() const;
    SongListTableViewCell cellForRow(int row) const;
    /// Tells the delegate the number of the row's song; nothing for a row outside the list.
    void didSelectRow(int row) const;
    /// The back button on the list's bar: the delegate goes back from the list.
    void backPressed() const;
    /// The back button's tooltip.
    inline static const common::String BackTip{u"Back (Escape or Alt+Left)"};
    /// The song's published character when it has one, else its number in the book's numerals.
    common::String getSongNumberText(const rizezivor::SongItem& item) const;

    void updateCellFont();
    void updateUI();
    void applyTheme();

    const std::optional<std::vector<std::shared_ptr<rizezivor::SongItem>>>& songList() const { return mSongList; }
    const std::shared_ptr<Book>& songBook() const { return mSongBook; }
    // What the screen shows around the rows.
    common::String segmentCaptions[2] = {u"", u""};
    std::optional<platform::Font> segmentFont;
    std::optional<platform::Color> viewBackgroundColor;
    std::optional<platform::Color> barBackgroundColor;
    std::optional<platform::Color> switchBackgroundColor;
    std::optional<platform::Color> switchTintColor;
    bool scrollIndicatorsWhite = false;

    void* nativeContentWidget() override;

private:
    std::shared_ptr<Book> currentBook() const;
    void reloadData();

    common::String mCellTitleFont{u""};
    common::String mCellNumberFont{u""};
    int mCellTitleFontSize = 0;
    int mCellNumberFontSize = 0;
    bool mCellRTL = false;
    std::optional<std::vector<std::shared_ptr<rizezivor::SongItem>>> mSongList;
    std::shared_ptr<Book> mSongBook;
    std::shared_ptr<BookCollection> mCurrentBookCollection;
    int mSelectedSegment = 0;
    platform::NotificationObservation mThemeObservation;
    struct Native;
    std::shared_ptr<Native> mNative;
    void redraw();
};

}  // namespace app
