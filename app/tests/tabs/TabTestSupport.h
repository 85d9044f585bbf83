#pragma once
// The tab container over the sample publication, its view loaded and the sample's first book
// with chapters (GEN) loaded as the reading screen loads a book; a reading screen that also
// records the book changes the pager asks for; a feature switched for one scope.

#include "../support/ChapterPageFixture.h"

#include "books/BookManager.h"
#include "tabs/TabPageViewController.h"
#include "tabs/TabViewController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"

#include <functional>
#include <memory>
#include <vector>

namespace tabtest {

using common::String;

/// A reading screen that records book numbers, initial-chapter flags and chapters asked for.
class PagerReader : public testsupport::RecordingReader {
public:
    int getChapterNumber() const override { return chapter; }
    void setBookNumber(int64_t number) override {
        bookNumbers.push_back(number);
        bookNumber = number;
    }
    void setSetInitialChapter(bool value) override { initialChapterFlags.push_back(value); }
    bool loadChapter(int number) override {
        chapter = number;
        RecordingReader::loadChapter(number);
        if (onLoadChapter) onLoadChapter(number);
        return true;
    }
    void hideActionBar(bool hide) override { actionBarHidden.push_back(hide); }
    void setAudioForChapter(const std::shared_ptr<app::Book>& book) override { audioBooks.push_back(book); }

    int chapter = 1;
    std::vector<int64_t> bookNumbers;
    std::vector<bool> initialChapterFlags;
    std::vector<bool> actionBarHidden;
    std::vector<std::shared_ptr<app::Book>> audioBooks;
    std::function<void(int64_t)> onLoadChapter;
};

/// A feature of the publication's configuration on or off while it lives, as it was after.
class ScopedFeature {
public:
    ScopedFeature(const String& name, bool on) : mName(name), mFeatures(features()) {
        mHad = mFeatures.hasFeature(name);
        mFeatures.setBooleanValue(name, on);
    }
    ~ScopedFeature() { mFeatures.setBooleanValue(mName, mHad); }
    ScopedFeature(const ScopedFeature&) = delete;
    ScopedFeature& operator=(const ScopedFeature&) = delete;

private:
    static common::Features& features() { return app::Vedodurod::sharedInstance()->getConfig().getFeatures(); }
    String mName;
    common::Features& mFeatures;
    bool mHad = false;
};

/// Book tabs of Genesis while it lives: tab types "text" (Genesis's own), "notes", "pics" (a
/// picture tab whose picture would lie outside the assets) and "chat", all but "pics" named by
/// text; the tabs "notes" (holding Matthew's 28 chapters), "missing" (a type the publication
/// lacks) and "pics". Everything is taken away again at its end.
class GenesisTabs {
public:
    explicit GenesisTabs(const std::shared_ptr<app::BookCollection>& collection) : mCollection(collection) {
        auto& types = app::Vedodurod::sharedInstance()->getConfig().getTabTypes();
        types.clear();
        auto textType = [&types](const char16_t* id, const char16_t* name) {
            auto type = types.add(id);
            type->setStyle(rizezivor::TabStyle::TEXT);
            type->getName().add(u"default", name);
        };
        textType(u"text", u"Text");
        textType(u"notes", u"Notes");
        auto pictures = types.add(u"pics");
        pictures->setStyle(rizezivor::TabStyle::IMAGE);
        pictures->getImages().add()->setFilename(u"../outside.png");
        textType(u"chat", u"Chat");
        genesis = collection->getBookById(u"GEN");
        genesis->getLibBook()->setTabTypeId(u"text");
        auto& tabLists = collection->getLibBookCollection()->getBookTabsForCollection();
        tabLists.clear();
        for (const char16_t* type : {u"notes", u"missing", u"pics"}) tabLists.addBookTab(type, u"GEN");
        tabLists.getBookTabs(u"GEN")->get(0)->setFilename(collection->getBookById(u"MAT")->getLibBook()->getFilename());
    }
    ~GenesisTabs() {
        mCollection->getLibBookCollection()->getBookTabsForCollection().clear();
        app::Vedodurod::sharedInstance()->getConfig().getTabTypes().clear();
        genesis->getLibBook()->setTabTypeId(u"");
    }
    GenesisTabs(const GenesisTabs&) = delete;
    GenesisTabs& operator=(const GenesisTabs&) = delete;

    std::shared_ptr<app::Book> genesis;

private:
    std::shared_ptr<app::BookCollection> mCollection;
};

class TabFixture : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        pagesBefore = app::BasePageViewController::liveCount();
        panesBefore = app::BasePaneViewController::liveCount();
        reader = std::make_shared<PagerReader>();
        reader->bookNumber = bookIndex;
        auto& books = context()->getBookManager();
        books.loadBook_bookCollection_bookNumber_setAll_reload(nullptr, static_cast<int>(bookIndex), true, false);
        tabs = std::make_shared<app::TabViewController>();
        tabs->setRizezivorPageDelegate(reader);
        tabs->loadViewIfNeeded();
    }
    void TearDown() override {
        tabs.reset();
        if (context()) context()->getBookManager().clearTabBooks();
        ChapterPageFixture::TearDown();
    }
    PagerReader& pagerReader() const { return static_cast<PagerReader&>(*reader); }

    std::shared_ptr<app::TabViewController> tabs;
    int pagesBefore = 0;
    int panesBefore = 0;
};

}  // namespace tabtest
