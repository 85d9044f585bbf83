#pragma once

#include "common/text/String.h"
#include "rizezivor/library/TimingLevel.h"
#include "rizezivor/phrases/PhrasesExportType.h"
#include "rizezivor/phrases/SyncTaskAdjustBoundaryAlgorithm.h"
#include "rizezivor/phrases/SyncTaskDetect.h"
#include "rizezivor/phrases/SyncTaskProcessingMode.h"
#include "rizezivor/phrases/SyncTool.h"
#include "rizezivor/phrases/TimingFolderType.h"

#include <memory>
#include <vector>

namespace common {
class Changes;
}

namespace rizezivor {

class AppLibrary;
class AudioInfo;
class Book;
class BookCollection;

/// The settings of one phrase job: how the phrase splitter cuts and labels a chapter's text
/// (phrase-end characters, phrase letters, section headings, verse level), which phrase list
/// is exported and where, and the settings of a text-audio synchronisation job (tool, folders,
/// language, head and tail detection, boundary adjustment). It refers to the library, book
/// and audio; it does not own them. The four detection records belong to it.
class PhrasesInfo {
public:
    using AudioList = std::vector<std::shared_ptr<AudioInfo>>;

    PhrasesInfo();

    const PhrasesExportType& getExportType() const noexcept { return mExportType; }
    void setExportType(const PhrasesExportType& type) noexcept { mExportType = type; }
    /// Section headings s and is become phrases of their own.
    bool isIncludeSectionHeadings() const noexcept { return mIncludeSectionHeadings; }
    void setIncludeSectionHeadings(bool include) noexcept { mIncludeSectionHeadings = include; }
    /// Whether a verse's phrases carry letters (3a, 3b): the flag, or an export type (TAB,
    /// ZUDURE) whose lists always carry them.
    bool isIncludeAbcInPhraseMarkers() const noexcept;
    void setIncludeAbcInPhraseMarkers(bool include) noexcept { mIncludeAbcInPhraseMarkers = include; }
    /// PHRASE_LEVEL unless set; VERSE_LEVEL joins a verse's phrases into one entry.
    const TimingLevel& getTimingLevel() const noexcept { return mTimingLevel; }
    void setTimingLevel(const TimingLevel& level) noexcept { mTimingLevel = level; }
    /// The phrase-end characters as configured, before preparation.
    const common::String& getPhraseEndingChars() const noexcept { return mPhraseEndingChars; }
    void setPhraseEndingChars(const common::String& chars) { mPhraseEndingChars = chars; }
    const common::String& getOutputFolder() const noexcept { return mOutputFolder; }
    void setOutputFolder(const common::String& folder) { mOutputFolder = folder; }
    bool isZudure() const noexcept { return mExportType == PhrasesExportType::ZUDURE; }

    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    void setLibrary(std::shared_ptr<AppLibrary> library) { mLibrary = std::move(library); }
    /// The synchronisation change rules of the library's configuration; null without a library.
    common::Changes* getSyncChanges() const;
    const std::shared_ptr<BookCollection>& getBookCollection() const noexcept { return mBookCollection; }
    void setBookCollection(std::shared_ptr<BookCollection> collection) { mBookCollection = std::move(collection); }
    bool hasBookCollection() const noexcept { return mBookCollection != nullptr; }
    const std::shared_ptr<Book>& getBook() const noexcept { return mBook; }
    void setBook(std::shared_ptr<Book> book) { mBook = std::move(book); }
    bool hasBook() const noexcept { return mBook != nullptr; }
    /// Chapter audio of the job; null until set.
    const std::shared_ptr<AudioList>& getAudioList() const noexcept { return mAudioList; }
    void setAudioList(std::shared_ptr<AudioList> list) { mAudioList = std::move(list); }

    const SyncTool& getSyncTool() const noexcept { return mSyncTool; }
    void setSyncTool(const SyncTool& tool) noexcept { mSyncTool = tool; }
    const SyncTaskProcessingMode& getProcessingMode() const noexcept { return mProcessingMode; }
    void setProcessingMode(const SyncTaskProcessingMode& mode) noexcept { mProcessingMode = mode; }
    const common::String& getZudureFolder() const noexcept { return mZudureFolder; }
    void setZudureFolder(const common::String& folder) { mZudureFolder = folder; }
    const common::String& getZudureVersion() const noexcept { return mZudureVersion; }
    void setZudureVersion(const common::String& version) { mZudureVersion = version; }
    const common::String& getEspeakDataFolder() const noexcept { return mEspeakDataFolder; }
    void setEspeakDataFolder(const common::String& folder) { mEspeakDataFolder = folder; }
    bool hasEspeakDataFolder() const noexcept;
    const common::String& getEspeakNgVoiceFile() const noexcept { return mEspeakNgVoiceFile; }
    void setEspeakNgVoiceFile(const common::String& file) { mEspeakNgVoiceFile = file; }
    const TimingFolderType& getTimingsOutputFolderType() const noexcept { return mTimingsOutputFolderType; }
    void setTimingsOutputFolderType(const TimingFolderType& type) noexcept { mTimingsOutputFolderType = type; }
    const common::String& getTimingsOutputFolder() const noexcept { return mTimingsOutputFolder; }
    void setTimingsOutputFolder(const common::String& folder) { mTimingsOutputFolder = folder; }
    const common::String& getLanguageCode() const noexcept { return mLanguageCode; }
    void setLanguageCode(const common::String& code) { mLanguageCode = code; }
    bool hasLanguageCode() const noexcept;

    SyncTaskDetect& getDetectHeadChapter1() noexcept { return mDetectHeadChapter1; }
    SyncTaskDetect& getDetectHeadChapter2() noexcept { return mDetectHeadChapter2; }
    SyncTaskDetect& getDetectTailChapter1() noexcept { return mDetectTailChapter1; }
    SyncTaskDetect& getDetectTailChapter2() noexcept { return mDetectTailChapter2; }
    const SyncTaskAdjustBoundaryAlgorithm& getAdjustBoundaryAlgorithm() const noexcept { return mAdjustBoundaryAlgorithm; }
    void setAdjustBoundaryAlgorithm(const SyncTaskAdjustBoundaryAlgorithm& algorithm) noexcept {
        mAdjustBoundaryAlgorithm = algorithm;
    }
    double getAdjustBoundaryValue() const noexcept { return mAdjustBoundaryValue; }
    void setAdjustBoundaryValue(double value) noexcept { mAdjustBoundaryValue = value; }

private:
    PhrasesExportType mExportType = PhrasesExportType::NONE;
    bool mIncludeSectionHeadings = false;
    bool mIncludeAbcInPhraseMarkers = false;
    TimingLevel mTimingLevel = TimingLevel::PHRASE_LEVEL;
    common::String mPhraseEndingChars{u""};
    common::String mOutputFolder;
    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<BookCollection> mBookCollection;
    std::shared_ptr<Book> mBook;
    std::shared_ptr<AudioList> mAudioList;
    SyncTool mSyncTool = SyncTool::ZUDURE;
    SyncTaskProcessingMode mProcessingMode = SyncTaskProcessingMode::MULTIPLE_TASKS;
    common::String mZudureFolder;
    common::String mZudureVersion{u""};
    common::String mEspeakDataFolder;
    common::String mEspeakNgVoiceFile;
    TimingFolderType mTimingsOutputFolderType = TimingFolderType::APP_DATA;
    common::String mTimingsOutputFolder{u""};
    common::String mLanguageCode{u"eo"};
    SyncTaskDetect mDetectHeadChapter1;
    SyncTaskDetect mDetectHeadChapter2;
    SyncTaskDetect mDetectTailChapter1;
    SyncTaskDetect mDetectTailChapter2;
    SyncTaskAdjustBoundaryAlgorithm mAdjustBoundaryAlgorithm = SyncTaskAdjustBoundaryAlgorithm::PERCENT_50;
    double mAdjustBoundaryValue = 50.0;
};

} // namespace rizezivor
