#pragma once

#include "app/analytics/AnalyticsEvent.h"

#include <cstdint>
#include <memory>

namespace rizezivor {
class Reference;
}

namespace app {

class AnalyticsManager;
class AudioInfo;
class Book;

/// The app's one entry for recording what the reader does. Events go to the analytics manager
/// of the shared application context and are dropped while analytics is off or no context
/// exists. Main thread only.
class AnalyticsSupport {
public:
    static AnalyticsSupport& sharedInstance();

    /// Records a share-content event with the content type and, when the reference names
    /// them, its collection, book, chapter and verses. Nothing while analytics is off.
    void trackShareContent_contentType_reference(const AnalyticsEvent::ShareType& contentType,
                                                 const rizezivor::Reference* reference);

    /// Records a screen view of the book's chapter. Nothing while analytics is off.
    void trackScreenView(const std::shared_ptr<Book>& book, int64_t chapterNumber);
    /// With analytics on and a tracking player in use: gives its tracker the play and duration
    /// events of the chapter's audio (collection, book, chapter, and "server" or "local").
    void trackAudioEvents_audioInfo_book_chapterNumber(const AudioInfo& audioInfo, const Book& book,
                                                       std::int64_t chapterNumber);

private:
    AnalyticsSupport() = default;
    /// The manager events go to now; none while analytics is off.
    static AnalyticsManager* enabledManager();
};

}  // namespace app
