#pragma once

#include "common/text/String.h"
#include "rizezivor/audio/AudioFileManagerCommon.h"

#include <cstdint>
#include <memory>

namespace common {
class AudioSource;
class FileManagerCommon;
}  // namespace common

namespace rizezivor {
class AppLibrary;
class AudioInfo;
class Book;
class Chapter;
class Config;
class Timing;
}  // namespace rizezivor

namespace ios {

class FileManagerIOS;

/// Audio timings on this platform: loads a chapter's timing file and finds the timing that
/// the audio controls move to (phrases, sections, following chapters, story-book pages).
///
/// Navigation kinds are the values of ios::AudioNavigation (AudioNavigation.h); any other
/// value gives no timing. A navigation result of null tells the caller that the move leaves
/// the chapter (or the page range): it then enters the neighbouring chapter and asks
/// getNextTimingInSubsequentChapter. All calls come on the main thread.
class AudioFileManagerIOS : public rizezivor::AudioFileManagerCommon {
public:
    using TimingPtr = std::shared_ptr<rizezivor::Timing>;

    /// A manager without library, file manager, assets or configuration: it loads nothing
    /// and navigation that needs the marker table gives none.
    AudioFileManagerIOS();
    /// `config` gives the marker table that decides where sections begin (null: navigation
    /// gives none). The library's own configuration can be passed as an aliasing pointer:
    /// std::shared_ptr<Config>(library, &library->getConfig()).
    AudioFileManagerIOS(std::shared_ptr<rizezivor::AppLibrary> library,
                        std::shared_ptr<common::FileManagerCommon> fileManager, const common::String& assetsPath,
                        std::shared_ptr<rizezivor::Config> config);
    virtual ~AudioFileManagerIOS();

    /// Loads the timing file of the chapter when its audio names one and has no timings yet.
    void loadAudioTimingsForChapter(const std::shared_ptr<rizezivor::Book>& book,
                                    const std::shared_ptr<rizezivor::Chapter>& chapter) override;

    /// The assets path, "/" and the name, through the file manager's contained join; null
    /// (logged) for a name that could leave the assets folder, or without an assets path.
    common::String getAudioFilename(const common::String& filename) override;
    /// No external storage on this platform: always null.
    common::String getAudioFilenameFromExternalStorage(const std::shared_ptr<rizezivor::Book>& book,
                                                       const std::shared_ptr<common::AudioSource>& source,
                                                       const common::String& filename) override;

    /// The timing to move to inside the chapter; null when the move leaves it.
    TimingPtr getNextTimingInChapter(int kind, const TimingPtr& timing, const std::shared_ptr<rizezivor::Book>& book,
                                     const std::shared_ptr<rizezivor::Chapter>& chapter);
    /// The timing to start at in a chapter just entered from its neighbour.
    TimingPtr getNextTimingInSubsequentChapter(int kind, const std::shared_ptr<rizezivor::Book>& book,
                                               const std::shared_ptr<rizezivor::Chapter>& chapter);
    /// The timing to move to in a story book whose pages share one audio file. The current
    /// page is accepted and not used.
    TimingPtr getNextTimingInStorybook(int kind, const TimingPtr& timing, const std::shared_ptr<rizezivor::Book>& book,
                                       const std::shared_ptr<rizezivor::Chapter>& current,
                                       const std::shared_ptr<rizezivor::Chapter>& next,
                                       const std::shared_ptr<rizezivor::Chapter>& previous);

    /// Gives each timing of the chapter its phrase text.
    void addTextToTimings(const std::shared_ptr<rizezivor::Book>& book,
                          const std::shared_ptr<rizezivor::Chapter>& chapter, bool includeSectionHeadings);
    /// The audio info's background mode as the app's number (AudioBackgroundNumber): none 0,
    /// play 1, continue 2.
    static int getBackgroundMode(const rizezivor::AudioInfo* audioInfo);
    /// Gives a last timing written without an end (start equals end) the duration as its end.
    static void setLastTimingEnd(rizezivor::AudioInfo* audioInfo, std::int32_t durationMs);

    const common::String& getAssetsPath() const noexcept { return mAssetsPath; }
    const std::shared_ptr<rizezivor::Config>& getMarkerConfig() const noexcept { return mConfig; }

private:

    common::String mAssetsPath;
    std::shared_ptr<rizezivor::Config> mConfig;
};

}  // namespace ios
