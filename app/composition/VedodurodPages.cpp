// The application context's page, layout and device answers: chapter and introduction pages by
// collection id, the chapter to display, the current-book switch, contents links, the about
// page, the layout, the keyboard's extra characters, the idle timer, the app's name, the
// orientation lock, the assistant and plain preference storage.

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "ApplicationCommon/BundleInfo.h"
#include "container/ContainerAppSupport.h"
#include "ApplicationCommon/System/IdleTimer.h"
#include "context/RizezivorSettings.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "context/Constants.h"
#include "common/config/InputButtonRows.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/PopupHandlerResult.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"

#include <stdexcept>

namespace app {

// An empty string, not null, is the answer whenever no page can be given: unknown collection id,
// missing book, no library book behind it, or a page whose building did not succeed.
common::String Vedodurod::getHtml_book_chapterNumber(const common::String& bcId, const std::shared_ptr<Book>& book,
                                                     int chapterNumber) {
    const common::String none(u"");
    const auto bc = getBookManager().getBookCollectionById_id(bcId);
    if (!bc || !book || !book->getLibBook()) return none;
    // The one road to a page: the collection loads the book, the book builds the page.
    bc->loadBookIfNotAlready(book);
    // Asked only after the load above, so the answer comes from the loaded book.
    if (chapterNumber == 0 && book->hasIntroduction()) {
        auto page = book->getIntroductionHTML();
        return page.success ? page.html : none;
    }
    if (chapterNumber > 0) {
        auto page = book->getChapterHTML(chapterNumber);
        return page.success ? page.html : none;
    }
    // Reached by chapter 0 of a book without an introduction and by negative numbers: -1 passes
    // both tests above and ends here.
    return none;
}

// Unlike the page method above, this takes the collection itself and answers null when there is
// nothing to display. Chapter 0 stands for the introduction.
std::shared_ptr<rizezivor::Chapter> Vedodurod::getChapterToDisplay_bc_book_chapterNumber(
    const std::shared_ptr<BookCollection>& bc, const std::shared_ptr<Book>& book, int chapterNumber) {
    if (!bc || !book || !book->getLibBook()) return nullptr;
    bc->loadBookIfNotAlready(book);
    if (chapterNumber == 0) return book->getIntroduction();
    // Must come before the chapter is looked up or made: otherwise -1 could reach getOrAddChapter
    // for an added Bible.
    if (chapterNumber < 0) return nullptr;
    if (auto chapter = book->getChapter(chapterNumber)) return chapter;
    // Only books whose chapters arrive after loading (added Bibles) get a missing chapter made;
    // elsewhere a stray number must not add an empty chapter and widen the book's range.
    if (book->isFromUserAddedYouVersion() || bc->isFromUserAddedYouVersion()) return book->getOrAddChapter(chapterNumber);
    return nullptr;
}

// Loads the book, makes it current in its collection, then tells the factory. A null book or an
// unknown collection id changes nothing.
void Vedodurod::updateCurrentBook_bcId_book(const common::String& bcId, const std::shared_ptr<Book>& book) {
    if (!book) return;
    const auto bc = getBookManager().getBookCollectionById_id(bcId);
    if (!bc) return;
    bc->loadBookIfNotAlready(book);
    bc->updateCurrentBook(book);
    // A book without a library book still becomes current in its collection; only the factory is
    // not told.
    if (mFactory && book->getLibBook()) mFactory->updateCurrentBook(book->getLibBook(), false);
}

// Needs a current collection, since the link is resolved by it; without one this throws instead of
// returning an empty result.
ios::PopupHandlerResult Vedodurod::handleContentsURL(const common::String& url) {
    const auto bc = getBookManager().getCurrentBookCollection();
    if (!bc) throw std::logic_error("Vedodurod::handleContentsURL: no current book collection");
    return bc->handleContentsURL(url);
}

common::String Vedodurod::getAboutHtml() {
    // The field is tested directly because getDisplayWriter() would make a writer on demand, and a
    // call before the load would then go unnoticed.
    if (!mWriter) {
        KAV_LOG_WARNING("about page asked for before the library was loaded");
        return u"";
    }
    return mWriter->getHtmlForAboutBox(ContainerAppSupport::sharedInstance().getAboutText());
}

bool Vedodurod::isTwoPaneView() const {
    return LayoutSettings::sharedInstance()->getCurrentLayout() == Constants::TWO_PANE;
}

// Rows and buttons keep their positions: a null row gives an empty row, and a null button or form
// gives an empty string. Three buttons with the second null give three strings, the second empty.
std::vector<std::vector<common::String>> Vedodurod::getSpecialCharacters() const {
    std::vector<std::vector<common::String>> rows;
    for (const auto& row : getConfig().getInputButtonLines()) {
        std::vector<common::String> characters;
        if (row) {
            for (const auto& button : row->getButtons()) {
                const common::String form = button ? button->getDisplayForm() : common::String();
                characters.push_back(form.isNull() ? common::String(u"")
                                                   : common::StringUtils::convertCharCodesToString(form));
            }
        }
        rows.push_back(std::move(characters));
    }
    return rows;
}

void Vedodurod::setIdleTimerOnOff() {
    const auto setting = getUserPreferenceSettings().getSettingByKey(common::CommonPrefs::PREF_KEEP_SCREEN_ON);
    // Without the setting the timer keeps its present state; it is not switched back on.
    if (!setting) return;
    // No inversion is needed: keeping the screen on (true) means disabling the idle timer (true).
    IdleTimer::shared().setIdleTimerDisabled(setting->getBooleanValue());
}

common::String Vedodurod::getAppName() {
    return BundleInfo::text(u"CFBundleDisplayName").value_or(common::String(u""));
}

bool Vedodurod::isAssistantAvailable_bc_book(const BookCollection& bc, const Book& book) const {
    // The library is handed raw pointers below, so a missing library object is answered here and
    // never reaches it as null.
    if (!bc.getLibBookCollection() || !book.getLibBook()) return false;
    return mLibrary->isAssistantAvailable(bc.getLibBookCollection().get(), book.getLibBook().get());
}

void Vedodurod::setPreference_forKey(const platform::Value& value, const common::String& key) {
    // The argument order turns round here: value first in this method, key first in Utils.
    Utils::setSetting(key, value);
}

// The value comes back in whatever kind it was stored, so callers convert and check it themselves,
// as restoreLowerPanePercent does with real(). They take an empty optional as nothing saved and
// keep their current value.
std::optional<platform::Value> Vedodurod::getPreference_forKey(const common::String& key) const {
    return Utils::getSetting(key);
}

}  // namespace app
