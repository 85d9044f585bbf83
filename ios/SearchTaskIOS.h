#pragma once

#include "common/text/String.h"
#include "rizezivor/search/RizezivorSearcher.h"
#include "rizezivor/search/SearchInitiator.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace common {
class SearchParameters;
}

namespace rizezivor {
class AppLibrary;
class Reference;
}

namespace ios {

class DisplayWriterIOS;
class OnIOSSearch;
class RizezivorFactoryIOS;

/// The platform's side of a text search: turns the reader's query and options into the
/// library's search parameters, runs the library searcher, loads books and chapters for it
/// through the platform factory and hands each hit to the app's listener.
///
/// Safety decisions:
/// - The query is matched literally (quoted) unless the reader asked for a regular expression
///   (setRegularExpression); either way the pattern is compiled with a time limit, and a
///   pattern that runs past it ends the search like one that does not compile.
/// - The search runs on its own thread with its own page writer: a page writer keeps state
///   between calls, so the app's shared writer is never used off the main thread. The writer
///   given to the constructor is kept only as the app's.
///
/// Threads. startSearch runs the search on the calling thread and calls the listener there.
/// startSearchInBackground runs it on a thread the task owns and posts each hit to the main
/// queue; the posted work holds only shared state (the hit, a weak reference to the listener
/// and a liveness flag), never the task, so hits that arrive after cancel() or after the task
/// is gone are dropped. setPaused and cancel come from the main thread; the destructor
/// cancels and joins.
class SearchTaskIOS : public rizezivor::SearchInitiator {
public:
    SearchTaskIOS(std::shared_ptr<rizezivor::AppLibrary> library, std::shared_ptr<rizezivor::DisplayWriter> writer,
                  std::shared_ptr<RizezivorFactoryIOS> factory, std::shared_ptr<OnIOSSearch> callback);
    ~SearchTaskIOS() override;
    SearchTaskIOS(const SearchTaskIOS&) = delete;
    SearchTaskIOS& operator=(const SearchTaskIOS&) = delete;

    /// One whole search on the calling thread; the listener hears each hit during the call. A
    /// text that is blank once trimmed searches nothing. Always true.
    bool startSearch(const common::String& text, bool wholeWords, bool accents);
    /// The same search on the task's own thread; each hit, then `onFinished` (when given), is
    /// posted to the main queue. A search this task started before is waited for first.
    void startSearchInBackground(const common::String& text, bool wholeWords, bool accents,
                                 std::function<void()> onFinished = {});
    /// Stops for good: pauses the searcher, loads nothing more, drops hits not yet delivered
    /// and waits for the background thread (which then only walks the remaining books).
    void cancel();
    bool isRunning() const noexcept { return mRunning.load(); }

    void setPaused(bool paused) { mSearcher.setPaused(paused); }
    /// Limits the search to the books of one group ("OT", "NT"); "" searches every book.
    void setBookGroup(const common::String& group) { mSearcher.setBookGroup(group); }
    /// True: the query is used as a regular expression; false (the default): matched literally.
    void setRegularExpression(bool regularExpression) { mRegularExpression = regularExpression; }
    bool isRegularExpression() const noexcept { return mRegularExpression; }

    /// The parameters of the kept query and flags; the searcher folds the pattern as it folds
    /// the searched text (accents when they are ignored, typographic quotes always).
    std::shared_ptr<common::SearchParameters> getSearchParams();
    /// The pattern for the text under the kept whole-words flag: the hit alone in one group,
    /// or between a leading and a trailing boundary group.
    common::String getRegExPatternString(const common::String& text) const;
    /// Book name, chapter and verses in the collection's numerals and direction; "" on failure.
    common::String getReferenceTitle(const rizezivor::Reference& reference,
                                     const std::shared_ptr<rizezivor::BookCollection>& collection) const;
    /// The format filled with the count by the safe formatter ("%d", "%,d", "%%"). "%,d" groups
    /// the digits as ICU's default locale does (taken from the environment: 1,234 in en_US,
    /// 1.234 in de_DE). The plain digits when the format cannot be used.
    static common::String getResultsString(std::int32_t count, const common::String& format);

    // Called by the searcher on the search thread.
    void onFoundResult(std::shared_ptr<const rizezivor::SearchResult> result) override;
    std::shared_ptr<rizezivor::DisplayWriter> getDisplayWriter() override;
    void loadBook(const std::shared_ptr<rizezivor::BookCollection>& collection,
                  const std::shared_ptr<rizezivor::Book>& book) override;
    void loadChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                     const std::shared_ptr<rizezivor::Book>& book,
                     const std::shared_ptr<rizezivor::Chapter>& chapter) override;
    common::String getBookSourceStamp(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                      const std::shared_ptr<rizezivor::Book>& book) override;

    const common::String& getSearchText() const noexcept { return mSearchText; }

private:
    /// Keeps the text and flags and hands the library its parameters; false when blank.
    bool prepare(const common::String& text, bool wholeWords, bool accents);
    /// Runs the searcher; a failure is logged, never thrown out of the search thread.
    void run();

    std::shared_ptr<rizezivor::DisplayWriter> mAppWriter;
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::shared_ptr<RizezivorFactoryIOS> mFactory;
    std::weak_ptr<OnIOSSearch> mCallback;
    bool mWholeWords = false;
    bool mAccents = false;
    bool mRegularExpression = false;
    common::String mSearchText;
    /// The task's own page writer, made with the task on the creating thread.
    std::shared_ptr<DisplayWriterIOS> mSearchWriter;
    rizezivor::RizezivorSearcher mSearcher;

    bool mDeliverOnMainQueue = false;
    std::atomic<bool> mCancelled{false};
    std::atomic<bool> mRunning{false};
    /// Counts the background searches started (on the main thread), so that a search's end
    /// says it stopped only while no later search runs.
    std::uint64_t mBackgroundRuns = 0;
    /// Cleared by cancel(); work already posted to the main queue tests it before it runs.
    std::shared_ptr<std::atomic<bool>> mLive = std::make_shared<std::atomic<bool>>(true);
    std::thread mThread;
};

} // namespace ios
