#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace app {

class AudioInfo;
class Book;

/// The app's audio controller: one per application context, made on its first request. The
/// playback itself belongs to the reading screen's audio parts; until they exist the requests
/// that pages pass on do nothing.
class AudioManager {
public:
    virtual ~AudioManager() = default;

    /// Moves the chapter audio to the verse (of the referenced book when one is given).
    virtual void setAudioToVerse(const common::String& verseNumber, const std::shared_ptr<Book>& referencedBook) {
        (void)verseNumber;
        (void)referencedBook;
    }
    virtual void resetAudioIfNeeded() {}
    /// Plays an audio file of the publication's assets, named by one path component.
    virtual void playAssetAudio(const common::String& fileName) { (void)fileName; }
    virtual void playAudioClip(const std::shared_ptr<Book>& book, const AudioInfo& audioInfo, bool quizClip) {
        (void)book;
        (void)audioInfo;
        (void)quizClip;
    }
    /// How long the audio of a page of the book plays, in seconds; 0 when unknown.
    virtual double getAudioPageDuration(const std::shared_ptr<Book>& book, int64_t chapterNumber) {
        (void)book;
        (void)chapterNumber;
        return 0;
    }
};

}  // namespace app
