#pragma once

#include "app/analytics/AnalyticsEvent.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace common {
class AnalyticsEventBase;
}

namespace rizezivor {
class Reference;
}

namespace app {

class AnalyticsManager;
class AudioInfo;
class Book;

/// The app's one entry for recording what the reader does. The gate is the analytics manager
/// of the container's context in a container app, else of the shared context: while it is
/// off nothing is built. Events go to the loaded app's manager; pause and resume to the gate's.
/// Main thread only.
class AnalyticsSupport {
public:
    /// A screen view is sent only when no newer one is asked for within this time.
    static constexpr std::chrono::milliseconds kScreenViewDelay{5000};

    static AnalyticsSupport& sharedInstance();

    std::int64_t getScreenCounts() const { return mScreenCounts; }

    /// Records a share-content event with the content type and, when the reference names
    /// them, its collection, book, chapter and verses.
    void trackShareContent_contentType_reference(const AnalyticsEvent::ShareType& contentType,
                                                 const rizezivor::Reference* reference);
    /// Records a screen view of the book's chapter 5 s later, unless a newer one was asked for.
    void trackScreenView(const std::shared_ptr<Book>& book, int chapterNumber);
    /// With a tracking player in use: gives its tracker the play and duration events of the
    /// chapter's audio (DAM id, "server" or "local", and the book's attributes).
    void trackAudioEvents_audioInfo_book_chapterNumber(const AudioInfo& audioInfo, const Book& book,
                                                       int chapterNumber);
    /// Records that the app was shared as a link.
    void trackShare();
    void onPause();
    void onResume();

    /// Sets the book's collection, id, abbreviation (its name when that is empty), the chapter
    /// and, in a container app, the loaded app's project name.
    static void updateEventBase(common::AnalyticsEventBase& event, const Book& book, int chapterNumber);

private:
    AnalyticsSupport() = default;
    /// The gate's manager while analytics is on; none while off or without a context.
    static AnalyticsManager* gateManager();
    /// The manager of the app that is loaded.
    static AnalyticsManager* appManager();
    void sendScreenView(const Book& book, int chapterNumber);

    std::int64_t mScreenCounts = 0;
};

}  // namespace app
