#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace common {
class StringBuilder;
}  // namespace common

namespace rizezivor {
class AppLibrary;
class Book;
class BookCollection;
class Chapter;
class ConfigParser;
class ContentsDisplayWriter;
class LayoutDisplayWriter;
class Plan;
class Reference;
class RizezivorConfigWriter;
class SfmMarkerType;
class SfmMarkerTypeSet;
}  // namespace rizezivor

namespace ios {

class AnnotationsManagerIOS;
class AudioFileManagerIOS;
class DisplayWriterIOS;
class FileManagerIOS;
class ResourceCallback;

/// The scripture library's factory on this platform: loads book-details files, books,
/// chapters, song indexes, plans and the contents menu through the file manager, prepares
/// the first chapter pages and answers small questions for the app.
///
/// Threads. The main thread loads for the screens; the search loads from its own thread.
/// Every load, clearForReload and scan of a book holds that book's lock (Book::getLock),
/// so a book is parsed once and never while another thread reads it. Annotation loading
/// and resource callbacks asked for on another thread are posted to the main queue.
class RizezivorFactoryIOS {
public:
    using BookPtr = std::shared_ptr<rizezivor::Book>;
    using CollectionPtr = std::shared_ptr<rizezivor::BookCollection>;
    using ChapterPtr = std::shared_ptr<rizezivor::Chapter>;

    static constexpr bool LOAD_MATCHING_CHAPTERS = true;
    static constexpr bool LOAD_JUST_THIS_CHAPTER = false;

    RizezivorFactoryIOS();
    virtual ~RizezivorFactoryIOS();

    // Wiring.
    void setAssetsPath(const common::String& assetsPath);
    void setLibrary(std::shared_ptr<rizezivor::AppLibrary> library);
    const std::shared_ptr<rizezivor::AppLibrary>& getLibrary() const { return mLibrary; }
    void setFileManager(std::shared_ptr<FileManagerIOS> fileManager);
    const std::shared_ptr<FileManagerIOS>& getFileManager() const { return mFileManager; }
    void setAudioManager(std::shared_ptr<AudioFileManagerIOS> audioManager);
    const std::shared_ptr<AudioFileManagerIOS>& getAudioManager() const { return mAudioManager; }
    void setAnnotationsManager(std::shared_ptr<AnnotationsManagerIOS> annotationsManager);
    void setCallback(std::shared_ptr<ResourceCallback> callback);

    // Text access.
    virtual common::String decrypt(const common::String& text);
    common::String getBookFilename(const common::String& filename) const;
    /// Whole text, or null when the file is missing or unreadable.
    common::String loadStringAndDecrypt(const common::String& nameOrPath);
    /// Lines, or none when the file is missing or unreadable.
    std::optional<std::vector<common::String>> loadStringsAndDecrypt(const common::String& nameOrPath);
    bool parseConfigFile(rizezivor::ConfigParser& parser, const common::String& filename,
                         const common::String& description);

    // Books and collections.
    int getNumberOfBookCollections() const;
    void loadBookIfNotAlready(const CollectionPtr& collection, const BookPtr& book);
    bool loadBook(const CollectionPtr& collection, const BookPtr& book);
    bool loadBookAndAllChapters(const CollectionPtr& collection, const BookPtr& book);
    bool loadBookFromAssetsFile(const CollectionPtr& collection, const BookPtr& book);
    /// The path, size and modification time of the USFM file a book is read from, as one text;
    /// null for a book read otherwise (audio only, added from the catalogue, a quiz) or whose
    /// file cannot be found.
    common::String getBookSourceStamp(const CollectionPtr& collection, const BookPtr& book) const;
    void loadAllBookDetailsConfig();
    void loadBookDetailsConfig(const CollectionPtr& collection, const BookPtr& book);
    static common::String getBcBookCode(const CollectionPtr& collection, const BookPtr& book);
    void loadAnnotationsForBook(const CollectionPtr& collection, const BookPtr& book,
                                const std::shared_ptr<AnnotationsManagerIOS>& annotationsManager);
    void loadSongBookIndex(const BookPtr& book);
    void loadAssociatedFiles(const BookPtr& book);
    void updateCurrentBook(const BookPtr& book, bool force);
    void clearCurrentBookCollections();
    void appendCurrentBookCollections(const CollectionPtr& collection);

    // Chapters and pages.
    void loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book, std::int32_t chapterNumber);
    void loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter);
    void loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter,
                                 bool loadMatching);
    void loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter,
                                 bool loadMatching, bool bookLoading);
    bool loadChapterFromAssetsFile(const CollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter);
    static std::int32_t getSavedChapterNumber() { return -1; }
    std::int32_t getChapterNumberToShowFirst() const;
    void prepareChapters(DisplayWriterIOS& writer, const BookPtr& book, const CollectionPtr& collection);
    common::String prepareChapter(DisplayWriterIOS& writer, const BookPtr& book, const ChapterPtr& chapter,
                                  const CollectionPtr& collection);
    common::String getChapter(DisplayWriterIOS& writer, const BookPtr& book, std::int32_t chapterNumber,
                              const CollectionPtr& collection);
    common::String getIntroduction(DisplayWriterIOS& writer, const CollectionPtr& collection, const BookPtr& book);
    ChapterPtr setCurrentChapter(const BookPtr& book, std::int32_t chapterNumber);

    /// The text of the file at the path as given (the app's own files, never publication
    /// names), read with this factory's decrypt. A read failure gives what was read; null
    /// when the file could not be opened.
    common::String loadExternalFileToStringBuilder(const common::String& path, bool encrypted);
    static common::String stringToCharSequence(const common::String& text) { return text; }

    // Other library hooks.
    /// Reads the plan's file from the assets into the plan, once (a loaded plan is left as it
    /// is); false when the plan names no file or its file is missing or unreadable. Throws
    /// std::invalid_argument without a plan, std::logic_error without a library or file manager.
    bool loadPlan(const std::shared_ptr<rizezivor::Plan>& plan);
    /// The plan chooser page for a tab, by a new plan page writer: "active" lists started
    /// plans, "available" the available, completed and stopped ones, "completed" the
    /// completed ones, any other name the available ones.
    common::String getHtmlForPlanChooserPage(const common::String& tabName);
    bool loadContentsFromAssetsFile();
    /// A new contents page writer for the library (export type APP) whose file-existence
    /// callback asks the file manager about the assets folder.
    std::shared_ptr<rizezivor::ContentsDisplayWriter> getContentsDisplayWriter();
    std::shared_ptr<rizezivor::LayoutDisplayWriter> getLayoutDisplayWriter();
    std::shared_ptr<rizezivor::RizezivorConfigWriter> getRizezivorConfigWriter();
    /// The verse text of the reference for a notification, written by a page writer of its
    /// own (the shared one may be busy on another thread); "" on any failure.
    common::String getVerseTextFromChapter(const rizezivor::Reference& reference, const CollectionPtr& collection);
    static bool isElementIncludedInNotification(const rizezivor::SfmMarkerTypeSet& markerTypes);
    /// The names in the assets' illustrations folder, sorted; none when it cannot be listed.
    std::optional<std::vector<common::String>> getIllustrationFilenamesFromAssets();
    bool hasAudio(const BookPtr& book, const ChapterPtr& chapter) const;
    bool hasBorder(const BookPtr& book, const ChapterPtr& chapter) const;
    /// Words "TL", "TP", "TR", "L", "R", "BL", "BT", "BR"; any other word means the top.
    common::String getBorderImageFilename(const common::String& positionWord, bool portrait) const;
    bool launchContentsAlways() const;
    bool contentsShowUpArrow() const;
    std::int32_t getSplashScreenDuration() const;
    /// The "Audio_Downloading" interface string with "%book" and "%chapter" replaced
    /// literally by the book name and the chapter number, or by "" when useBookName is false.
    common::String getDownloadingMessage(const common::String& bookName, std::int32_t chapterNumber,
                                         bool useBookName) const;
    static common::String getString(const common::String& stringId);
    static common::String getStringFormat(const common::String& stringId, const std::vector<common::String>& values);

    /// While held, the work that a load off the main thread hands to the main thread (the
    /// reading of annotation files, chapter callbacks) waits here instead of running beside
    /// the rest of the load; releasing runs it, in order, on the main thread. Holding is for
    /// a context that is loaded off the main thread before it is shared.
    void holdMainThreadWork();
    /// Ends the hold: called on the main thread, runs what waited there and then.
    void releaseMainThreadWork();

private:
    /// The path to read for an asset name or a full path: a relative name (folders allowed)
    /// joined to the assets folder, an absolute path only when it lies inside the assets
    /// folder; both through the file manager's containment-checked join. Null (logged) for
    /// anything else.
    common::String resolveAssetPath(const common::String& nameOrPath, const char* where) const;
    /// Reads the requested book under its lock; skipped when onlyIfNotLoaded and loaded.
    bool loadRequestedBook(const CollectionPtr& collection, const BookPtr& book, bool onlyIfNotLoaded,
                           bool& attempted);
    /// Loads the same-id books of the other collections (layouts of several panes).
    void loadSameBookInOtherCollections(const BookPtr& book);
    void loadChapterOfBookIfNeeded(const CollectionPtr& collection, const BookPtr& book, std::int32_t number);
    void requireWiring(const char* operation, bool needsAnnotations) const;
    /// True when the file name after the last "/" marks an encrypted asset (no ".").
    static bool isEncryptedAsset(const common::String& path);
    void runOnMainQueue(std::function<void()> task) const;

public:

private:
    std::shared_ptr<FileManagerIOS> mFileManager;
    std::shared_ptr<AudioFileManagerIOS> mAudioManager;
    common::String mAssetsPath;
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::shared_ptr<AnnotationsManagerIOS> mAnnotationsManager;
    std::shared_ptr<ResourceCallback> callback;
    mutable std::mutex mHeldLock;
    bool mHolding = false;
    mutable std::vector<std::function<void()>> mHeld;
};

/// The factory the app uses: asset text is deciphered with the asset-text cipher.
class IOSFactory : public RizezivorFactoryIOS {
public:
    common::String decrypt(const common::String& text) override;
};

}  // namespace ios
