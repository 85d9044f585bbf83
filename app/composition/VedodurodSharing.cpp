// The application context's shared texts: the text copied or shared for a selection, its
// reference, the e-mail options for shared annotations and the verse of the day. Every result
// is plain text; whoever puts one into a page escapes it there.

#include "context/Vedodurod.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "contents/VerseOfDayInfo.h"

#include "app/analytics/AnalyticsSupport.h"
#include "app/DB/DBManager.h"
#include "common/appdef/Metadata.h"
#include "common/features/Features.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

namespace app {

namespace {

const common::String kLineBreak{u"\n"};

}  // namespace

common::String Vedodurod::getTextToCopyOrShare_currentBookCollection_bookNumber(
    const std::shared_ptr<BookCollection>& currentBookCollection, int bookNumber,
    const rizezivor::SelectedTextItems& selectedTextItems, int tab, RizezivorPageDelegate* rizezivorPageDelegate) {
    if (bookNumber == -1 || !currentBookCollection) return u"";
    auto book = currentBookCollection->getBook_tab(bookNumber, tab);
    auto libCollection = currentBookCollection->getLibBookCollection();
    if (!book || !book->getLibBook() || !libCollection) return u"";

    common::String text = common::StringUtils::nullToEmpty(getDisplayWriter()->getSelectedTextAndReference(
        libCollection, book->getLibBook(), book->getCurrentChapterOrIntroduction(), &selectedTextItems));

    common::String message = libCollection->getMetadata().getItemContent(common::Metadata::COPY_SHARE_MESSAGE);
    if (!message.isNull()) text = text + kLineBreak + message;

    auto reference = getReferenceFromSelectedItems_currentBookCollection(currentBookCollection, bookNumber,
                                                                         selectedTextItems, tab, rizezivorPageDelegate);
    if (reference) {
        // The analytics model has no copy type: copying is recorded as a text share too.
        AnalyticsSupport::sharedInstance().trackShareContent_contentType_reference(AnalyticsEvent::ShareType::text,
                                                                                   &*reference);
        common::String link = mLibrary->getDeferredDeepLinkForReference(&*reference);
        if (common::StringUtils::isNotBlank(link)) text = text + kLineBreak + link;
    }
    return text;
}

std::optional<rizezivor::Reference> Vedodurod::getReferenceFromSelectedItems_currentBookCollection(
    const std::shared_ptr<BookCollection>& currentBookCollection, int bookNumber,
    const rizezivor::SelectedTextItems& selectedTextItems, int tab, RizezivorPageDelegate* /*rizezivorPageDelegate*/) {
    if (selectedTextItems.isEmpty() || !currentBookCollection || bookNumber < 0) return std::nullopt;
    auto book = currentBookCollection->getBook_tab(bookNumber, tab);
    if (!book || !book->getLibBook()) return std::nullopt;
    auto chapter = book->getCurrentChapterOrIntroduction();
    auto libCollection = currentBookCollection->getLibBookCollection();
    if (!chapter || !libCollection) return std::nullopt;
    return getDisplayWriter()->getSelectedTextReference(libCollection, book->getLibBook(), chapter,
                                                        selectedTextItems);
}

Vedodurod::EmailOptions Vedodurod::getEmailOptions() const {
    const common::Features& features = getConfig().getFeatures();
    return {common::StringUtils::nullToEmpty(features.getValue(rizezivor::RizezivorFeatureName::ANNOTATION_SHARE_EMAIL)),
            common::StringUtils::nullToEmpty(features.getValue(rizezivor::RizezivorFeatureName::ANNOTATION_SHARE_SUBJECT))};
}

std::optional<VerseOfDayInfo> Vedodurod::getVOD(const Date& date) {
    // The day in the device's calendar and time zone picks the database row.
    DateComponents day = date.getDateComponents();
    auto refString = DBManager::sharedInstance().getVerseOfTheDayReference(day.year, day.month, day.day);
    if (!refString) return std::nullopt;
    rizezivor::Reference reference(*refString);

    auto bc = mBookManager ? mBookManager->getBookCollectionForVerseOfTheDay() : nullptr;
    if (!bc) return std::nullopt;
    auto book = bc->findBookFromReference(reference);
    if (!book || !book->getIndex()) return std::nullopt;
    int bookNumber = *book->getIndex();
    bc->loadBookIfNotAlready(book);
    if (!book->getChapter(reference.getChapterNumber())) return std::nullopt;
    auto libCollection = bc->getLibBookCollection();
    if (!libCollection) return std::nullopt;

    common::String title = common::StringUtils::nullToEmpty(getVODTitleString());
    if (!title.isEmpty()) title = title + u" - ";
    // Plain dashes: the title is shown as text (notifications), not as page markup.
    title = title + common::StringUtils::nullToEmpty(mLibrary->getReferenceDisplayString(libCollection.get(), reference, true, false));

    common::String text = mFactory ? mFactory->getVerseTextFromChapter(reference, libCollection) : common::String();
    if (text.isNull() || text.isEmpty()) return std::nullopt;

    common::String link = mLibrary->getDeferredDeepLinkForReference(&reference);
    if (!common::StringUtils::isNotBlank(link)) link = u"";
    bool rtl = bc->isTextDirectionRTL(book.get());

    VerseOfDayInfo info;
    info.init(*refString, title, text, date, bc, bookNumber, rtl, link, reference);
    return info;
}

common::String Vedodurod::trimTrailingComma(const common::String& text) {
    static const common::Regex trailingSpace = common::Regex::compile(u"\\s+$");
    common::String trimmed = trailingSpace.replaceAll(common::StringUtils::nullToEmpty(text), u"");
    if (!trimmed.isEmpty() && trimmed.endsWith(u",")) trimmed = trimmed.substring(0, trimmed.length() - 1);
    return trimmed;
}

}  // namespace app
