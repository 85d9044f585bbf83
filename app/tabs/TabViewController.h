#pragma once

#include "tabs/TabPageDelegate.h"
#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <memory>

namespace app {

class TabPageViewController;

/// The reading screen's tab container: holds the tab pager of the book shown (the main tab) and
/// answers what the reading screen, the managers, the pager and the chapter pages ask of it.
/// Holds the reading screen weakly. Main thread only.
class TabViewController : public platform::Screen, public TabPageDelegate {
public:
    TabViewController();

    void setRizezivorPageDelegate(const std::weak_ptr<RizezivorPageDelegate>& delegate) override;
    std::shared_ptr<RizezivorPageDelegate> getRizezivorPageDelegate() const override;
    void setHighlightVerse(bool highlight) override;
    void setSelectedTabNumber(int64_t tabNumber) override { mSelectedTabNumber = tabNumber; }
    int64_t selectedTabNumber() const { return mSelectedTabNumber; }
    int64_t getSelectedTabNumber() const override { return mSelectedTabNumber; }
    void pauseAudioAndMotion() override;
    std::shared_ptr<TabVCDelegate> getSelectedTab() const override;
    void setSwitchingToChapterNum(int64_t chapterNumber) override { mSwitchingToChapterNum = chapterNumber; }
    int64_t switchingToChapterNum() const override { return mSwitchingToChapterNum; }
    void bookChanged(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book) override;
    void setFontSizeChanged(bool changed) override { mFontSizeChanged = changed; }
    bool fontSizeChanged() const { return mFontSizeChanged; }
    common::String getSaveStorybookPage() const override { return mSaveStorybookPage; }
    void setSaveStorybookPage(const common::String& page) override { mSaveStorybookPage = page; }
    void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList) override;
    void disablePageScrolling(bool disable) override;

    /// The main tab's pager; none before a book has been laid out.
    const std::shared_ptr<TabPageViewController>& pager() const { return mPager; }
    /// The gestures reach the pager and its page first.
    std::shared_ptr<platform::Screen> shownChildScreen() const override;
    /// The pager's carousel, drawn by the window's renderer.
    void* nativeContentWidget() override;

private:
    void makePager();

    std::weak_ptr<RizezivorPageDelegate> mReader;
    std::shared_ptr<TabPageViewController> mPager;
    int64_t mSelectedTabNumber = 0;
    int64_t mSwitchingToChapterNum = -1;
    bool mFontSizeChanged = false;
    bool mHighlightVerse = false;
    common::String mSaveStorybookPage{u""};
};

}  // namespace app
