// Going to references: plain references, deep links, verse-of-the-day and reading-plan
// reminders; the contents screen; and the highlight that follows the audio.

#include "reading/RizezivorViewController.h"

#include "Notifications/NotificationManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "annotations/AnnotationManager.h"
#include "books/BookManager.h"
#include "contents/Contents.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "platform/ui/LayoutDirection.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "plans/PlansManager.h"
#include "books/AudioInfo.h"
#include "common/lang/Log.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Timing.h"

namespace app {

namespace {

std::string describe(const rizezivor::Reference& reference) {
    const common::String text = reference.getUsfmReferenceString();
    return text.isEmpty() ? std::string("(no book)") : text.toUtf8();
}

/// The collection a reference names, seen from `base` (the collection that is current): its own
/// collection when it names another one that exists, else the base.
std::shared_ptr<BookCollection> collectionFor(BookManager& books, const rizezivor::Reference& reference,
                                              const std::shared_ptr<BookCollection>& base) {
    if (!reference.hasBookCollectionId()) return base;
    const common::String& id = reference.getBookCollectionId();
    if (base && base->getBCId().toLowerCase() == id.toLowerCase()) return base;
    auto named = books.getBookCollectionById_id(id);
    return named ? named : base;
}

/// The book of the reference in the collection (its book array built when missing).
std::shared_ptr<Book> bookIn(const std::shared_ptr<BookCollection>& collection, const rizezivor::Reference& reference) {
    if (!collection || !collection->getLibBookCollection()) return nullptr;
    collection->getBookArray();
    auto found = collection->findBookFromReference(reference);
    return found && found->mIndex ? found : nullptr;
}

}  // namespace

std::optional<RizezivorViewController::Target> RizezivorViewController::resolve(
    const rizezivor::Reference& reference) const {
    auto ctx = context();
    if (!ctx) return std::nullopt;
    BookManager& books = ctx->getBookManager();
    auto collection = collectionFor(books, reference, books.getCurrentBookCollection());
    auto found = bookIn(collection, reference);
    if (!found) return std::nullopt;
    return Target{collection, found};
}

void RizezivorViewController::gotoReference(const rizezivor::Reference& reference, bool highlight) {
    // The book is found before anything changes: a reference to a book the collection does not
    // have leaves the collection, the book and the page cache as they are.
    std::optional<Target> target = resolve(reference);
    if (!target) {
        KAV_LOG_WARNING("RizezivorViewController: no book for the reference " + describe(reference));
        return;
    }
    auto ctx = context();
    if (const auto& library = ctx->getLibrary()) library->flushCachedHtml();
    ctx->getBookManager().setCurrentBookCollectionFromReference_reference(reference);
    const std::shared_ptr<Book> found = target->book;
    setBookNumber(*found->mIndex);
    setDisplayingContents(false);

    int chapter = reference.getChapterNumber();
    const bool introduction = found->getLibBook() && found->hasIntroduction();
    bool chapterless = false;
    if (chapter == -1) {
        chapterless = true;
        chapter = introduction ? 1 : 0;
    }
    setInitialChapter = false;
    if (mTabPageDelegate) mTabPageDelegate->setHighlightVerse(highlight);
    if (found->isSongbook() && chapterless) {
        createSongbookIndexView();
        return;
    }
    if (chapter == 0 && !introduction) {
        loadChapter(1);
        return;
    }
    const int fromVerse = reference.getFromVerse();
    const common::String verse = fromVerse >= 0 ? common::String::number(fromVerse) : common::String(u"");
    mVerseNumber = verse;
    if (!loadChapter(chapter)) {
        mVerseNumber = u"";
        return;
    }
    auto shownChapter = found->getCurrentChapterOrIntroduction();
    if (shownChapter && shownChapter->isAnnotationsReloadNeeded()) {
        auto collection = found->getBookCollection();
        auto libCollection = collection ? collection->getLibBookCollection() : nullptr;
        if (libCollection) {
            AnnotationManager::sharedInstance().loadAnnotationsForChapter(libCollection, found->getLibBook(),
                                                                          shownChapter);
        }
    }
    getAudioManager().setAudioToVerse(verse, found);
}

void RizezivorViewController::goToDeepLinkReference(const rizezivor::Reference& reference, bool audioOn) {
    KAV_LOG_INFO("RizezivorViewController: goToDeepLinkReference Start");
    // A link that opens answers the banner of one before that went nowhere.
    withdrawErrorBanner(DeepLinkingSupport::LinkWithoutPassageMessage);
    auto ctx = context();
    if (!ctx || !resolve(reference)) {
        // Nothing changes for a link to a book that is not there: no switch of collection.
        KAV_LOG_WARNING("RizezivorViewController: no book for the link " + describe(reference));
    } else {
        if (reference.hasBookCollectionId()) ctx->resetBookCollection(reference.getBookCollectionId());
        forceReload = true;
        gotoReference(reference, true);
        if (audioOn && mCurrentChapterHasAudio) turnAudioOn();
    }
    KAV_LOG_INFO("RizezivorViewController: goToDeepLinkReference End");
}

void RizezivorViewController::goToVerseOfDayReference(const common::String& identifier) {
    KAV_LOG_INFO("RizezivorViewController: goToVerseOfDayReference Start");
    auto ctx = context();
    std::optional<common::String> text = ctx ? verseOfDayReferenceText(identifier) : std::nullopt;
    if (!text) {
        KAV_LOG_INFO("RizezivorViewController: goToVerseOfDayReference End");
        return;
    }
    const rizezivor::Reference reference(*text);
    BookManager& books = ctx->getBookManager();
    auto verseCollection = books.getBookCollectionForVerseOfTheDay();
    auto base = verseCollection ? verseCollection : books.getCurrentBookCollection();
    if (!bookIn(collectionFor(books, reference, base), reference)) {
        KAV_LOG_WARNING("RizezivorViewController: no book for the verse of the day " + describe(reference));
        KAV_LOG_INFO("RizezivorViewController: goToVerseOfDayReference End");
        return;
    }
    if (verseCollection) ctx->resetBookCollection(verseCollection->getBCId());
    forceReload = true;
    KAV_LOG_INFO("RizezivorViewController: goToVerseOfDayReference Calling go to reference");
    gotoReference(reference, true);
    KAV_LOG_INFO("RizezivorViewController: goToVerseOfDayReference End");
}

void RizezivorViewController::goToPlanReference(const common::String& identifier) {
    if (std::optional<rizezivor::Reference> reference = planNotificationReference(identifier)) {
        goToDeepLinkReference(*reference, false);
    }
}

// The reference of a tapped verse-of-the-day notification, from the notification lists.
std::optional<common::String> RizezivorViewController::verseOfDayReferenceText(const common::String& identifier) const {
    auto record = NotificationManager::sharedInstance().getVerseOfDay_identifier(identifier);
    if (!record || record->reference.isNull() || record->reference.isEmpty()) return std::nullopt;
    return record->reference;
}

// The first reading of the next uncompleted day of a tapped plan reminder's plan, from the plans
// service (which makes it the current plan position and turns the way back to the plan on).
std::optional<rizezivor::Reference> RizezivorViewController::planNotificationReference(const common::String& identifier) const {
    std::shared_ptr<rizezivor::Reference> reference = PlansManager::sharedInstance().getPlanNotificationReference(identifier);
    if (!reference) return std::nullopt;
    return *reference;
}

void RizezivorViewController::displayContents() {
    if (mSongbookListShown) removeSongbookView();
    if (!contents) contents = Contents::sharedInstance();
    if (mDisplayingContents) {
        const common::String previous = contents->moveBackScreen();
        if (previous.isEmpty()) return;
        // Going back through the contents is the reader's own move: no way back to a plan.
        PlansManager::sharedInstance().setShowBackButton(false);
        mContentsScreen = previous;
        updateUI();
        return;
    }
    if (mTabPageDelegate) mTabPageDelegate->setSelectedTabNumber(0);
    setDisplayingContents(true);
    PlansManager::sharedInstance().setShowBackButton(false);
    mContentsScreen = contents->hasPreviousScreens() && contents->contentsShowArrow() ? contents->returnToPreviousScreen()
                                                                                      : contents->getFirstScreen();
    updateUI();
}

// The chapter under the contents stays as it is: the swipe towards the trailing edge (Alt+Left,
// mirrored in right-to-left) goes back to the screen shown before, as the home button does; at
// the first screen, and the other way, nothing happens.
bool RizezivorViewController::contentsSwipe(platform::SwipeDirection direction) {
    using platform::SwipeDirection;
    const SwipeDirection back = platform::defaultLayoutDirectionIsRightToLeft() ? SwipeDirection::Left : SwipeDirection::Right;
    if (direction != back || !contents || !contents->hasPreviousScreens()) return false;
    displayContents();
    return true;
}

void RizezivorViewController::moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& timing) {
    if (!mTabPageDelegate) return;
    auto tab = selectedTab();
    AudioManager& audio = getAudioManager();
    if (audio.checkRepeatAudio(timing)) pauseAllAudio();
    if (!tab) return;
    audio.setCurrentTiming(tab->moveAndHighlight(timing, audio.getCurrentTiming(), audio));
    reportHighlight(timing);
}

namespace {

/// The page element of the book's current recording: an illustrated book's narration has one
/// recording a sentence, named after the sentence's element; none for other audio.
common::String currentAudioElementId(const Book& book) {
    const auto audio = book.getAudio();
    return audio ? audio->getElementId() : common::String(u"");
}

}  // namespace

void RizezivorViewController::moveAndHighlightPetalBook() {
    auto ctx = context();
    if (!ctx || !ctx->audioHighlightingPhrase()) return;
    auto current = book();
    if (!current) return;
    const common::String elementId = currentAudioElementId(*current);
    if (elementId.isEmpty() || elementId == mCurrentElementId) return;
    if (auto tab = selectedTab()) {
        tab->moveToAndHighlightPetal(mCurrentElementId, elementId);
        mCurrentElementId = elementId;
        reportSentenceHighlight(elementId);
    }
}

}  // namespace app
