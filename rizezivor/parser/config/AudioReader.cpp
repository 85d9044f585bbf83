#include "rizezivor/parser/config/ConfigAreas.h"

#include <algorithm>
#include <limits>

#include "common/media/AudioClips.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/resources/ResourceCollection.h"

namespace rizezivor {

using common::AudioFileInfo;
using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Tag = RizezivorConfigTag;

// A whole number attribute that must be plain decimal digits. Anything else (a sign, letters,
// a number too large) is reported and gives the default, so that the rest is still read.
int64_t readDigitsAttribute(RizezivorConfigHandler& handler, const XmlAttributes& attributes, const String& name,
                            int64_t defaultValue) {
    String text = attributes.getValue(name);
    if (text.isNull()) return defaultValue;
    if (StringUtils::isPositiveInteger(text)) return handler.getLongAttribute(attributes, name, defaultValue);
    handler.reportProblem(u"Not a whole number in attribute " + name + u" of " + handler.getCurrentTag() + u": \"" +
                          text + u"\"");
    return defaultValue;
}

String getDefaultAudioSourceId(const RizezivorConfigHandler& handler) {
    Config* config = handler.getConfig();
    return config ? config->getAudioSources().getDefaultId() : String(u"");
}

void startAudio(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    handler.handleAudioStartElement(attributes);
}

bool endAudio(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentAudio(nullptr);
    return true;
}

void startBackgroundFilename(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    handler.readAudioFileAttributes(attributes);
}

bool endBackgroundFilename(RizezivorConfigHandler& handler, const String& text) {
    const auto& audio = handler.getCurrentAudio();
    if (!audio || !handler.acceptFilename(text)) return true;
    auto file = audio->getBackgroundAudioFile();
    file->setDuration(handler.getFileLength());
    file->setAudioFileSize(handler.getFileSize());
    file->setVolume(handler.getFileVolume());
    file->setFilename(text);
    if (StringUtils::isNotBlank(handler.getObfFilename())) file->setFilename(handler.getObfFilename(), true);
    handler.setDefaultFileSourceIdIfBlank();
    file->setAudioSourceId(handler.getFileSourceId());
    return true;
}

bool endTimingFilename(RizezivorConfigHandler& handler, const String& text) {
    if (handler.getCurrentAudio() && handler.acceptFilename(text)) handler.getCurrentAudio()->setTimingFilename(text);
    return true;
}

bool endAudioSection(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentAudioSection(nullptr);
    return true;
}

void startAudioChapters(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    if (!value.isNull() && handler.getCurrentBook()) handler.getCurrentBook()->setAudioOnlyChapters(value);
}

bool endAudioImageFilename(RizezivorConfigHandler& handler, const String& text) {
    if (handler.getCurrentBook() && handler.acceptFilename(text)) {
        handler.getCurrentBook()->setAudioOnlyImageFilename(text);
    }
    return true;
}

void startAudioStoryBook(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String text = attributes.getValue(u"mode");
    if (!handler.getCurrentBook() || text.isNull()) return;
    if (auto mode = StoryBookAudioMode::fromString(text)) {
        handler.getCurrentBook()->setStoryBookAudioMode(*mode);
    } else {
        // Keeps the mode the book had, so that a writer always has a text to write.
        handler.reportProblem(u"Unknown story book audio mode: \"" + text + u"\"");
    }
}

// One audio file named by a story book, counted over its chapter audio and its sections.
int countNamedAudioFiles(Book& book) {
    int count = 0;
    for (const auto& audio : book.getAudioInfoList()) {
        if (audio->hasAudioFilename()) ++count;
    }
    for (const auto& section : book.getAudioSections()) {
        if (section->getAudioFile() && section->getAudioFile()->hasFilename()) ++count;
    }
    return count;
}

} // namespace

void registerAudioElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(Tag::AUDIO, startAudio)
        .onEnd(Tag::AUDIO, endAudio)
        .onStart(Tag::BACKGROUND_FILENAME, startBackgroundFilename)
        .onEnd(Tag::BACKGROUND_FILENAME, endBackgroundFilename)
        .onEnd(Tag::TIMING_FILENAME, endTimingFilename)
        .onEnd(Tag::AUDIO_SECTION, endAudioSection)
        .onEnd(Tag::AUDIO_SECTIONS, endAudioSection)
        .onStart(Tag::AUDIO_CHAPTERS, startAudioChapters)
        .onEnd(Tag::AUDIO_IMAGE_FILENAME, endAudioImageFilename)
        .onStart(Tag::AUDIO_STORY_BOOK, startAudioStoryBook);
}

int32_t RizezivorConfigHandler::getPageChapterNumberOfCurrentBook() const {
    if (mCurrentChapterNumber < 0 || !mCurrentBook) return -1;
    return mChapterNumberBook.lock() == mCurrentBook ? mCurrentChapterNumber : -1;
}

void RizezivorConfigHandler::setPageChapterNumber(int32_t number) {
    mCurrentChapterNumber = number;
    mChapterNumberBook = mCurrentBook;
}

void RizezivorConfigHandler::handleAudioStartElement(const XmlAttributes& attributes) {
    mCurrentAudio = nullptr;
    mCurrentAudioClip = nullptr;
    if (!mCurrentBook) {
        if (mLibrary) {
            mCurrentAudioClip = mLibrary->getAudioClips().addAudioClip(String(u""));
        }
        return;
    }
    if (getParentTag() == u"audio-files") {
        mCurrentAudioClip = mCurrentBook->getAudioClips().addAudioClip(String(u""));
        return;
    }
    // A chapter attribute gives the number; without it the page being read does. A negative
    // or unreadable number is reported and makes no chapter audio.
    int32_t number = getPageChapterNumberOfCurrentBook();
    String chapter = attributes.getValue(u"chapter");
    if (!chapter.isNull()) {
        number = getIntAttribute(attributes, u"chapter", -1);
        if (number < 0 && parseInt(chapter)) reportProblem(u"Negative chapter number in audio: \"" + chapter + u"\"");
    }
    if (number < 0) return;
    mCurrentAudio = mCurrentBook->addAudio(number);
    mCurrentAudio->getAudioFile()->setAudioSourceId(String(u""));
    mHasAudioFiles = true;

    String background = attributes.getValue(u"background");
    if (!background.isNull()) {
        if (auto mode = BackgroundAudioMode::fromString(background)) {
            mCurrentAudio->setBackgroundAudioMode(*mode);
        } else {
            reportProblem(u"Unknown background audio mode: \"" + background + u"\"");
        }
    }
    String duration = attributes.getValue(u"duration");
    if (!duration.isNull()) mCurrentAudio->setDurationSeconds(duration);
}

void RizezivorConfigHandler::readAudioFileAttributes(const XmlAttributes& attributes) {
    mFileId = attributes.getValue(u"id");
    mFileSourceId = attributes.getValue(u"src");
    mFileReference = attributes.getValue(u"ref");
    mFileLength = static_cast<int32_t>(std::clamp<int64_t>(readDigitsAttribute(*this, attributes, u"len", 0), 0,
                                                           std::numeric_limits<int32_t>::max()));
    mFileSize = readDigitsAttribute(*this, attributes, u"size", 0);
    mFileVolume = static_cast<int32_t>(
        std::clamp<int64_t>(readDigitsAttribute(*this, attributes, u"volume", AudioFileInfo::MAX_VOLUME), 0,
                            std::numeric_limits<int32_t>::max()));
    mObfFilename = attributes.getValue(u"obf");
}

void RizezivorConfigHandler::startFilename(const XmlAttributes& attributes) {
    common::ConfigHandler::startFilename(attributes);
    readAudioFileAttributes(attributes);
}

void RizezivorConfigHandler::endFilename(const String& text) {
    common::ConfigHandler::endFilename(text);
    const String& parent = getParentTag();
    if (!isSafeFilename(text)) {
        // Reported by the common step already; no owner takes the name.
    } else if (isBookFilenameTag(parent)) {
        endBookFilename(text);
    } else if (Tag::AUDIO.matchesTag(parent)) {
        endAudioFilename(text);
    } else if ((Tag::AUDIO_SECTIONS.matchesTag(parent) || Tag::AUDIO_SECTION.matchesTag(parent)) && mCurrentBook) {
        endAudioSectionFilename(text);
    } else if (Tag::PLAN.matchesTag(parent) && mCurrentPlan) {
        mCurrentPlan->setPlanFilename(text);
    } else if (Tag::RESOURCE_COLLECTION.matchesTag(parent) && mCurrentResourceCollection) {
        mCurrentResourceCollection->setFilename(text);
    }
    mFileSourceId = String();
    mFileReference = String();
}

void RizezivorConfigHandler::setDefaultFileSourceIdIfBlank() {
    if (StringUtils::isBlank(mFileSourceId)) mFileSourceId = getDefaultAudioSourceId(*this);
}

void RizezivorConfigHandler::endAudioFilename(const String& filename) {
    setDefaultFileSourceIdIfBlank();
    if (mCurrentAudio) {
        if (auto file = getAudioFileInfoForCurrentAudio()) setAudioFileInfo(*file, filename);
    } else if (mCurrentAudioClip) {
        mCurrentAudioClip->setAudioSourceId(mFileSourceId);
        mCurrentAudioClip->setDuration(mFileLength);
        mCurrentAudioClip->setFilename(filename);
        mCurrentAudioClip->setFilename(mObfFilename, true);
    }
}

std::shared_ptr<AudioFileInfo> RizezivorConfigHandler::getAudioFileInfoForCurrentAudio() {
    if (!mCurrentAudio) return nullptr;
    if (StringUtils::isNotBlank(mFileId)) {
        auto file = mCurrentAudio->addAudioFile();
        file->setId(mFileId);
        setCurrentBookStoryAudioModeToFilePerPhrase();
        return file;
    }
    return mCurrentAudio->getAudioFile();
}

void RizezivorConfigHandler::setAudioFileInfo(AudioFileInfo& audioFile, const String& filename) {
    audioFile.setDuration(mFileLength);
    audioFile.setAudioFileSize(mFileSize);
    audioFile.setVolume(mFileVolume);
    audioFile.setAudioSourceId(mFileSourceId);
    audioFile.setFilename(filename);
    if (StringUtils::isNotBlank(mObfFilename)) audioFile.setFilename(mObfFilename, true);
}

void RizezivorConfigHandler::setCurrentBookStoryAudioModeToFilePerPhrase() {
    if (mCurrentBook && mCurrentBook->getStoryBookAudioMode() != StoryBookAudioMode::FILE_PER_PHRASE) {
        mCurrentBook->setStoryBookAudioMode(StoryBookAudioMode::FILE_PER_PHRASE);
    }
}

void RizezivorConfigHandler::endAudioSectionFilename(const String& filename) {
    setDefaultFileSourceIdIfBlank();
    if (StringUtils::isBlank(mFileReference)) return;
    auto section = mCurrentBook->getAudioSections().addAudioSection(std::make_shared<Reference>(mFileReference));
    setAudioFileInfo(*section->getAudioFile(), filename);
    mCurrentAudioSection = section;
}

void RizezivorConfigHandler::addAudioInfoIfDefaultSourceIsVozo() {
    if (!mCurrentBook || !mConfig) return;
    auto source = mConfig->getAudioSources().getDefault();
    if (!source || source->getType() != common::AudioSourceType::VOZO) return;
    const String& bookId = mCurrentBook->getBookId();
    if (!BookCodes::isNewTestamentBook(bookId)) return;
    const String sourceId = mConfig->getAudioSources().getDefaultId();
    const int chapterCount = BookCodes::getNumChaptersFromBookCode(bookId);
    for (int number = 1; number <= chapterCount; ++number) {
        if (!mCurrentBook->getAudioForChapter(number)) mCurrentBook->addAudio(number, sourceId);
    }
}

void RizezivorConfigHandler::endBookAudio() {
    if (!mCurrentBook) return;
    if (!mLibrary || !mLibrary->isTomewright()) addAudioInfoIfDefaultSourceIsVozo();
    if (mCurrentBook->isStoryBook() && mCurrentBook->getStoryBookAudioMode() == StoryBookAudioMode::NONE &&
        countNamedAudioFiles(*mCurrentBook) == 1) {
        mCurrentBook->setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    }
}

} // namespace rizezivor
