#pragma once

// A reading screen over the sample publication with a fake tab container that records what the
// screen asks of it.

#include "../support/LoadingFixture.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "reading/RizezivorViewController.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace readingtest {

/// A tab page that counts what the screen asks of it.
class FakeTab : public app::TabVCDelegate {
public:
    int layoutPresses = 0;
    void layoutButtonPressed() override { ++layoutPresses; }
    int selectionResets = 0;
    void resetSelectedText() override { ++selectionResets; }
    std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& newTiming,
                                                        const std::shared_ptr<rizezivor::Timing>&,
                                                        app::AudioManager&) override {
        return newTiming;
    }
    void moveToAndHighlightPetal(const common::String&, const common::String&) override {}
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const override { return selected; }
    std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const override { return nullptr; }
    std::optional<rizezivor::Reference> getSelectedReference() const override { return selectedReference; }
    /// The page's selection and its reference, as the test sets them.
    std::shared_ptr<rizezivor::SelectedTextItems> selected;
    std::optional<rizezivor::Reference> selectedReference;
};

/// A tab container that keeps what it is told.
class FakeTabContainer : public app::TabPageDelegate {
public:
    struct Move {
        int64_t page;
        common::String verse;
        bool songList;
    };
    std::weak_ptr<app::RizezivorPageDelegate> screen;
    std::shared_ptr<FakeTab> tab = std::make_shared<FakeTab>();
    std::vector<Move> moves;
    int bookChanges = 0;
    std::shared_ptr<app::Book> changedTo;
    bool highlight = false;
    int64_t selectedTabNumber = -1;
    int switching = -1;

    void setRizezivorPageDelegate(const std::weak_ptr<app::RizezivorPageDelegate>& delegate) override {
        screen = delegate;
    }
    std::shared_ptr<app::RizezivorPageDelegate> getRizezivorPageDelegate() const override { return screen.lock(); }
    void setHighlightVerse(bool value) override { highlight = value; }
    void setSelectedTabNumber(int64_t number) override { selectedTabNumber = number; }
    std::shared_ptr<app::TabVCDelegate> getSelectedTab() const override { return tab; }
    void setSwitchingToChapterNum(int chapter) override { switching = chapter; }
    int switchingToChapterNum() const override { return switching; }
    void bookChanged(const std::shared_ptr<app::BookCollection>&, const std::shared_ptr<app::Book>& book) override {
        ++bookChanges;
        changedTo = book;
    }
    void setFontSizeChanged(bool) override {}
    common::String getSaveStorybookPage() const override { return u""; }
    void setSaveStorybookPage(const common::String&) override {}
    void gotoViewAtReference(int64_t page, const common::String& verse, bool songList) override {
        moves.push_back({page, verse, songList});
    }
    void disablePageScrolling(bool) override {}
};

/// The sample publication loaded as the start-up screen loads it, an in-memory defaults store
/// that outlives the screens of one test (a restart keeps it), and the fake tab container.
class ReadingFixture : public testsupport::LoadingFixture {
protected:
    ReadingFixture() : testsupport::LoadingFixture(/*withDefaults=*/true) {}

    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        app::DeepLinkingSupport::sharedInstance().reset();
        app::RizezivorViewController::setTabContainerFactory([this] {
            tabs = std::make_shared<FakeTabContainer>();
            return app::RizezivorViewController::TabContainer{tabs, nullptr};
        });
    }
    void TearDown() override {
        if (screen) screen->teardown();
        screen.reset();
        app::RizezivorViewController::setTabContainerFactory({});
        app::DeepLinkingSupport::sharedInstance().reset();
        testsupport::LoadingFixture::TearDown();
    }

    /// A context over the sample publication, loaded; false when the sample is missing.
    bool loadSample() {
        const auto sample = rizezivor::publicationtest::sampleFolder();
        if (sample.empty()) return false;
        context = contextOver(sample);
        context->loadLibrary();
        return true;
    }
    /// A new reading screen whose view has loaded (its start-up has run).
    std::shared_ptr<app::RizezivorViewController> openScreen() {
        if (screen) screen->teardown();
        screen = std::make_shared<app::RizezivorViewController>();
        screen->loadViewIfNeeded();
        return screen;
    }
    app::BookCollection& collection() { return *context->getBookManager().getCurrentBookCollection(); }
    int indexOf(const char16_t* bookId) { return collection().getBookIndex_id(bookId); }
    common::String currentBookId() {
        auto book = screen->book();
        return book ? book->getBookId() : common::String(u"");
    }

    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<app::RizezivorViewController> screen;
    std::shared_ptr<FakeTabContainer> tabs;
};

}  // namespace readingtest
