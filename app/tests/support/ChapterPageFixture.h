/*
 * Runs chapter pages without a real window, browser or user settings, by replacing what the
 * program shares with test objects for the length of a test suite. The suite's setup installs the
 * queue, defaults, assets folder, context and web view factory, and its teardown takes them out
 * again. Each test then gets a new recording reader and the single-pane layout, and builds its
 * pages with the make functions, which set a page's fields before loading its view. Pages report
 * to the reader, whose lists the tests compare, while their panes write to fake web views found
 * through views() or fakeOf().
 */
#pragma once
// One loaded sample publication per test program, chapter pages over fake web views, and a
// reading screen that records what pages and the pager ask of it.

#include "FakeRizezivorPageDelegate.h"
#include "TempDataHome.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "pages/BasePageViewController.h"
#include "pages/RizezivorPageViewController.h"
#include "webpanes/BasePaneViewController.h"
#include "webpanes/KenBurnsTransition.h"
#include "webpanes/SpareWebViews.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Pasteboard.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// An audio manager that records the requests pages pass on.
class RecordingAudio : public app::AudioManager {
public:
    void setAudioToVerse(const common::String& verse, const std::shared_ptr<app::Book>&) override {
        calls.push_back("setAudioToVerse " + verse.toUtf8());
    }
    void resetAudioIfNeeded() override { calls.push_back("resetAudioIfNeeded"); }
    void playAssetAudio(const common::String& name) override { calls.push_back("playAssetAudio " + name.toUtf8()); }
    // The book and the clip's details are left out of the record, so two different clips with the
    // same quiz flag give equal entries.
    void playAudioClip(const std::shared_ptr<app::Book>&, const app::AudioInfo&, bool quiz) override {
        calls.push_back(std::string("playAudioClip ") + (quiz ? "quiz" : "plain"));
    }
    std::vector<std::string> calls;
};

/// A reading screen that records what it is asked.
class RecordingReader : public FakeRizezivorPageDelegate {
public:
    // This answer and the next two come from public fields, so a test sets the state a page sees
    // before it acts.
    int64_t getBookNumber() const override { return bookNumber; }
    bool isDisplayingContents() const override { return displayingContents; }
    bool loading() const override { return isLoading; }
    void handleTap() override { calls.push_back("handleTap"); }
    void handleSingleTapImage() override { calls.push_back("handleSingleTapImage"); }
    // The bars have lists of their own (bottomBar, toolbar, actionBar), apart from calls. A test
    // can check the last state of one bar, but not its order against the other calls.
    void hideBottomNavigationBar(bool hide) override { bottomBar.push_back(hide); }
    void hideColorBar(bool hide) override { calls.push_back(std::string("hideColorBar ") + (hide ? "true" : "false")); }
    void setFullscreen(bool on) override { calls.push_back(std::string("setFullscreen ") + (on ? "true" : "false")); }
    void homeButtonPressed() override { calls.push_back("homeButtonPressed"); }
    void setOrientation(const common::String& lock, app::InterfaceOrientation orientation, unsigned mask,
                        bool rotate) override {
        // The orientation is written as its enum number. A lock "x" with orientation 1, mask 2 and
        // rotate true gives "setOrientation x 1 2 rotate", and without rotate the last word is
        // missing.
        calls.push_back("setOrientation " + lock.toUtf8() + " " + std::to_string(static_cast<int>(orientation)) + " " +
                        std::to_string(mask) + (rotate ? " rotate" : ""));
    }
    // Only the highlight flag is recorded, so a test cannot tell from this entry which reference
    // was asked for.
    void gotoReference(const rizezivor::Reference&, bool highlight) override {
        calls.push_back(std::string("gotoReference ") + (highlight ? "true" : "false"));
    }
    void onVerseLinkAnnotation(const common::String& label) override {
        calls.push_back("onVerseLinkAnnotation " + label.toUtf8());
    }
    // True tells the page that the chapter was loaded, though nothing is. The number goes to
    // chaptersLoaded and leaves no entry in calls.
    bool loadChapter(int chapter) override {
        chaptersLoaded.push_back(chapter);
        return true;
    }
    void setDisplayingContents(bool on) override {
        calls.push_back(std::string("setDisplayingContents ") + (on ? "true" : "false"));
    }
    void updateUI() override { calls.push_back("updateUI"); }
    app::AudioManager& getAudioManager() override { return audio; }
    void setToolbarHidden(bool hidden) override { toolbar.push_back(hidden); }
    void updateActionBar(const std::shared_ptr<app::BookCollection>&) override { calls.push_back("updateActionBar"); }
    void hideActionBar(bool hide) override { actionBar.push_back(hide); }
    bool audioIsOn() const override { return audioOn; }
    void createTextOnImage() override { calls.push_back("createTextOnImage"); }

    bool audioOn = false;
    std::vector<bool> toolbar;
    std::vector<bool> actionBar;
    int64_t bookNumber = 0;
    bool displayingContents = false;
    bool isLoading = false;
    std::vector<std::string> calls;
    std::vector<bool> bottomBar;
    std::vector<int64_t> chaptersLoaded;
    RecordingAudio audio;
};

/// A chapter page whose share sheet, pane-2 collection and selected collection tests decide.
class TestPage : public app::RizezivorPageViewController {
public:
    // A forced collection wins over the page's own choice; with none set, the real lookup runs.
    std::shared_ptr<app::BookCollection> pane2BookCollection() const override {
        return forcedPane2 ? forcedPane2 : RizezivorPageViewController::pane2BookCollection();
    }
    // With noCollection set, a test can see how a page behaves when nothing is selected, which a
    // loaded sample would not otherwise give.
    std::shared_ptr<app::BookCollection> selectedBookCollection() const override {
        return noCollection ? nullptr : RizezivorPageViewController::selectedBookCollection();
    }
    std::vector<app::ShareRequest> shared;
    std::shared_ptr<app::BookCollection> forcedPane2;
    bool noCollection = false;

protected:
    // The request is stored and the base is not called, so no sheet opens and the test can read
    // what would have been shared.
    void presentShareSheet(const app::ShareRequest& request) override { shared.push_back(request); }
};

/// The sample publication loaded once for the program; fake web views for every pane.
class ChapterPageFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sample() = rizezivor::publicationtest::sampleFolder();
        // Without the sample nothing is replaced and context() stays null, which SetUp takes as
        // the sign to skip each test. TearDownTestSuite returns on the same condition, so it never
        // undoes what was not done.
        if (sample().empty()) return;
        dataHome() = std::make_unique<TempDataHome>();
        // The queue and defaults must stand before the context is made and the library loaded
        // below, so that this work meets the test objects rather than the real ones.
        platform::setMainQueue(&queue());
        platform::setStandardUserDefaults(&defaults());
        app::LayoutSettings::resetSharedInstance();
        // The old folder is saved before it is overwritten, so that TearDownTestSuite can put it
        // back.
        savedAssets() = app::runtimeAssetsUrl();
        app::runtimeAssetsUrl() = sample();
        // Each suite starts in the layout a first run has, whatever the suite before left.
        defaults().remove(app::Constants::LastLayout);
        context() = app::Vedodurod::resetSharedInstance();
        context()->loadLibrary();
        installFakeViews();
    }
    /// Every pane made from now on gets a fake web view, listed in views().
    static void installFakeViews() {
        app::WebPaneViewController::setWebViewFactory([] {
            auto view = std::make_unique<platform::FakeWebView>();
            // The list holds plain pointers while the view itself passes to whoever asked the
            // factory for it. An entry may be used only as long as that owner lives, which is why
            // the list is emptied around each test.
            views().push_back(view.get());
            return view;
        });
    }
    static void TearDownTestSuite() {
        if (sample().empty()) return;
        app::WebPaneViewController::setWebViewFactory({});
        // Both holds on the context, the fixture's and the shared one, are dropped before the
        // assets folder, defaults, queue and data home it was working with go away.
        context().reset();
        app::Vedodurod::setSharedInstance(nullptr);
        app::runtimeAssetsUrl() = savedAssets();
        app::LayoutSettings::resetSharedInstance();
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
        dataHome().reset();
    }
    void SetUp() override {
        // A skip here leaves out the test body, but GoogleTest still calls TearDown, so TearDown
        // must not use the context, collection or reader.
        if (!context()) GTEST_SKIP() << "the sample publication is not in the source tree";
        views().clear();
        platform::setGeneralPasteboard(&pasteboard);
        // Layout and font size live in the context, which all tests of the suite share, so they
        // are set again here in case the test before changed them.
        setLayout(app::Constants::SINGLE_PANE);
        context()->getConfig().setFontSize(20);
        collection = context()->getBookManager().getCurrentBookCollection();
        ASSERT_TRUE(collection);
        bookIndex = firstBookWithChapters();
        // The search gives -1 when no book fits, and the test stops here rather than building
        // pages on that number.
        ASSERT_GE(bookIndex, 0);
        reader = std::make_shared<RecordingReader>();
        reader->bookNumber = bookIndex;
    }
    void TearDown() override {
        // Work left in the queue runs now, while this test's reader, collection and pasteboard
        // still exist. The queue outlives the test, so it would otherwise run in the middle of a
        // later one.
        queue().runPending();
        // A view let go in this test serves no pane of the next.
        app::SpareWebViews::shared().clear();
        // The pasteboard is a member of this fixture, so the shared pointer to it must be cleared
        // before the object is destroyed.
        platform::setGeneralPasteboard(nullptr);
        views().clear();
    }

    static void setLayout(const common::String& layout) {
        app::LayoutSettings::sharedInstance()->setCurrentLayout_layout_config(layout, context()->getConfig());
    }

    /// A chapter page of the sample book as the pager makes it, loaded and laid out once, 400
    /// by 800 points.
    template <typename Page = TestPage>
    std::shared_ptr<Page> makePage(int chapter, const common::String& verse = u"") {
        auto page = std::make_shared<Page>();
        page->rizezivorPageDelegate = reader;
        page->tabNumber = 0;
        page->bookNumber = bookIndex;
        page->chapterNumber = chapter;
        page->chapterNumber1 = chapter;
        page->verseRange1 = verse;
        // The frame, like the fields above, is set before the view loads, since loading and layout
        // work from them. Layout is called by hand because no window does it here.
        page->view->frame = {0, 0, 400, 800};
        page->loadViewIfNeeded();
        page->viewDidLayoutSubviews();
        return page;
    }

    /// A two-pane chapter page (the layout set to two panes), the sample book in both panes.
    template <typename Page = TestPage>
    std::shared_ptr<Page> makeTwoPanePage(int chapter) {
        // The two-pane layout stays set after this returns, so any page made later in the same
        // test gets it too, until SetUp goes back to one pane.
        setLayout(app::Constants::TWO_PANE);
        auto page = std::make_shared<Page>();
        // This field belongs to TestPage, so another type given for Page must derive from it or
        // offer the same field. makePage has no such need.
        page->forcedPane2 = collection;
        page->rizezivorPageDelegate = reader;
        page->tabNumber = 0;
        // One index serves both panes only because both show the same collection.
        page->bookNumber = page->bookNumber2 = bookIndex;
        page->chapterNumber = page->chapterNumber1 = page->chapterNumber2 = chapter;
        page->view->frame = {0, 0, 400, 800};
        page->loadViewIfNeeded();
        page->viewDidLayoutSubviews();
        return page;
    }

    /// The sample's second collection.
    static std::shared_ptr<app::BookCollection> secondCollection() {
        return context()->getBookManager().getBookCollectionById_id(u"C02");
    }
    /// The collection's book of that id, loaded.
    static std::shared_ptr<app::Book> bookOf(const std::shared_ptr<app::BookCollection>& bc, const char16_t* id) {
        // The book list is built before the search when the collection has none yet. An unknown id
        // gives null, and a book found is loaded once however often it is asked for.
        if (!bc->hasBookArray()) bc->getBookArray();
        auto book = bc->getBookById(id);
        if (book) bc->loadBookIfNotAlready(book);
        return book;
    }
    /// A page of the book's chapter, pane 1 from the sample's first collection and pane 2 from
    /// C02 (each with its own index of the book), in the two-pane layout or the single one; a
    /// neighbour of the page shown (the pager's) loads its panes a moment later.
    template <typename Page = TestPage>
    std::shared_ptr<Page> makeTwoCollectionPage(const char16_t* bookId, int chapter, bool twoPanes = true,
                                                bool neighbour = false) {
        setLayout(twoPanes ? app::Constants::TWO_PANE : app::Constants::SINGLE_PANE);
        auto page = std::make_shared<Page>();
        // This has to be set before loadViewIfNeeded, which is where the panes would otherwise
        // load at once.
        page->deferPaneLoads = neighbour;
        // The second collection is forced even in the single-pane layout, so a test can check that
        // the page goes by the layout and not by the collection being there.
        page->forcedPane2 = secondCollection();
        page->rizezivorPageDelegate = reader;
        page->tabNumber = 0;
        // The id must exist in both collections, because each result is used at once. Each index
        // is asked of its own collection, as the same book may stand at different places in the
        // two.
        page->bookNumber = bookOf(collection, bookId)->getIndex();
        page->bookNumber2 = bookOf(secondCollection(), bookId)->getIndex();
        page->chapterNumber = page->chapterNumber1 = page->chapterNumber2 = chapter;
        page->view->frame = {0, 0, 400, 800};
        page->loadViewIfNeeded();
        page->viewDidLayoutSubviews();
        return page;
    }

    /// Makes the chapter the one the reading screen shows (the selection's chapter).
    void showChapter(int chapter) {
        auto book = collection->getBook_tab(static_cast<int>(bookIndex), 0);
        // A failure here ends only this helper and not the test that called it, so the test goes
        // on with the chapter selected before.
        ASSERT_TRUE(book);
        book->setCurrentChapterNumber(chapter);
    }

    /// The fake web view of a pane.
    static platform::FakeWebView* fakeOf(const std::shared_ptr<app::BasePaneViewController>& pane) {
        // Null comes back for a null pane, a pane that is not a web pane, and a web view that is
        // not a fake. A test should assert the result before using it.
        auto web = std::dynamic_pointer_cast<app::WebPaneViewController>(pane);
        return web ? dynamic_cast<platform::FakeWebView*>(web->webView()) : nullptr;
    }

    int64_t firstBookWithChapters() {
        for (const auto& book : collection->getBooks()) {
            // This asks whether the book has an index at all, not whether it is zero, so the book
            // at index 0 counts.
            if (!book || !book->getIndex()) continue;
            // A book is loaded before it is asked for a chapter, and those passed over stay loaded
            // in the shared context. Asking for chapter 3 keeps out books too short for tests that
            // turn between chapters.
            collection->loadBookIfNotAlready(book);
            if (book->canGetChapter(3)) return *book->getIndex();
        }
        return -1;
    }

    // This and the accessors below hold their values in function statics, made on first use and
    // shared by every suite in the program. The static suite functions can reach them, which they
    // could not do with members.
    static std::filesystem::path& sample() {
        static std::filesystem::path path;
        return path;
    }
    static std::unique_ptr<TempDataHome>& dataHome() {
        static std::unique_ptr<TempDataHome> home;
        return home;
    }
    static platform::ManualMainQueue& queue() {
        static platform::ManualMainQueue instance;
        return instance;
    }
    // Values written here last until the program ends, so a suite that needs a clean setting must
    // remove it, as SetUpTestSuite does with the last layout.
    static platform::MemoryUserDefaults& defaults() {
        static platform::MemoryUserDefaults instance;
        return instance;
    }
    static std::optional<std::filesystem::path>& savedAssets() {
        static std::optional<std::filesystem::path> saved;
        return saved;
    }
    static std::shared_ptr<app::Vedodurod>& context() {
        static std::shared_ptr<app::Vedodurod> instance;
        return instance;
    }
    static std::vector<platform::FakeWebView*>& views() {
        static std::vector<platform::FakeWebView*> list;
        return list;
    }

    // GoogleTest makes a new fixture object for each test, so these members start afresh, unlike
    // the statics above.
    platform::MemoryPasteboard pasteboard;
    std::shared_ptr<app::BookCollection> collection;
    int64_t bookIndex = -1;
    std::shared_ptr<RecordingReader> reader;
};

}  // namespace testsupport
