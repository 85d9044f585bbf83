// The layout chooser's pages on the sample publication (C01, C02, C03) with fake web views:
// the collection list, the rule that keeps two panes apart, the single- and two-pane pages'
// link codes, the removal of a collection added from the catalogue, and the chooser's tabs and
// confirmation.
#include "../support/ReaderPagesFixture.h"

#include "books/BookManager.h"
#include "ios/AppLibraryIOS.h"
#include "layouts/LayoutDelegate.h"
#include "layouts/LayoutSelectorViewController.h"
#include "books/LayoutSettings.h"
#include "layouts/SinglePaneViewController.h"
#include "layouts/TwoPaneViewController.h"
#include "settings/PageLayoutViewController.h"
#include "YouVersion/YouVersionManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookCollection.h"

namespace {

using common::String;
using platform::NavigationDecision;
using platform::NavigationType;
using rizezivor::LayoutMode;
using namespace std::chrono_literals;

/// Counts "layoutValueChanged" while it lives.
class ValueChanges {
public:
    // The callback captures this object, so the destructor has to remove the observer. `count` is
    // declared before the token and is therefore set to 0 before a notification can reach it.
    ValueChanges()
        : mToken(platform::NotificationCenter::defaultCenter().addObserver(
              u"layoutValueChanged", [this](const platform::Notification&) { ++count; })) {}
    ~ValueChanges() { platform::NotificationCenter::defaultCenter().removeObserver(mToken); }
    int count = 0;

private:
    platform::NotificationCenter::Token mToken;
};

/// The chooser's side of the single-pane page.
class RecordingLayoutDelegate : public app::LayoutDelegate {
public:
    // Calls are kept in order with their arguments, so a test can check the sequence as well as
    // the calls themselves.
    void showMoreInfo_link(std::int32_t link) override { calls.push_back("showMoreInfo " + std::to_string(link)); }
    void refreshContent() override { calls.push_back("refreshContent"); }
    void disableBackButton() override { calls.push_back("disableBackButton"); }
    std::vector<std::string> calls;
};

/// A reading screen that records where the chooser sends it.
class MovedReader : public readerpages::ReferenceReader {
public:
    void setBookNumber(int64_t number) override { moves.push_back("book " + std::to_string(number)); }
    void setChapterNumber(int number) override { moves.push_back("chapter " + std::to_string(number)); }
    // A fixed chapter, which the confirmation test expects to be handed back as "chapter 3".
    int getChapterNumber() const override { return 3; }
    std::vector<std::string> moves;
};

/// A catalogue client that answers a removal with the app collection, removing nothing; installed
/// while it lives.
class ScriptedRemoval : public app::YouVersionManager {
public:
    ScriptedRemoval() { setShared(this); }
    ~ScriptedRemoval() override { setShared(nullptr); }
    std::shared_ptr<app::BookCollection> removeUserAddedYouVersionBookCollection(
        const rizezivor::BookCollection& collection) override {
        asked.push_back(collection.getId());
        // A returned collection means that the removal succeeded and null that it was refused. The
        // collection stays in the shared sample either way, so later tests still find it.
        return removes ? app::Vedodurod::sharedInstance()->getBookManager().getBookCollectionById_id(collection.getId())
                       : nullptr;
    }
    std::vector<String> asked;
    bool removes = true;
};

// These tests change state that outlives them: features and catalogue ids of the sample's
// collections, the current collections, the layout settings and the stored pane ids. The helpers
// note what they change as they change it, and TearDown puts it back, so a test that alters
// anything else shared must restore it as well.
class LayoutPagesTest : public readerpages::ReaderPagesFixture {
protected:
    void TearDown() override {
        for (const char16_t* key : {u"splitID1", u"splitID2"}) defaults().remove(key);
        for (auto& [collection, feature] : mChangedFeatures) collection->getFeatures().removeFeature(feature);
        for (auto& [collection, id] : mCatalogueIds) collection->setYouVersionBibleId(id);
        auto& books = context()->getBookManager();
        // The current collections are set again only if a test left others behind, as confirming
        // two panes does when it makes them C01 and C03.
        if (books.getCurrentBookCollectionIds() != std::vector<String>{u"C01"}) books.setCurrentBookCollection_bcId(u"C01");
        auto settings = app::LayoutSettings::sharedInstance();
        settings->lastTwoPane1 = settings->lastTwoPane2 = u"";
        // Confirming two panes also rewrites the panes of the shared layout configuration, so C01
        // and C02 are written back for the next test.
        settings->saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(LayoutMode::TWO_PANE, u"C01", u"C02");
        // The base fixture goes last because the steps above still call defaults() and context().
        ReaderPagesFixture::TearDown();
    }

    static std::shared_ptr<rizezivor::BookCollection> libraryCollection(const char16_t* id) {
        return context()->getLibrary()->getBookCollectionFromId(id);
    }
    /// Turns a feature of a sample collection off for this test.
    void withoutFeature(const char16_t* id, const String& feature) {
        auto collection = libraryCollection(id);
        // The collection object belongs to the shared library, so the change is visible to the
        // code under test at once and lasts until TearDown removes the entry.
        collection->getFeatures().setBooleanValue(feature, false);
        mChangedFeatures.emplace_back(collection, feature);
    }
    /// Makes a sample collection one the reader added from the catalogue, for this test.
    void asCatalogueCollection(const char16_t* id) {
        auto collection = libraryCollection(id);
        // The old id has to be read before the next statement overwrites it.
        mCatalogueIds.emplace_back(collection, collection->getYouVersionBibleId());
        collection->setYouVersionBibleId(111);
    }
    template <typename Page>
    std::shared_ptr<Page> makePage() {
        auto page = std::make_shared<Page>();
        // The two-pane page presents its list on this parent and not on itself, which is why
        // openList() looks at `chooser`. It is set before the view loads, so the page has it from
        // the start.
        page->parentVC = chooser;
        page->loadViewIfNeeded();
        return page;
    }
    // The newest web view is the one wanted. Opening a list adds another, so a test that goes on
    // using the page's view must keep the pointer from before.
    platform::FakeWebView* lastView() { return screenViews().empty() ? nullptr : screenViews().back(); }
    // Link codes reach a page as addresses inside the sample's folder, with a code such as "I-2"
    // as the last part.
    String codeAddress(const char16_t* code) const { return platform::Url::fromFilePath(sample().string() + "/") + code; }
    // Gives null both when nothing is presented and when the presented screen is of another type.
    std::shared_ptr<app::LayoutSelectorViewController> openList() const {
        return std::dynamic_pointer_cast<app::LayoutSelectorViewController>(chooser->presentedScreen());
    }

    std::shared_ptr<platform::Screen> chooser = std::make_shared<platform::Screen>();

private:
    std::vector<std::pair<std::shared_ptr<rizezivor::BookCollection>, String>> mChangedFeatures;
    std::vector<std::pair<std::shared_ptr<rizezivor::BookCollection>, std::int32_t>> mCatalogueIds;
};

TEST_F(LayoutPagesTest, TheListReturnsTheTappedEntryAndIgnoresEverythingElse) {
    auto page = makePage<app::TwoPaneViewController>();
    page->presentBCListView_row_bcID_layoutMode(1, u"C02", LayoutMode::TWO_PANE);
    auto list = openList();
    ASSERT_TRUE(list);
    platform::FakeWebView* view = lastView();
    ASSERT_EQ(view->loads().size(), 1u);
    const auto& load = view->loads().front();
    // Entries are numbered from 0 in list order, so C02, the second collection, has the id bc1.
    EXPECT_TRUE(load.content.contains(u"layout-item-selected\" id=\"bc1\"")) << "the pane's collection is marked";
    // The page's first load has to be let through or it would stay empty. The other navigations
    // tried below are cancelled, whether or not they lead to a choice.
    EXPECT_EQ(view->navigate(scripted(load.location)), NavigationDecision::Allow) << "its own load";
    ASSERT_TRUE(list->layoutBookCollections);
    ASSERT_EQ(list->layoutBookCollections->size(), 4u) << "the sample's four collections";

    ValueChanges changes;
    struct Case {
        platform::NavigationRequest request;
        const char* why;
    };
    // With four entries the valid numbers are 0 to 3, so I-4 is the first one past the end. In
    // "I--1" the part after the prefix is "-1", which must not be taken as an index.
    const Case ignored[] = {
        {scripted(codeAddress(u"I-x")), "no number"},
        {scripted(codeAddress(u"I-4")), "past the list"},
        {scripted(codeAddress(u"I--1")), "a sign"},
        {tap(codeAddress(u"I-1")), "a tapped link is no choice"},
        {scripted(u"https://example.org/"), "another page"},
    };
    for (const Case& c : ignored) {
        EXPECT_EQ(view->navigate(c.request), NavigationDecision::Cancel) << c.why;
        EXPECT_EQ(changes.count, 0) << c.why;
        // The selection is still empty although the list was opened with C02: that id only decides
        // which entry is marked and is not written to the page.
        EXPECT_EQ(page->selections[1], u"") << c.why;
    }
    // I-2 picks the third entry. The navigation itself is cancelled even though the choice counts,
    // because the address is a message and not a page to show.
    EXPECT_EQ(view->navigate(scripted(codeAddress(u"I-2"))), NavigationDecision::Cancel);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(page->selections[1], (*list->layoutBookCollections)[2]->getId());
    EXPECT_TRUE(chooser->presentedScreen()) << "the list stays a moment";
    // Closing is deferred on the main queue, so the list goes away only once the queue is
    // advanced.
    queue().advance(100ms);
    EXPECT_FALSE(chooser->presentedScreen());
    // A choice changes just the page's selection; the pane ids are stored later, when the chooser
    // is confirmed.
    EXPECT_FALSE(defaults().get(u"splitID2")) << "the list stores nothing";
}

TEST_F(LayoutPagesTest, TheThirdPanesListStartsWithTheBlankChoice) {
    auto page = makePage<app::TwoPaneViewController>();
    auto list = std::make_shared<app::LayoutSelectorViewController>();
    // Index 2 is the third pane, the one that can stay empty in the verse-by-verse layout.
    list->index = 2;
    list->layoutMode = LayoutMode::VERSE_BY_VERSE;
    list->selectedBookCollectionId = u"gone";
    // The list hands its choice back to this parent, so the page can be checked without opening
    // the list from it.
    list->parentVC = page;
    EXPECT_TRUE(list->isIncludeBlankItem());
    list->loadViewIfNeeded();
    ASSERT_TRUE(list->layoutBookCollections);
    // The blank choice is a null entry at the front, so code that walks this list must check for
    // null, and the real collections start at number 1.
    EXPECT_EQ(list->layoutBookCollections->front(), nullptr);
    const String& html = lastView()->loads().front().content;
    EXPECT_TRUE(html.contains(u"layout-item-selected\" id=\"bc0\"")) << "an unknown id shows as the blank choice";
    // The first and the last match are at the same place, so exactly one entry is marked.
    EXPECT_EQ(html.indexOf(u"layout-item-selected\" id="), html.lastIndexOf(u"layout-item-selected\" id="));
    list->index = 0;  // a row the page has, to see what comes back
    lastView()->navigate(scripted(codeAddress(u"I-0")));
    // The blank choice comes back as "-", which is different from the empty text of a pane with no
    // selection yet.
    EXPECT_EQ(page->selections[0], u"-");
}

// Choosing for one pane what the other shows moves the other to a collection that its own list
// offers: never to one the layout does not offer it.
TEST_F(LayoutPagesTest, TwoPanesNeverShowTheSameCollectionNorOneTheirLayoutDoesNotOffer) {
    // C01 is withdrawn from the second pane's list only; the first pane may still show it, and the
    // last case below relies on that.
    withoutFeature(u"C01", rizezivor::RizezivorFeatureName::BC_LAYOUT_SELECTOR_TWO_PANE_2);
    auto page = makePage<app::TwoPaneViewController>();
    EXPECT_EQ(page->getBookCollectionId_entry(0), u"C01") << "nothing saved: the first collection";
    EXPECT_EQ(page->getBookCollectionId_entry(1), u"C02") << "and the second";
    struct Case {
        int row;
        const char16_t* chosen;
        const char16_t* pane1;
        const char16_t* pane2;
    };
    // The cases share one page and run in order, each starting where the last one ended: C01/C02
    // becomes C03/C02, then C02/C03, then C01/C02. Reordering them changes the expected ids.
    const Case cases[] = {
        {0, u"C03", u"C03", u"C02"},  // the other pane shows another collection: untouched
        {0, u"C02", u"C02", u"C03"},  // pane 2 moves, but not to C01, which it is not offered
        {1, u"C02", u"C01", u"C02"},  // pane 1 shows C02 too: it moves to the first it is offered
    };
    for (const Case& c : cases) {
        page->setEntry_entryNumber_bcId(c.row, c.chosen);
        EXPECT_EQ(page->getBookCollectionId_entry(0), String(c.pane1)) << String(c.chosen).toUtf8();
        EXPECT_EQ(page->getBookCollectionId_entry(1), String(c.pane2)) << String(c.chosen).toUtf8();
    }
    page->setEntry_entryNumber_bcId(5, u"C03");
    EXPECT_EQ(page->selections.size(), 2u) << "a row the page does not have is ignored";

    auto single = makePage<app::SinglePaneViewController>();
    single->setEntry_entryNumber_bcId(0, u"C02");
    // With a single pane there is no other one to move, so the chosen id is simply stored.
    EXPECT_EQ(single->selections, (std::vector<String>{u"C02"}));
}

TEST_F(LayoutPagesTest, TheTwoPanePageShowsTheSavedIdsAndOpensTheListForATappedPane) {
    auto settings = app::LayoutSettings::sharedInstance();
    // The lower-case id still finds C03, so saved ids are matched without regard to case and then
    // shown in the collection's spelling.
    settings->lastTwoPane1 = u"c03";
    settings->lastTwoPane2 = u"removed";
    auto page = makePage<app::TwoPaneViewController>();
    EXPECT_EQ(page->getBookCollectionId_entry(0), u"C03") << "the collection's own spelling";
    EXPECT_EQ(page->getBookCollectionId_entry(1), u"removed") << "an id of no collection is kept";
    EXPECT_TRUE(lastView()->loads().front().content.contains(u"-------")) << "and shown as the placeholder";
    platform::FakeWebView* view = lastView();
    EXPECT_EQ(view->navigate(tap(codeAddress(u"I-1"))), NavigationDecision::Cancel);
    // The page has rows 0 and 1, so a 2 is out of range and opens nothing.
    EXPECT_EQ(view->navigate(scripted(codeAddress(u"I-2"))), NavigationDecision::Cancel);
    EXPECT_FALSE(openList());
    EXPECT_EQ(view->navigate(scripted(codeAddress(u"I-1"))), NavigationDecision::Cancel);
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->index, 1);
    // The list gets the pane's id even though no collection has it, rather than a replacement.
    EXPECT_EQ(list->selectedBookCollectionId, u"removed");
    EXPECT_EQ(list->layoutMode, LayoutMode::TWO_PANE);
    list->setReturn_bcID(u"C01");
    EXPECT_EQ(page->selections[1], u"C01");
    // A choice returned by the list makes the two-pane page load its content a second time. The
    // single-pane page behaves differently: its script has already marked the block, so it is not
    // reloaded.
    EXPECT_EQ(view->loads().size(), 2u) << "the page is drawn again";
    page->tabSelected();
    EXPECT_EQ(settings->currentDisplayed, u"two");
}

TEST_F(LayoutPagesTest, TheSinglePanesCodesActOnlyInTheirOwnWayOfArriving) {
    auto delegate = std::make_shared<RecordingLayoutDelegate>();
    auto page = makePage<app::SinglePaneViewController>();
    page->layoutDelegate = delegate;
    EXPECT_EQ(page->selections, (std::vector<String>{u"C01"})) << "the collection the reading screen shows";
    platform::FakeWebView* view = lastView();
    ValueChanges changes;
    struct Case {
        platform::NavigationRequest request;
        const char* why;
    };
    const Case nothing[] = {
        {tap(codeAddress(u"I-1")), "a choice comes from the page's script"},
        {scripted(codeAddress(u"M-1")), "information comes from a tapped link"},
        {scripted(codeAddress(u"R-1")), "so does a removal"},
        {scripted(codeAddress(u"I-x")), "no number"},
        {tap(codeAddress(u"M-x")), "no number"},
        {scripted(codeAddress(u"I-9")), "past the list"},
    };
    for (const Case& c : nothing) {
        EXPECT_EQ(view->navigate(c.request), NavigationDecision::Cancel) << c.why;
        EXPECT_EQ(page->selections[0], u"C01") << c.why;
        EXPECT_EQ(changes.count, 0) << c.why;
        EXPECT_TRUE(delegate->calls.empty()) << c.why;
    }
    EXPECT_EQ(view->navigate(scripted(codeAddress(u"I-2"))), NavigationDecision::Cancel);
    // Counting from 0, number 2 is the third collection, C03.
    EXPECT_EQ(page->selections[0], u"C03");
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(view->loads().size(), 1u) << "the page marked the block itself";
    EXPECT_EQ(view->navigate(tap(codeAddress(u"M-1"))), NavigationDecision::Cancel);
    // The delegate gets the number from the link as it stands, not a collection id.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"showMoreInfo 1"}));
    EXPECT_EQ(view->navigate(tap(codeAddress(u"R-1"))), NavigationDecision::Cancel);
    // The alert would be presented on the page itself, unlike the two-pane list, so this is where
    // its absence is checked.
    EXPECT_FALSE(page->presentedScreen()) << "a collection of the publication is never removed";
}

// A page link can only ask: the reader confirms in the app before a collection and its files go.
TEST_F(LayoutPagesTest, RemovingACatalogueCollectionAsksFirst) {
    asCatalogueCollection(u"C03");
    auto delegate = std::make_shared<RecordingLayoutDelegate>();
    auto page = makePage<app::SinglePaneViewController>();
    page->layoutDelegate = delegate;
    // The selected collection is the one about to be removed, spelt in lower case here while the
    // client is asked for C03.
    page->selections[0] = u"c03";
    ValueChanges changes;
    auto& books = context()->getBookManager();
    const auto before = books.getBookCollections().size();

    EXPECT_EQ(lastView()->navigate(tap(codeAddress(u"R-2"))), NavigationDecision::Cancel);
    auto ask = std::dynamic_pointer_cast<platform::AlertController>(page->presentedScreen());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->message, u"Right-to-left test");
    ASSERT_EQ(ask->actions.size(), 2u);
    // Action 0 cancels and action 1 confirms; the checks below show that tapping the link has
    // removed nothing so far.
    ask->choose(0);  // cancel
    EXPECT_EQ(books.getBookCollections().size(), before);
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(changes.count, 0);

    // The client removes it (here without changing the shared sample): the chooser may not be
    // left without confirming, it rebuilds its pages, and the reader's choice is told.
    ScriptedRemoval client;
    // The alert object is still held here, so its second action can be run although the first was
    // already chosen.
    ask->choose(1);
    EXPECT_EQ(client.asked, (std::vector<String>{u"C03"}));
    // The order matters: the way back is closed before the pages are rebuilt, so the chooser
    // cannot be left in between without confirming.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"disableBackButton", "refreshContent"}));
    EXPECT_EQ(changes.count, 1);

    // A removal the client refuses changes nothing; nor does one for a collection no longer listed.
    client.removes = false;
    delegate->calls.clear();
    // Calling this directly skips the question and tests just the step behind it.
    page->removeConfirmed(u"C03");
    page->removeConfirmed(u"C99");
    // The two requests are the confirmed one for C03 and the refused one for C03. C99 is in no
    // list, so the client is not asked about it.
    EXPECT_EQ(client.asked.size(), 2u);
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(changes.count, 1);
}

TEST_F(LayoutPagesTest, TheChooserHasATabPerEnabledLayoutAndConfirmsOnlyAfterAChange) {
    auto layoutChooser = std::make_shared<app::PageLayoutViewController>();
    auto stack = platform::NavigationController::create(layoutChooser);
    layoutChooser->loadViewIfNeeded();
    EXPECT_EQ(layoutChooser->layoutVCs().size(), 2u) << "verse by verse is not enabled in the sample";
    EXPECT_EQ(layoutChooser->singlePaneIndex, 0);
    EXPECT_EQ(layoutChooser->twoPaneIndex, 1);
    // Tab positions are given to enabled layouts only, and -1 marks a layout without a tab.
    EXPECT_EQ(layoutChooser->verseByVerseIndex, -1);
    EXPECT_EQ(layoutChooser->selectedTab(), 0) << "the layout shown now";
    EXPECT_FALSE(layoutChooser->checkButtonEnabled());
    EXPECT_TRUE(layoutChooser->backButtonEnabled());
    EXPECT_EQ(stack->topViewController()->navigationItem().rightBarButtonItem->accessibilityIdentifier, "LayoutOK");

    // The chooser learns of a change through the default centre, so a plain post without any page
    // is enough to enable the button.
    platform::NotificationCenter::defaultCenter().post(u"layoutValueChanged");
    EXPECT_TRUE(layoutChooser->checkButtonEnabled());
    layoutChooser->disableBackButton();
    EXPECT_FALSE(layoutChooser->backButtonEnabled());

    // Holding the old page keeps it alive, so a new page cannot get the same address and the
    // comparison below is reliable.
    auto first = layoutChooser->layoutVCs().front();
    layoutChooser->refreshContent();
    EXPECT_NE(layoutChooser->layoutVCs().front(), first) << "the pages are made anew";
    EXPECT_EQ(layoutChooser->layoutVCs().size(), 2u);
    layoutChooser->tabValueChanged(1);
    EXPECT_EQ(app::LayoutSettings::sharedInstance()->currentDisplayed, u"two");
    layoutChooser->tabValueChanged(-1);
    EXPECT_EQ(layoutChooser->selectedTab(), -1) << "no page shown";
}

TEST_F(LayoutPagesTest, ConfirmingTwoPanesStoresTheLayoutAndMovesTheReaderToTheSameBook) {
    auto reader = std::make_shared<MovedReader>();
    auto layoutChooser = std::make_shared<app::PageLayoutViewController>();
    layoutChooser->pageViewDelegate = reader;
    auto stack = platform::NavigationController::create(layoutChooser);
    // The chooser closes by dismissing what this screen presents, so its presented screen shows
    // whether the chooser is still open.
    auto presenter = std::make_shared<platform::Screen>();
    presenter->present(stack, false);
    auto& books = context()->getBookManager();
    // A book has to be open, since confirming looks for the same book in the newly chosen
    // collections.
    books.loadBook_bookCollection_bookNumber_setAll_reload(nullptr, static_cast<int>(bookIndex), true, false);
    ASSERT_TRUE(books.getCurrentBookCollection()->getCurrentBook());
    // The id is kept rather than the index, because the reader is moved by index and that is
    // looked up again below in the first pane's collection.
    const String bookId = books.getCurrentBookCollection()->getCurrentBook()->getBookId();

    // Cancelling changes nothing.
    layoutChooser->tabValueChanged(1);
    layoutChooser->backButtonPressedReturn();
    EXPECT_FALSE(presenter->presentedScreen());
    // Selecting the two-pane tab does not switch the layout by itself; that waits for the check
    // button.
    EXPECT_EQ(app::LayoutSettings::sharedInstance()->getCurrentLayout(), u"single");
    EXPECT_TRUE(reader->moves.empty());

    presenter->present(stack, false);
    layoutChooser->tabValueChanged(1);
    auto twoPanes = std::dynamic_pointer_cast<app::TwoPaneViewController>(layoutChooser->layoutVCs()[1]);
    ASSERT_TRUE(twoPanes);
    // Only the second pane is changed. The first keeps C01, so the panes differ and no other move
    // is triggered.
    twoPanes->setEntry_entryNumber_bcId(1, u"C03");
    layoutChooser->checkButtonPressed();
    EXPECT_FALSE(presenter->presentedScreen());
    EXPECT_EQ(app::LayoutSettings::sharedInstance()->getCurrentLayout(), u"two");
    EXPECT_EQ(defaults().get(u"splitID1")->text(), String(u"C01"));
    EXPECT_EQ(defaults().get(u"splitID2")->text(), String(u"C03"));
    EXPECT_EQ(books.getCurrentBookCollectionIds(), (std::vector<String>{u"C01", u"C03"}));
    // Confirming updates three places that must agree: the stored pane ids, the current
    // collections and the panes of the layout configuration.
    const auto& items = context()->getConfig().getLayoutsConfig().getLayoutConfig(LayoutMode::TWO_PANE)->getItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.get(1)->getBookCollectionId(), u"C03");
    const int index = books.getBookCollectionById_id(u"C01")->getBookIndex_id(bookId);
    // The book is set before the chapter, and the 3 is what the reader itself reported.
    EXPECT_EQ(reader->moves, (std::vector<std::string>{"book " + std::to_string(index), "chapter 3"}));
}

}  // namespace

namespace {

// A pane whose chosen collection names none of the publication: the layout's mode is applied
// and nothing else changes (no stored pane ids, no panes of two layouts mixed, no move).
TEST_F(LayoutPagesTest, AChosenPaneWithoutACollectionChangesOnlyTheMode) {
    auto reader = std::make_shared<MovedReader>();
    auto layoutChooser = std::make_shared<app::PageLayoutViewController>();
    layoutChooser->pageViewDelegate = reader;
    auto stack = platform::NavigationController::create(layoutChooser);
    auto presenter = std::make_shared<platform::Screen>();
    presenter->present(stack, false);
    auto& books = context()->getBookManager();
    books.loadBook_bookCollection_bookNumber_setAll_reload(nullptr, static_cast<int>(bookIndex), true, false);
    const auto itemsBefore =
        context()->getConfig().getLayoutsConfig().getLayoutConfig(LayoutMode::TWO_PANE)->getItems().size();
    // Each pane takes its turn as the bad one: GONE with C02, then C01 with GONE. One valid pane
    // must not be applied on its own.
    for (int pane : {0, 1}) {
        SCOPED_TRACE(pane);
        layoutChooser->tabValueChanged(1);
        // The page is fetched again on each pass, so the selections are set on whichever page the
        // chooser holds at that moment.
        auto twoPanes = std::dynamic_pointer_cast<app::TwoPaneViewController>(layoutChooser->layoutVCs()[1]);
        ASSERT_TRUE(twoPanes);
        // The selections are written directly, which avoids the rule in setEntry_entryNumber_bcId
        // that moves the other pane.
        twoPanes->selections = {u"C01", u"C02"};
        twoPanes->selections[static_cast<std::size_t>(pane)] = u"GONE";
        // This applies the selected tab without the check button, so the chooser need not be
        // presented again for the second pass.
        layoutChooser->resetView();
        EXPECT_EQ(app::LayoutSettings::sharedInstance()->getCurrentLayout(), u"two");
        EXPECT_FALSE(defaults().get(u"splitID1"));
        EXPECT_FALSE(defaults().get(u"splitID2"));
        EXPECT_EQ(books.getCurrentBookCollectionIds(), (std::vector<String>{u"C01"}));
        // The number of panes is compared with the one taken before the loop, so a pane added or
        // dropped in either pass would show.
        EXPECT_EQ(context()->getConfig().getLayoutsConfig().getLayoutConfig(LayoutMode::TWO_PANE)->getItems().size(),
                  itemsBefore);
        EXPECT_TRUE(reader->moves.empty());
    }
}

}  // namespace
