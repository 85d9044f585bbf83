#pragma once

#include "app/DB/AudioDownloadDBRecord.h"
#include "common/text/String.h"

#include "common/dates/DateUtils.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rizezivor {
class Annotation;
class Annotations;
class Book;
class Chapter;
class Plan;
class PlanDay;
class PlanItem;
class Reference;
class ResourceCollection;
class ResourceItem;
}  // namespace rizezivor

namespace app {

class AudioInfo;

/// Each annotation's account, by id: its uid, "" signed out, none not known.
using AnnotationAccounts = std::unordered_map<common::String, std::optional<common::String>>;
/// The account a row of no known account is taken to be of, by its date: none leaves it not known.
using UnknownAccountRule = std::function<std::optional<common::String>(const std::optional<common::Date>& date)>;
/// Each annotation's local version while it holds a change written here and not yet confirmed sent
/// (1 for the first such change, one more for each after it); an id without one holds the copy
/// last exchanged with its account.
using AnnotationVersions = std::unordered_map<common::String, std::int64_t>;

/// What a synchronisation stores of one run, in one transaction, as changes of its account.
struct SynchronisedSave {
    /// Copies taken from the account's records: each replaces its row only while the row holds
    /// the local version the merge saw (`seen`; none: nothing unsent), and leaves it nothing unsent.
    const rizezivor::Annotations* taken = nullptr;
    AnnotationVersions seen;
    /// Notes the synchronisation writes here (texts kept apart): changes still to be sent.
    const rizezivor::Annotations* written = nullptr;
};

/// A record of an account that a synchronisation could not take, kept aside as it was read.
struct RefusedRecord {
    /// The record's id as its text was; without one, a name made of the record's text.
    common::String id{u""};
    common::String problem{u""};
    /// The record as platform::ValueCodec writes it.
    std::string record;
};

/// The operations of the app's local database that other areas call: the annotation store,
/// the plan and quiz runners, the audio controller and the resources manager hold it, so that
/// tests can put a replacement in its place. DBManager implements it. Every operation runs on
/// the caller's thread and reports failure by its result (false, empty or none), never by
/// throwing; the failure is logged.
class DBManagerDelegate {
public:
    virtual ~DBManagerDelegate() = default;

    /// Fixes the location of the reader's database and seeds it from the publication's.
    virtual void initialiseDatabase() = 0;
    /// Opens the reader's database for several operations in a row; each openDb needs its
    /// closeDb. False when it cannot be opened.
    virtual bool openDb() = 0;
    virtual void closeDb() = 0;
    virtual bool isDbOpen() = 0;

    /// The verse-of-the-day reference stored for the date (else for every year, year 0).
    virtual std::optional<common::String> getVerseOfTheDayReference(int year, int month, int day,
                                                                    bool openDatabase) = 0;

    // Annotations. The reads append to the list.
    virtual bool saveAnnotationToDatabase(const std::shared_ptr<rizezivor::Annotation>& annotation) = 0;
    virtual bool saveAnnotationsToDatabase(const rizezivor::Annotations& annotations) = 0;
    virtual bool readAnnotationsAfterDateFromDatabase(rizezivor::Annotations& annotations,
                                                      const common::String& dateString) = 0;
    virtual bool readChapterAnnotationsFromDatabase(rizezivor::Annotations& annotations,
                                                    const common::String& pageRef) = 0;
    /// How a read of a whole book's annotations went.
    enum class BookRead { Unsupported, Failed, Done };
    /// The live annotations of every page whose reference starts with the book's prefix
    /// ("C01|GEN."), by page reference, in one read. Failed when the database cannot be read
    /// (no chapter of the book could be); Unsupported when this store reads chapter by chapter.
    virtual BookRead readBookAnnotationsFromDatabase(std::map<common::String, rizezivor::Annotations>& byPage,
                                                     const common::String& bookPrefix) {
        (void)byPage;
        (void)bookPrefix;
        return BookRead::Unsupported;
    }
    virtual bool readAllAnnotationsFromDatabase(rizezivor::Annotations& annotations, bool filterDeleted) = 0;
    /// Appends the live annotations in the list's date order (dated ones newest first, then
    /// the undated; those of one instant as the plain read gives them): the order a stable sort
    /// by date gives the plain read. A store may give them in the plain read's order instead.
    virtual bool readLiveAnnotationsNewestFirst(rizezivor::Annotations& annotations) {
        return readAllAnnotationsFromDatabase(annotations, true);
    }
    /// True when the store has never saved an annotation (a first start): a read that fails
    /// there found nothing, which is no fault of the store.
    virtual bool holdsNoAnnotationsYet() { return false; }
    virtual bool deleteAnnotationInDatabase(const std::shared_ptr<rizezivor::Annotation>& annotation) = 0;
    virtual bool deleteAnnotationsInDatabase(const rizezivor::Annotations& annotations) = 0;

    // Whose each change is: the account it was written under (its id; "" signed out), kept with
    // its row. A store that keeps none knows no account (reads fail, writes keep nothing).
    /// The account each later change (a save, a deletion) is written under, asked at each write.
    virtual void setAnnotationAccount(std::function<common::String()> accountNow) { (void)accountNow; }
    /// Fills id -> the account of the row's change ("" signed out; none: not known).
    virtual bool readAnnotationAccounts(AnnotationAccounts& accounts) {
        (void)accounts;
        return false;
    }
    /// Gives the rows whose account is not known the one `accountOf` names for the row's date
    /// (none for an undated row), or leaves them not known where it names none.
    virtual bool assignUnknownAnnotationAccounts(const UnknownAccountRule& accountOf) {
        (void)accountOf;
        return true;
    }
    /// Changes written signed out that went up to `account` (id, and the date modified of the
    /// copy sent) become its own, unless changed since.
    virtual bool adoptAnnotations(const std::vector<std::pair<common::String, common::Date>>& sent,
                                  const common::String& account) {
        (void)sent, (void)account;
        return true;
    }

    // What is unsent of each change, and the records refused: kept beside the rows by a store
    // that keeps them (reads fail and writes keep nothing where a store keeps none).
    /// Fills id -> the local version of each change written here and not confirmed sent.
    virtual bool readUnsentAnnotations(AnnotationVersions& versions) {
        (void)versions;
        return false;
    }
    /// Stores what a synchronisation takes and writes, as changes of `account`; the taken copies
    /// whose row changed here since the merge read it are not written, and `passedOver` names
    /// them. False when not every row was written.
    virtual bool saveSynchronised(const SynchronisedSave& save, const common::String& account,
                                  std::vector<common::String>& passedOver) {
        (void)save, (void)account, (void)passedOver;
        return false;
    }
    /// The change of `id` at that local version went up: it is unsent no more, unless changed
    /// here since.
    virtual bool annotationSent(const common::String& id, std::int64_t version) {
        (void)id, (void)version;
        return true;
    }
    /// Keeps the records aside for the account, each replacing one of its id; `added` counts
    /// those that were not kept aside as they are already.
    virtual bool keepRefusedRecords(const common::String& account, const std::vector<RefusedRecord>& records,
                                    std::size_t& added) {
        (void)account, (void)records;
        added = 0;
        return false;
    }
    /// Appends the account's records kept aside, in the order of their ids, as long as they hold
    /// at most `maxBytes` together (the first one whatever its size).
    virtual bool readRefusedRecords(const common::String& account, std::vector<RefusedRecord>& records,
                                    std::size_t maxBytes) {
        (void)account, (void)records, (void)maxBytes;
        return false;
    }
    /// How many of the account's records are kept aside; none when that cannot be read.
    virtual std::optional<std::size_t> refusedRecordCount(const common::String& account) {
        (void)account;
        return std::nullopt;
    }
    virtual bool forgetRefusedRecords(const common::String& account, const std::vector<common::String>& ids) {
        (void)account, (void)ids;
        return true;
    }

    // Reading plans.
    virtual bool readPlansStateInfoFromLocalDatabase() = 0;
    virtual bool readPlansSetupInfoFromLocalDatabase() = 0;
    virtual bool readPlansProgressInfoFromLocalDatabase() = 0;
    virtual bool writePlanSetupToLocalDatabase(rizezivor::Plan& plan) = 0;
    virtual bool writePlanStateToLocalDatabase(rizezivor::Plan& plan) = 0;
    virtual bool writePlanProgressToLocalDatabase(rizezivor::Plan& plan, rizezivor::PlanDay& planDay,
                                                  rizezivor::PlanItem& planItem) = 0;

    // Quizzes.
    virtual void readQuizInfoFromLocalDatabase() = 0;
    virtual bool writeQuizUnlockedToDB(const common::String& bcId, const common::String& bookId) = 0;
    virtual bool writeQuizScoreToDB(const common::String& bcId, const common::String& bookId, int quizScore) = 0;

    // Downloaded chapter audio.
    virtual std::vector<AudioDownloadDBRecord> readDownloadInfoFromLocalDatabase() = 0;
    virtual void deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>& ids) = 0;
    virtual bool addEntryToAudioDownloadsDB(const rizezivor::Reference& ref, AudioInfo& audioFileInfo) = 0;
    virtual bool deleteEntryFromAudioDownloadsTable(const rizezivor::Reference& ref) = 0;
    virtual std::optional<common::String> getEntryFileLocationFromAudioDownloadsTable(
        const rizezivor::Reference& ref) = 0;

    // Resource items of the publication's database.
    virtual bool loadResourceItemsForChapter(const rizezivor::Book& book, rizezivor::Chapter& chapter,
                                             const rizezivor::ResourceCollection& resourceCollection) = 0;
    virtual std::shared_ptr<rizezivor::ResourceItem> loadResourceItem(std::int64_t resourceId) = 0;
};

}  // namespace app
