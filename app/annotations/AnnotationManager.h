#pragma once

#include "annotations/AnnotationSync.h"
#include "annotations/AnnotationSyncStatus.h"
#include "common/text/String.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <vector>

namespace rizezivor {
class Annotation;
class Annotations;
class AnnotationsDisplayWriter;
class Book;
class BookCollection;
class Chapter;
class Reference;
}  // namespace rizezivor

namespace ios {
class AnnotationsManagerIOS;
}

namespace platform {
class NetworkPathMonitor;
}

namespace app {

class AnnotationSync;
class NetworkReturnWatch;
class Book;
class BookCollection;
class DBManagerDelegate;
class RemoteDBDelegate;

/// The reader's one store of highlights, notes and bookmarks. In database mode, the app's
/// mode, every change is one transaction of the local database; in file mode each chapter's
/// records live in its annotation file, rewritten whole. It moves annotation files of older
/// versions into the database, lists the annotations of one kind in a chosen order, edits and
/// deletes list entries by id, and synchronises the database with the signed-in user's remote
/// records (AnnotationSync).
///
/// The one store is process-wide: a plain one owned here (replaced by resetSharedInstance when
/// another publication opens) unless a test installs its own. Main thread only.
class AnnotationManager {
public:
    /// What became of an edit or delete asked from a list or the note editor.
    enum class ChangeResult {
        Changed,   ///< stored
        NotFound,  ///< no stored annotation has that id: nothing was changed
        NotSaved,  ///< the annotation was found but storing the change failed
    };
    /// What a conversion of old annotation files did.
    struct ConversionReport {
        bool opened = false;  ///< false: the database could not be opened, nothing was done
        int converted = 0;    ///< files whose annotations were committed and that were removed
        int unreadable = 0;   ///< files that did not parse, moved to "unreadable"
        int kept = 0;         ///< files left in place (save or removal failed): tried again next time
    };

    AnnotationManager();
    virtual ~AnnotationManager();

    /// The store installed now (the plain one until another is installed).
    static AnnotationManager& sharedInstance();
    /// Installs the store (the caller keeps it alive); nullptr puts the plain one back.
    static void setSharedInstance(AnnotationManager* manager);
    /// Replaces the plain store by a new one: a synchronisation of the old one that is under
    /// way changes nothing any more.
    static void resetSharedInstance();

    /// The remote database (none: the context's) and a replacement local database (none:
    /// an earlier replacement stays, else the shared one). A new local database or remote
    /// drops a synchronisation under way.
    void initializeAnnotationManager(std::shared_ptr<RemoteDBDelegate> remoteDbManager,
                                     DBManagerDelegate* localDbManager);
    /// The annotation files (none: the context's). Held weakly: the store outlives the
    /// context that owns them, and must not keep its publication alive.
    void setAnnotationFiles(const std::shared_ptr<ios::AnnotationsManagerIOS>& files);
    void setUseDatabase(bool useDatabase) { mUseDatabase = useDatabase; }
    bool isUsingDatabase() const noexcept { return mUseDatabase; }
    /// The replacement local database when one is set, else the shared one.
    DBManagerDelegate& localDbManager() const;

    /// "collection|book.chapter": the key of a chapter's annotations in the database; null
    /// when the collection or the book has no id.
    static common::String getPageRef(const common::String& collectionId, const common::String& bookId,
                                     int chapterNumber);

    /// Gives an annotation without a reference one built from the collection id, its current
    /// book and chapter, with the section id as verses; nothing without a current chapter.
    virtual void addReferenceToAnnotation(rizezivor::Annotation& annotation, const BookCollection& collection);
    virtual void addReferenceToAnnotations(rizezivor::Annotations& annotations, const BookCollection& collection);

    /// Database mode: the chapter's annotations become those stored for it (none included);
    /// file mode: those of its file when there is one.
    virtual void loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                           const std::shared_ptr<rizezivor::Book>& book,
                                           const std::shared_ptr<rizezivor::Chapter>& chapter);
    /// Loads each chapter given; in database mode the store's connection is held open over
    /// them all.
    virtual void loadAnnotationsForChapters(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                            const std::shared_ptr<rizezivor::Book>& book,
                                            const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters);
    /// Loads every chapter of the book.
    virtual void loadAnnotationsForBook(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                        const std::shared_ptr<rizezivor::Book>& book);

    /// Stores the annotations after they were added to the chapter: database mode writes
    /// them (one transaction), file mode rewrites the chapter's file. False (logged) on failure.
    virtual bool saveAnnotation(const BookCollection& collection, const Book& book,
                                const std::shared_ptr<rizezivor::Chapter>& chapter,
                                const rizezivor::Annotation& annotation);
    virtual bool saveAnnotations(const BookCollection& collection, const Book& book,
                                 const std::shared_ptr<rizezivor::Chapter>& chapter,
                                 const rizezivor::Annotations& annotations);
    /// Removes the annotations after they were taken from the chapter: database mode marks
    /// their rows deleted (one transaction, so the deletion reaches other devices).
    virtual bool deleteAnnotations(const BookCollection& collection, const Book& book,
                                   const std::shared_ptr<rizezivor::Chapter>& chapter,
                                   const rizezivor::Annotations& annotations);

    /// The live annotations of the type ("highlight", "note", "bookmark"), in the order
    /// ("none", "book", "date-modified", "color"); kept as the list's current entries. The
    /// previous entries are kept aside until releasePreviousList (or the next load).
    std::shared_ptr<rizezivor::Annotations> loadAllAnnotationsByTypeSorted(rizezivor::AnnotationsDisplayWriter& writer,
                                                                           const common::String& filter,
                                                                           const common::String& sortOrder);
    const std::shared_ptr<rizezivor::Annotations>& getListAnnotations() const noexcept { return mAnnotations; }
    /// Frees the entries the last load replaced: a list screen calls it once its new page is
    /// handed on, so that freeing thousands of annotations does not delay the page.
    void releasePreviousList();
    /// The list's entries by position, from 0.
    using ListPositions = std::pmr::map<int, std::shared_ptr<rizezivor::Annotation>>;
    const ListPositions& getSortedAnnotations() const noexcept { return mSortedAnnotations; }
    /// Sets the note's text (the stored note with the copy's id) and its date to now.
    ChangeResult editNoteAnnotation(const common::String& noteText, const std::shared_ptr<rizezivor::Annotation>& copy);
    /// Deletes the stored annotation with the copy's id; the list loses the entry only then.
    ChangeResult deleteAnnotationFromList(const std::shared_ptr<rizezivor::Annotation>& copy);
    /// Undoes a deletion: the stored annotation of the copy's id, deleted, becomes the copy
    /// again (id, kind, place, colour, text), dated after its deletion so that a
    /// synchronisation, here and on the reader's other devices, takes it back over the deletion.
    /// NotFound when no deleted row has that id (never stored, or live again).
    ChangeResult restoreDeletedAnnotation(const rizezivor::Annotation& copy);

    /// The sharing text of the list's current entries.
    common::String getAnnotationStringList(rizezivor::AnnotationsDisplayWriter& writer) const;
    /// Writes that text as "annotations.txt" into `folder` (mode 0600, replaced whole); the
    /// path written, or none (logged). Never inside the annotations folder, which conversion
    /// empties.
    std::optional<std::filesystem::path> exportAnnotationList(rizezivor::AnnotationsDisplayWriter& writer,
                                                              const std::filesystem::path& folder) const;

    /// Moves the annotation files of older versions into the database: a file is removed only
    /// after it parsed whole and its annotations were committed; one that does not parse, or
    /// holds an entry of a kind the database cannot hold (the others are saved), goes to the
    /// subfolder "unreadable". An undated entry takes its file's time. A retry writes the same
    /// rows again, never copies. Nothing in file mode.
    ConversionReport convertAnnotationFilesToDatabase();

    /// The index among the link annotations of the section's bookmark (the first of
    /// `bookmarks`); negative when it is not there.
    virtual int getAnnotationIndex(const rizezivor::Annotations& bookmarks, const rizezivor::Annotations& links) const;

    /// Starts a synchronisation (database mode, an account offered, signed in, online); one
    /// runs at a time, a request meanwhile runs once more after it.
    virtual void synchronizeAnnotationsWithServerDatabase();
    /// The next synchronisation reads every remote record (after a sign-in).
    void resetLastSyncDateTime();
    /// The reader's answer to adding the annotations of another account signed in here before to
    /// the one signed in now (AnnotationSyncNotices asks): adding starts the synchronisation that
    /// sends them.
    void answerOtherAccountAnnotations(bool add);
    /// The account the reader's changes are written under now: the e-mail account signed in, else "".
    common::String accountNow() const { return writingAccount(); }
    /// How many annotations of another account wait for the reader's answer (0: no question).
    std::size_t otherAccountAnnotationsToAsk() const;
    /// How many changes of the reader's annotations have not reached the account (0 outside
    /// database mode).
    std::size_t unsentChanges();
    /// The account signed in now signs out: what the device holds up to now stays its own, and
    /// goes to another account only once the reader agrees.
    void accountSigningOut();
    /// The synchronisation, made on first use over the store's remote and local databases.
    AnnotationSync& getSync();
    /// Whether the reader's changes wait to be sent, and when they were last sent.
    const AnnotationSyncStatus& syncStatus() const noexcept { return mSyncStatus; }
    /// Replaces the checks of an account offer and the network (tests).
    void setSyncAllowed(std::function<bool()> allowed) { mSyncAllowed = std::move(allowed); }
    /// The network monitor whose return to a usable network starts a synchronisation (tests;
    /// by default the system's, from the synchronisation's first use).
    void setNetworkPathMonitor(std::unique_ptr<platform::NetworkPathMonitor> monitor);

protected:
    /// Rewrites the chapter's annotation file from the chapter's records.
    virtual bool writeChapter(const BookCollection& collection, const Book& book,
                              const std::shared_ptr<rizezivor::Chapter>& chapter);

private:
    /// Tells the open pages when a change was stored (AnnotationsChangedNotification); gives `stored` back.
    static bool announced(bool stored);
    /// Database mode: every chapter's annotations from one read of the book's pages; false
    /// (nothing changed) when the store cannot read them so.
    bool loadBookFromDatabase(const rizezivor::BookCollection& collection, const rizezivor::Book& book,
                              const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters);

    std::shared_ptr<ios::AnnotationsManagerIOS> annotationFiles() const;
    std::shared_ptr<RemoteDBDelegate> remoteDatabase() const;
    /// The account the reader's changes are written under now: the e-mail account signed in, else "".
    common::String writingAccount() const;
    /// The loaded chapter of the reference, when its book is loaded.
    std::shared_ptr<rizezivor::Chapter> loadedChapter(const rizezivor::Reference& reference) const;
    /// Reads the chapter of the reference again from the database, when it is loaded.
    void refreshChapter(const std::shared_ptr<rizezivor::Annotation>& annotation);
    /// A synchronisation stored these annotations from another device: the loaded chapters
    /// they belong to read theirs again, the open pages and lists show them.
    void showArrivals(const rizezivor::Annotations& saved);
    /// Tells the reader, quietly and once a streak, that changes cannot be sent and when they were.
    void onSyncOutcome(AnnotationSync::Outcome outcome);
    std::shared_ptr<rizezivor::Annotation> findStored(const common::String& id);
    bool convertFile(const common::String& name, ConversionReport& report);
    /// Gives the read annotations the ids and dates the database needs and puts those it can
    /// hold into `storable`; false when one has no type (the database cannot hold it).
    static bool prepareConverted(const common::String& name, const std::filesystem::path& path,
                                 rizezivor::Annotations& read, rizezivor::Annotations& storable);
    /// Moves the file into the subfolder "unreadable" (a new name beside one there already);
    /// false (logged) when it stays in place.
    static bool moveToUnreadable(const std::filesystem::path& path);

    bool mUseDatabase = true;
    /// A chapter's annotations could not be read since the last read that succeeded (logged once).
    bool mChapterReadFailureLogged = false;
    DBManagerDelegate* mLocalDb = nullptr;
    std::shared_ptr<RemoteDBDelegate> mRemote;
    std::weak_ptr<ios::AnnotationsManagerIOS> mFiles;
    std::shared_ptr<rizezivor::Annotations> mAnnotations;
    /// The positions' entries come from a pool of their own: a list of thousands is made
    /// again for every sort, edit and opening, and its entries are then reused, not freed.
    std::pmr::unsynchronized_pool_resource mPositionEntries;
    ListPositions mSortedAnnotations{&mPositionEntries};
    /// The entries a load replaced, until they are released.
    std::shared_ptr<rizezivor::Annotations> mPreviousAnnotations;
    ListPositions mPreviousPositions{&mPositionEntries};
    std::shared_ptr<AnnotationSync> mSync;
    AnnotationSyncStatus mSyncStatus;
    std::unique_ptr<NetworkReturnWatch> mNetworkWatch;
    std::function<bool()> mSyncAllowed;
    /// What the store's account question holds of this object: nothing once it is gone.
    std::shared_ptr<AnnotationManager*> mSelf = std::make_shared<AnnotationManager*>(this);
};

}  // namespace app

