#include "ios/SearchTaskIOS.h"

#include "common/config/SearchParameters.h"
#include "common/lang/Log.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "common/writer/ExportType.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/OnIOSSearch.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/search/SearchResult.h"

namespace ios {

namespace {

/// The leading boundary of a whole word: the hit is not preceded by a character other than
/// white space, punctuation, an opening guillemet or quotation mark, a zero-width space or a
/// no-break space (so the start of the text is a boundary too). Both boundaries look around
/// instead of taking the character, so a character between two hits bounds both: "the the"
/// holds two hits of "the". Their groups are always empty.
constexpr char16_t kWordStart[] = u"((?<![^\\s\\p{Punct}\\u00AB\\u2018\\u201C\\u200B\\uFEFF]))";
/// The trailing boundary: not followed by anything but the same characters, with the closing marks.
constexpr char16_t kWordEnd[] = u"((?![^\\s\\p{Punct}\\u00BB\\u2019\\u201D\\u200B\\uFEFF]))";

/// Compile flags of every search: ignore case (2) by Unicode rules (64).
constexpr std::int32_t kSearchOptions = 66;

} // namespace

SearchTaskIOS::SearchTaskIOS(std::shared_ptr<rizezivor::AppLibrary> library,
                             std::shared_ptr<rizezivor::DisplayWriter> writer,
                             std::shared_ptr<RizezivorFactoryIOS> factory, std::shared_ptr<OnIOSSearch> callback)
    : mAppWriter(std::move(writer)),
      mLibrary(std::move(library)),
      mFactory(std::move(factory)),
      mCallback(callback),
      mSearchWriter(mLibrary ? std::make_shared<DisplayWriterIOS>(mLibrary, common::ExportType::APP) : nullptr),
      mSearcher(*this) {}

SearchTaskIOS::~SearchTaskIOS() { cancel(); }

bool SearchTaskIOS::startSearch(const common::String& text, bool wholeWords, bool accents) {
    if (prepare(text, wholeWords, accents)) run();
    return true;
}

void SearchTaskIOS::startSearchInBackground(const common::String& text, bool wholeWords, bool accents,
                                            std::function<void()> onFinished) {
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) mThread.join();
    mDeliverOnMainQueue = true;
    // Everything the main thread may read afterwards is written here, before the thread starts.
    const bool searchable = prepare(text, wholeWords, accents);
    mRunning.store(true);
    const std::uint64_t number = ++mBackgroundRuns;
    mThread = std::thread([this, searchable, number, live = mLive, onFinished = std::move(onFinished)]() {
        if (searchable) run();
        // The end is handed to the main queue before the task says it stopped, so whoever sees it
        // stopped finds the end already waiting there; and the end itself finds it stopped, as it
        // may run before this thread gets to say so.
        if (onFinished) {
            platform::mainQueue().post([this, number, live, onFinished]() {
                if (!live->load()) return;
                if (mBackgroundRuns == number) mRunning.store(false);
                onFinished();
            });
        }
        mRunning.store(false);
    });
}

void SearchTaskIOS::cancel() {
    mCancelled.store(true);
    mSearcher.setPaused(true);
    mLive->store(false);
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) mThread.join();
}

bool SearchTaskIOS::prepare(const common::String& text, bool wholeWords, bool accents) {
    mSearcher.setLibrary(mLibrary);
    mSearchText = text;
    mWholeWords = wholeWords;
    mAccents = accents;
    if (common::StringUtils::isBlank(text)) return false;
    if (!mLibrary) return false;
    const std::shared_ptr<common::SearchParameters> params = getSearchParams();
    // A quoted query is matched as it is written: the searcher passes over texts without it.
    mSearcher.setLiteralQuery(mRegularExpression ? common::String() : params->getSearchText());
    // The quoted query, alone or between zero-width word bounds: every match starts at it.
    mSearcher.setMatchesStartAtLiteral(!mRegularExpression);
    mLibrary->setSearchParams(params);
    mLibrary->initSearchResults();
    return true;
}

void SearchTaskIOS::run() {
    try {
        mSearcher.search();
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(std::string("search ended by a failure: ") + error.what());
    }
}

std::shared_ptr<common::SearchParameters> SearchTaskIOS::getSearchParams() {
    auto params = std::make_shared<common::SearchParameters>();
    const common::String text = mSearchText.isNull() ? common::String(u"") : mSearchText.trim();
    // The query as typed names references and makes the pattern, which the searcher folds as
    // it folds the text.
    params->setSearchText(text);
    params->setSearchRegEx(getRegExPatternString(text));
    params->setMatchWholeWords(mWholeWords);
    params->setMatchAccents(mAccents);
    params->setSearchOptions(kSearchOptions);
    return params;
}

common::String SearchTaskIOS::getRegExPatternString(const common::String& text) const {
    // Quoted, the query cannot bring groups of its own that would shift the marks, nor a
    // pattern that backtracks without end.
    const common::String body = mRegularExpression ? (text.isNull() ? common::String(u"") : text)
                                                   : common::Regex::quote(text);
    if (!mWholeWords) return u"(" + body + u")";
    return common::String(kWordStart) + u"(" + body + u")" + kWordEnd;
}

void SearchTaskIOS::onFoundResult(std::shared_ptr<const rizezivor::SearchResult> result) {
    // The searcher's start-of-book signal carries no result.
    if (!result) return;
    if (mCancelled.load()) return;
    if (!mDeliverOnMainQueue) {
        if (auto listener = mCallback.lock()) listener->onSearchResult(*result);
        return;
    }
    platform::mainQueue().post([live = mLive, listener = mCallback, result = std::move(result)]() {
        if (!live->load()) return;
        if (auto target = listener.lock()) target->onSearchResult(*result);
    });
}

std::shared_ptr<rizezivor::DisplayWriter> SearchTaskIOS::getDisplayWriter() { return mSearchWriter; }

void SearchTaskIOS::loadBook(const std::shared_ptr<rizezivor::BookCollection>& collection,
                             const std::shared_ptr<rizezivor::Book>& book) {
    // After cancel() the remaining books are only walked, so the search ends quickly.
    if (!mFactory || mCancelled.load()) return;
    try {
        mFactory->loadBookIfNotAlready(collection, book);
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(std::string("search could not load a book: ") + error.what());
    }
}

common::String SearchTaskIOS::getBookSourceStamp(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                                 const std::shared_ptr<rizezivor::Book>& book) {
    return mFactory ? mFactory->getBookSourceStamp(collection, book) : common::String();
}

void SearchTaskIOS::loadChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                const std::shared_ptr<rizezivor::Book>& book,
                                const std::shared_ptr<rizezivor::Chapter>& chapter) {
    if (!mFactory || mCancelled.load()) return;
    try {
        mFactory->loadChapterIfNotAlready(collection, book, chapter, RizezivorFactoryIOS::LOAD_JUST_THIS_CHAPTER);
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(std::string("search could not load a chapter: ") + error.what());
    }
}

} // namespace ios
