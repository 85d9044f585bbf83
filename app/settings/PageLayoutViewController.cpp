/*
 * Runs the layout chooser: a tab page for each layout the settings allow, an OK button, and the
 * steps that apply the choice. viewDidLoad makes the buttons, then the tabs, then selects the
 * current layout's tab. OK leads through checkButtonPressed to resetView, which applies the mode,
 * collects and checks the panes' collection ids, stores them, switches the collections and moves
 * the reading screen. mLayoutVCs and the three index fields describe the same tabs and have to
 * change together; an index of -1 means the layout has no tab.
 */
#include "settings/PageLayoutViewController.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "layouts/SinglePaneViewController.h"
#include "layouts/TwoPaneViewController.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/VerseByVerseViewController.h"
#include "youversionscreens/YVCollectionInfoViewController.h"
#include "youversionscreens/YVLanguageViewController.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "ios/DisplayWriterIOS.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/config/RizezivorStringId.h"

namespace app {

using common::String;

namespace {

/// The layouts in tab order, with the scene of each one's page.
struct LayoutTab {
    // References, not copies: an entry is good only while the strings it was built from exist.
    const String& mode;
    const String& scene;
};

}  // namespace

PageLayoutViewController::PageLayoutViewController() = default;

PageLayoutViewController::~PageLayoutViewController() {
    // Zero means no observer was added, as when the chooser is destroyed before viewDidLoad ran.
    if (mValueObserver != 0) platform::NotificationCenter::defaultCenter().removeObserver(mValueObserver);
    releaseNative();
    KAV_LOG_INFO(u"PageLayoutViewController: **** DEINIT ****");
}

void PageLayoutViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    setButtons();
    setTabs();
    setSelected();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The weak pointer keeps the registered callback from holding the chooser alive; otherwise the
    // destructor, which removes the observer, would not run.
    mValueObserver = platform::NotificationCenter::defaultCenter().addObserver(
        u"layoutValueChanged", [weak](const platform::Notification&) {
            if (auto chooser = std::dynamic_pointer_cast<PageLayoutViewController>(weak.lock())) {
                chooser->layoutValueChanged();
            }
        });
    // Building the tabs picked one: a chooser just opened can only be cancelled until the
    // reader changes something.
    setCheckEnabled(false);
}

void PageLayoutViewController::setButtons() {
    navigationItem().title = rizezivor->getString(rizezivor::RizezivorStringId::LAYOUT_SCREEN_TITLE);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // Turns a member function into a button action. The chooser holds its buttons, so the action
    // holds the chooser weakly to avoid a cycle, and does nothing once it is gone.
    auto act = [weak](void (PageLayoutViewController::*action)()) {
        return [weak, action] {
            if (auto chooser = std::dynamic_pointer_cast<PageLayoutViewController>(weak.lock())) ((*chooser).*action)();
        };
    };
    auto back = setCustomBackButton(act(&PageLayoutViewController::backButtonPressedReturn));
    // Without the app's back picture the button says what it does.
    if (back && !back->image) back->title = rizezivor->getString(common::CommonStringId::BUTTON_CANCEL);
    mCheckButton = std::make_shared<platform::BarButtonItem>();
    mCheckButton->title = rizezivor->getString(common::CommonStringId::BUTTON_OK);
    mCheckButton->accessibilityIdentifier = "LayoutOK";
    mCheckButton->action = act(&PageLayoutViewController::checkButtonPressed);
    mCheckButton->enabled = false;
    navigationItem().rightBarButtonItem = mCheckButton;
    if (rizezivor->getLibrary()->getYouVersionConfig().isAddBiblesInAppEnabled()) {
        auto add = std::make_shared<platform::BarButtonItem>();
        add->iconName = "list-add-symbolic";
        add->title = rizezivor->getString(rizezivor::RizezivorStringId::YOUVERSION_ADD_BIBLE_BUTTON);
        if (add->title.isNull() || add->title.isEmpty()) add->title = String(u"Add Bible");
        add->toolTip = add->title;
        add->accessibilityIdentifier = "YVAddBible";
        add->action = act(&PageLayoutViewController::addBiblePressed);
        // Appended, not put in front: backButtonEnabled and disableBackButton take the first left
        // item for the back button.
        navigationItem().leftBarButtonItems.push_back(add);
    }
}

void PageLayoutViewController::addBiblePressed() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<YVLanguageViewController>(), true);
    }
}

bool PageLayoutViewController::checkButtonEnabled() const { return mCheckButton && mCheckButton->enabled; }

bool PageLayoutViewController::backButtonEnabled() const {
    const auto& left = navigationItem().leftBarButtonItems;
    return !left.empty() && left.front() && left.front()->enabled;
}

void PageLayoutViewController::setCheckEnabled(bool enabled) {
    // Returns early when nothing changes, so the navigation bar is told only of a real switch.
    if (!mCheckButton || mCheckButton->enabled == enabled) return;
    mCheckButton->enabled = enabled;
    if (auto navigation = navigationController()) navigation->navigationBarDidChange();
}

void PageLayoutViewController::setTabs() {
    const LayoutTab tabs[] = {{Constants::SINGLE_PANE, Constants::LayoutSinglePaneControllerID},
                              {Constants::TWO_PANE, Constants::LayoutTwoPaneControllerID},
                              {Constants::VERSE_BY_VERSE, Constants::LayoutVerseByVerseControllerID}};
    auto settings = LayoutSettings::sharedInstance();
    // Needs a shared_ptr that already owns this object, so setTabs cannot be called from the
    // constructor.
    auto self = std::static_pointer_cast<PageLayoutViewController>(shared_from_this());
    for (const LayoutTab& tab : tabs) {
        if (!settings->displayTab_mode(tab.mode)) continue;
        auto page = std::dynamic_pointer_cast<CommonLayoutConfigViewController>(
            Storyboard::instantiate(Constants::PageLayoutStoryboard, tab.scene));
        // A page of another class than its layout's gets no tab.
        const bool expected = tab.mode == Constants::SINGLE_PANE ? !!std::dynamic_pointer_cast<SinglePaneViewController>(page)
                              : tab.mode == Constants::TWO_PANE  ? !!std::dynamic_pointer_cast<TwoPaneViewController>(page)
                                                                 : !!std::dynamic_pointer_cast<VerseByVerseViewController>(page);
        if (!expected) continue;
        // Counts the tabs made so far, not the place in the table: when single pane is not
        // offered, two panes gets 0, verse by verse gets 1, and singlePaneIndex stays -1.
        const int count = static_cast<int>(mLayoutVCs.size());
        if (tab.mode == Constants::SINGLE_PANE) {
            std::static_pointer_cast<SinglePaneViewController>(page)->layoutDelegate = self;
            singlePaneIndex = count;
        } else if (tab.mode == Constants::TWO_PANE) {
            twoPaneIndex = count;
        } else {
            verseByVerseIndex = count;
        }
        page->parentVC = self;
        page->setParent(self);
        mLayoutVCs.push_back(page);
        // Loaded last, when the parent, the delegate and the index are in place for whatever the
        // page does as it loads.
        page->loadViewIfNeeded();
    }
    // As the tab strip reports its value when its tabs are rebuilt: none is selected yet.
    tabValueChanged(-1);
}

void PageLayoutViewController::setSelected() {
    const String layout = LayoutSettings::sharedInstance()->getCurrentLayout();
    // An unknown layout name keeps 0, and a layout without a tab gives -1, which becomes 0 below:
    // both show the first tab. With no tabs at all, showSelectedView turns the 0 into -1.
    int index = 0;
    if (layout == Constants::SINGLE_PANE) index = singlePaneIndex;
    if (layout == Constants::TWO_PANE) index = twoPaneIndex;
    if (layout == Constants::VERSE_BY_VERSE) index = verseByVerseIndex;
    showSelectedView(index < 0 ? 0 : index);
}

// A tab change counts as a change and turns OK on. setSelected calls showSelectedView directly, so
// that selecting the current layout does not.
void PageLayoutViewController::tabValueChanged(int index) {
    setCheckEnabled(true);
    showSelectedView(index);
}

void PageLayoutViewController::showSelectedView(int index) {
    // An index outside the list becomes -1, no page shown: with two tabs, 0 and 1 are kept and 2
    // becomes -1.
    mSelectedTab = index >= 0 && index < static_cast<int>(mLayoutVCs.size()) ? index : -1;
    if (mSelectedTab >= 0) mLayoutVCs[static_cast<std::size_t>(mSelectedTab)]->tabSelected();
    syncNative();
}

std::shared_ptr<platform::Screen> PageLayoutViewController::shownChildScreen() const {
    // Checked against the list again because refreshContent empties it while mSelectedTab still
    // has its old value; the value is reset only at the end of setTabs.
    if (mSelectedTab < 0 || mSelectedTab >= static_cast<int>(mLayoutVCs.size())) return nullptr;
    return mLayoutVCs[static_cast<std::size_t>(mSelectedTab)];
}

// Rebuilds all the tabs and selects the current layout's again. setTabs turns OK on, and unlike in
// viewDidLoad nothing turns it off afterwards, so a refresh counts as a change.
void PageLayoutViewController::refreshContent() {
    for (const auto& page : mLayoutVCs) page->setParent(nullptr);
    mLayoutVCs.clear();
    // Reset along with the list: setTabs sets only the indexes of the tabs it makes, so an old one
    // would name the wrong page.
    singlePaneIndex = twoPaneIndex = verseByVerseIndex = -1;
    setTabs();
    setSelected();
}

void PageLayoutViewController::showMoreInfo_link(std::int32_t link) {
    auto navigation = navigationController();
    if (!navigation) return;
    const auto collections =
        rizezivor->getLibrary()->getBookCollectionsForLayoutSelector(rizezivor::LayoutMode::SINGLE_PANE);
    // The link is a position in the single-pane list fetched just above, so the caller has to
    // count by that same order. The sign is tested before the cast, which would turn a negative
    // number into a large one.
    if (link < 0 || static_cast<std::size_t>(link) >= collections.size()) return;
    auto info = std::make_shared<YVCollectionInfoViewController>();
    info->bc = collections[static_cast<std::size_t>(link)];
    navigation->pushViewController(info, true);
}

void PageLayoutViewController::disableBackButton() {
    auto& left = navigationItem().leftBarButtonItems;
    if (!left.empty() && left.front()) left.front()->enabled = false;
    // Told here directly, because setCheckEnabled stays silent when OK was already on and the
    // greyed back button would then not be announced.
    if (auto navigation = navigationController()) navigation->navigationBarDidChange();
    setCheckEnabled(true);
}

void PageLayoutViewController::layoutValueChanged() { setCheckEnabled(true); }

void PageLayoutViewController::checkButtonPressed() {
    // Closed first, while the page that opened it is still there: applying the layout builds
    // new pages, and a chooser whose page is gone would have no one to close it.
    auto keep = shared_from_this();
    // Closing may drop the last outside owner; the pointer held above keeps the chooser and its
    // tab pages alive for resetView.
    dismiss(true);
    resetView();
}

void PageLayoutViewController::backButtonPressedReturn() { dismiss(true); }

void PageLayoutViewController::saveLayoutConfigBcId(const rizezivor::LayoutMode& layoutMode, const String& bcID1,
                                                    const String& bcID2, const String& bcID3) {
    LayoutSettings::sharedInstance()->saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(layoutMode, bcID1, bcID2,
                                                                                        bcID3);
}

// The mode is applied first and stays applied on every early return; the stored panes, the current
// collections and the reading screen are touched only after all ids have passed the check.
void PageLayoutViewController::resetView() {
    KAV_LOG_INFO(String(u"PageLayoutViewController: applying the layout ") +
                 LayoutSettings::sharedInstance()->currentDisplayed);
    auto settings = LayoutSettings::sharedInstance();
    settings->applyCurrentLayout(rizezivor->getConfig());
    BookManager& books = rizezivor->getBookManager();
    auto current = books.getCurrentBookCollection();
    auto currentBook = current ? current->getCurrentBook() : nullptr;
    if (!currentBook) {
        KAV_LOG_INFO(u"PageLayoutViewController: no current book; only the layout was applied");
        return;
    }
    // Taken before switchPanes makes another collection current; resetReference looks for this
    // same book in the new first collection.
    const String bookId = currentBook->getBookId();
    const String mode = settings->currentDisplayed;
    // A layout without a tab has index -1 and gives null here, which the casts below pass on as
    // null.
    auto pageAt = [this](int index) {
        return index >= 0 && index < static_cast<int>(mLayoutVCs.size()) ? mLayoutVCs[static_cast<std::size_t>(index)]
                                                                           : nullptr;
    };
    std::vector<String> ids;
    // Set in every branch that does not return, so it has a value when it is read at the end.
    std::optional<rizezivor::LayoutMode> layoutMode;
    // At most one of these two is set, and that later decides which pane store is written.
    std::shared_ptr<TwoPaneViewController> twoPanes;
    std::shared_ptr<VerseByVerseViewController> verses;
    if (mode == Constants::SINGLE_PANE) {
        auto page = std::dynamic_pointer_cast<SinglePaneViewController>(pageAt(singlePaneIndex));
        if (!page || page->selections.empty()) return;
        auto chosen = books.getBookCollectionById_id(page->selections[0]);
        // The reader tapped no collection: only the layout changes.
        if (!chosen) return;
        ids = {chosen->getBCId()};
        layoutMode = rizezivor::LayoutMode::SINGLE_PANE;
    } else if (mode == Constants::TWO_PANE) {
        twoPanes = std::dynamic_pointer_cast<TwoPaneViewController>(pageAt(twoPaneIndex));
        if (!twoPanes) return;
        // The order matters: the first id becomes the main collection, and the check below knows
        // the optional pane by its position.
        ids = {twoPanes->getBookCollectionId_entry(0), twoPanes->getBookCollectionId_entry(1)};
        layoutMode = rizezivor::LayoutMode::TWO_PANE;
    } else if (mode == Constants::VERSE_BY_VERSE) {
        verses = std::dynamic_pointer_cast<VerseByVerseViewController>(pageAt(verseByVerseIndex));
        if (!verses) return;
        ids = {verses->getBookCollectionId_entry(0), verses->getBookCollectionId_entry(1),
               verses->getBookCollectionId_entry(2)};
        layoutMode = rizezivor::LayoutMode::VERSE_BY_VERSE;
    } else {
        return;
    }
    // Every pane's collection is checked before anything changes: a pane whose collection is
    // gone would leave the reading screen with panes of the old layout and the new one mixed.
    // Then only the mode has been applied, as when the reader tapped no collection.
    for (std::size_t pane = 0; pane < ids.size(); ++pane) {
        // Only the third pane may be left out: "A", "B", "-" passes when A and B exist, while a
        // "-" in second place is looked up like any other id.
        const bool optionalPane = pane == 2 && (ids[pane].isEmpty() || ids[pane] == u"-");
        if (!optionalPane && !books.getBookCollectionById_id(ids[pane])) {
            KAV_LOG_WARNING(String(u"PageLayoutViewController: no collection ") + ids[pane] + u" for pane " +
                            String::number(static_cast<long long>(pane + 1)) + u"; only the layout was applied");
            return;
        }
    }
    if (twoPanes) settings->setTwoPane_id1_id2(ids[0], ids[1]);
    if (verses) {
        // Stored as chosen ("-" included); the placeholder is no pane.
        settings->setVerseByVerse_id1_id2_id3(ids[0], ids[1], ids[2]);
        if (ids[2] == u"-") ids[2] = u"";
    }
    auto first = books.getBookCollectionById_id(ids[0]);
    switchPanes(ids);
    // Single pane has one id and two panes have two; filling up to three with default strings lets
    // the next call read all three entries.
    ids.resize(3);
    saveLayoutConfigBcId(*layoutMode, ids[0], ids[1], ids[2]);
    resetReference(bookId, first);
}

// Expects at least one id. The first collection becomes current and the display writer is replaced
// before the loop, so the further panes are loaded with the new writer, not the old one. An empty
// or unknown id there is skipped.
void PageLayoutViewController::switchPanes(const std::vector<String>& ids) {
    BookManager& books = rizezivor->getBookManager();
    books.setCurrentBookCollection_bcId(ids[0]);
    rizezivor->replaceDisplayWriter();
    for (std::size_t pane = 1; pane < ids.size(); ++pane) {
        auto collection = ids[pane].isEmpty() ? nullptr : books.getBookCollectionById_id(ids[pane]);
        if (!collection) continue;
        books.appendCurrentBookCollection_bcId_update(ids[pane], true);
        BookCollection::loadBookCollection_bc_writer(*collection, rizezivor->getDisplayWriter());
    }
}

// Moves the reading screen to the same book in the new first collection. For a reader in chapter
// 7, a book found at index 4 gives book 4, chapter 7; a book the collection lacks gives a negative
// index and so book 0, chapter 1.
void PageLayoutViewController::resetReference(const String& bookId, const std::shared_ptr<BookCollection>& bc) {
    auto reader = pageViewDelegate.lock();
    if (!reader || !bc) {
        KAV_LOG_WARNING(u"PageLayoutViewController: no reading screen to move");
        return;
    }
    reader->setForceReload(true);
    int64_t index = bc->getBookIndex_id(bookId);
    // Read before the book number is changed, so it belongs to the page the reader is leaving.
    int chapter = reader->getChapterNumber();
    const bool found = index >= 0;
    if (!found) {
        index = 0;
        chapter = 1;
    }
    KAV_LOG_INFO("PageLayoutViewController: the reading screen goes to book " + std::to_string(index) + ", chapter " +
                 std::to_string(chapter));
    reader->setSetInitialChapter(false);
    reader->setBookNumber(index);
    // The same book's page is rebuilt at the verse that was in view, not at its top.
    if (found) reader->keepVerseInView();
    reader->setChapterNumber(chapter);
}

}  // namespace app
