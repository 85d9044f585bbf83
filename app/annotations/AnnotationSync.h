#pragma once

#include "annotations/AnnotationHandover.h"
#include "annotations/AnnotationMerge.h"
#include "DB/RemoteDBDelegate.h"

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/annotations/Annotations.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace app {

class DBManagerDelegate;

/// The synchronisation of the local annotations with the signed-in user's remote records.
///
/// One run at a time: a request while a run is under way only asks for one more run when it
/// ends. A run reads the remote records uploaded since the stored watermark (less an overlap
/// that covers the spread of time zones and clocks between devices, since every device stamps
/// records in its own zone), checks them, merges them with the local changes made since the
/// last completed run on this device's own clock (also less an overlap), saves the remote
/// winners in one transaction and uploads the local winners one record at a time. A record that
/// fails its checks is kept aside on the device as it was read (never dropped) and the reader told.
/// A run that cannot read the device's rows (a first start's store that never held any aside)
/// fails: it never merges as if the device held none.
///
/// The marks ("sync-time", and beside it the account and this device's time of the run) are
/// stored only after the save committed and every upload was confirmed, so a run that fails or
/// is killed leaves them where they were and the next run does its work again. Each change keeps
/// the account it was written under (the store's column; "" signed out): a run sends an account
/// its own changes and those written signed out (which become its own once sent), whenever it is
/// signed in; another account's go only once the reader agreed (asked once a sign-in, with the
/// number), and deleted ones not at all (AnnotationHandover). A sign-in or sign-up takes its
/// account for the local annotations (resetLastSyncDateTime): its first run looks at everything
/// the device holds. The rows of an earlier version, which kept no account, are given theirs once,
/// by the marks that version kept (until when the account of the last run was known signed in
/// here, and the account before it). Uploads to any other account that happens to be signed in are withheld.
///
/// A note changed here and on another device before they met keeps the later copy (the merge's
/// rule); the upload that keeps a copy over another changed meanwhile carries that copy's date,
/// so that its device learns of it, and such marks wait in the user defaults from before the
/// local save until their write is confirmed. A text written here that is dropped so, here or on
/// the other device, is kept on this device as a note of its own beside the one kept, and the
/// reader is told where (the conflict listener).
///
/// A change written here and not yet sent is never replaced by a pull as if unchanged: its row's
/// local version is read with the rows, the merge meets it as a change made on both sides, and the
/// save of the pulled copies passes over a row whose version changed since (the next run merges
/// it); an upload confirmed leaves its row sent only while it holds the version sent.
///
/// A run is of the account it began for: its records are saved as that account's, and a sign-out
/// or sign-in ends it (nothing it reads after is saved, sent or told).
///
/// Completions may arrive on any thread; their work runs on the main queue and only while the
/// run that asked is still the current one of a living object. Main thread only otherwise.
class AnnotationSync : public std::enable_shared_from_this<AnnotationSync> {
public:
    enum class Outcome {
        Completed,       ///< everything saved and uploaded, marks stored
        Failed,          ///< a read, save or upload failed; marks unchanged
        AccountChanged,  ///< remote winners saved, uploads withheld for another account
        NotSignedIn,     ///< nobody signed in when the run began
        SignedOut,       ///< the service ended the session meanwhile (the account deleted or its
                         ///< password changed elsewhere): the client signed out, nothing more is sent
    };
    using Clock = std::function<common::Date()>;
    using LocalDatabase = std::function<DBManagerDelegate&()>;
    using SavedListener = std::function<void(const rizezivor::Annotations& saved)>;
    /// The notes changed here and on another device before they met: those whose copy here was
    /// kept, and those whose text written here was dropped (each kept apart as a note of its own).
    using ConflictListener =
        std::function<void(const rizezivor::Annotations& keptHere, const rizezivor::Annotations& keptApart)>;
    using OutcomeListener = std::function<void(Outcome outcome)>;
    using WithheldListener = std::function<void(std::size_t count)>;
    using KeptAsideListener = std::function<void(std::size_t kept)>;

    static constexpr std::u16string_view DATE_LONG_AGO = u"2000-01-01 00:00:00";
    static constexpr std::u16string_view DATE_FAR_AHEAD = u"2100-01-01 00:00:00";
    static constexpr std::u16string_view SYNC_DATE_KEY = u"syncDate";
    /// The account of the last completed run.
    static constexpr std::u16string_view PREF_SYNC_USER = u"sync-user";
    /// This device's clock at the start of the last completed run (UTC, database form).
    static constexpr std::u16string_view PREF_SYNC_LOCAL_TIME = u"sync-local-time";
    /// The notes this device uploaded (its own copies): id -> {"at": the instant written into
    /// the upload's record (database form), "date": the date text of the copy sent}; a text alone
    /// is an earlier version's entry, the start of the run that sent it.
    static constexpr std::u16string_view PREF_SYNC_SENT_NOTES = u"sync-sent-notes";
    /// How long a sent note is remembered: a record of another device that names it as the
    /// copy it replaced, or kept, is told only within it.
    static constexpr std::chrono::days SENT_KEPT{90};
    /// The marks that still have to go up: id -> {"mark": the replaced copy's date text,
    /// "copy": the date text of the copy that carries it, "back": "true" for another device's
    /// copy sent back}. Stored before the run's local save, removed once the write is confirmed,
    /// so that a failed write is sent again and the other device still told.
    static constexpr std::u16string_view PREF_SYNC_PENDING_MARKS = u"sync-pending-marks";
    /// The marked records that told this device its copy was kept: id -> their "syncInstant"
    /// (database form), so that a record read again tells nothing.
    static constexpr std::u16string_view PREF_SYNC_TOLD_KEPT = u"sync-told-kept";
    /// An earlier version's marks, read once to give its rows their accounts: this device's clock
    /// (UTC, database form) when the account of PREF_SYNC_USER was last known signed in here (the
    /// start of its latest run or its sign-out), and when the account before it last was (the
    /// rows dated up to then were that account's, which no mark names).
    static constexpr std::u16string_view PREF_SYNC_USER_SEEN = u"sync-user-seen";
    static constexpr std::u16string_view PREF_SYNC_OTHER_UNTIL = u"sync-other-account-until";
    /// Set once the rows of an earlier version were given their accounts.
    static constexpr std::u16string_view PREF_SYNC_ACCOUNTS_KEPT = u"sync-accounts-kept";
    /// The reader's answer to adding those to the present account: "add" or "keep".
    static constexpr std::u16string_view PREF_SYNC_OTHER_ANSWER = u"sync-other-account-answer";
    /// Time zones span 26 hours; one more covers clocks that are off.
    static constexpr std::chrono::hours REMOTE_OVERLAP{27};
    /// A change to winter time repeats an hour of local texts; one more covers clock steps.
    static constexpr std::chrono::hours LOCAL_OVERLAP{2};
    /// The most records one run takes; the rest come in the next run.
    static constexpr std::size_t MAX_RECORDS = 50000;
    /// The most of the records kept aside that a start checks again (as they are kept): as much as
    /// one read of the service answers, whatever an account holds.
    static constexpr std::size_t MAX_RETAKEN_BYTES = std::size_t{16} << 20;
    /// A failed run is tried again after this long, twice as long after each further failure
    /// up to RETRY_LONGEST, so that changes made while the service could not be reached go
    /// up once it answers again.
    static constexpr std::chrono::seconds RETRY_FIRST{30};
    static constexpr std::chrono::minutes RETRY_LONGEST{16};

    /// `packageName` names the app's records ("." becomes "-" in the path).
    AnnotationSync(std::shared_ptr<RemoteDBDelegate> remote, LocalDatabase local, common::String packageName);

    /// "/authenticated-users/<user>/apps/<package with - for .>/annotations".
    static common::String pathFor(const common::String& userId, const common::String& packageName);

    void setClock(Clock clock) { mClock = std::move(clock); }
    /// Called with the remote annotations a run saved, after the save committed.
    void setSavedListener(SavedListener listener) { mOnSaved = std::move(listener); }
    /// Called with the notes changed here and elsewhere before they met, once the run stored its
    /// winners and the texts kept apart; each conflict is told once.
    void setConflictListener(ConflictListener listener) { mOnConflict = std::move(listener); }
    void setOutcomeListener(OutcomeListener listener) { mOnOutcome = std::move(listener); }
    /// Called after the account's first completed run here when it left annotations of another
    /// account on the device and the reader has not answered, with their number: the reader is
    /// to be asked. Once per sign-in (resetLastSyncDateTime) and object.
    void setWithheldListener(WithheldListener listener) { mOnWithheld = std::move(listener); }
    /// The reader's answer, kept: add the other account's annotations to this one (the next
    /// run, which the caller requests, reads everything again and sends them) or keep them on
    /// the device only.
    void answerOtherAccount(bool add);
    /// The number told to the withheld listener while the reader has not answered yet, else 0:
    /// an account screen opened later asks then.
    std::size_t withheldUnanswered() const noexcept { return mWithheldUnanswered; }
    /// Called when a run kept records of the account aside that it could not take (not kept aside
    /// so before), with the number of the account's records kept aside now: the reader is told.
    void setKeptAsideListener(KeptAsideListener listener) { mOnKeptAside = std::move(listener); }
    /// How many records of the account the last run kept aside, not taken (0 before any run).
    std::size_t keptAside() const noexcept { return mKeptAside; }
    /// How a retry asks for its run (by default request(); the store puts its own checks first).
    void setRetryRequester(std::function<void()> requester) { mRetryRequester = std::move(requester); }

    /// Posts a run to the main queue, or marks the running one to run again when it ends.
    void request();
    bool isRunning() const noexcept { return mRunning; }
    /// Drops the running run (its outstanding completions change nothing) and a retry waiting.
    void abandon();
    /// The synchronisation's clock now (the injectable one).
    common::Date now() const { return mClock(); }

    /// "sync-time" when it holds a text, else DATE_LONG_AGO.
    common::String getLastSyncDateTime() const;
    /// The next run reads every remote record and takes every local annotation as changed,
    /// for the account signed in now (after a sign-in or sign-up), to which it uploads them; a
    /// run under way ends.
    void resetLastSyncDateTime();
    std::optional<Outcome> lastOutcome() const noexcept { return mLastOutcome; }
    /// How many changes of the account signed in now (its own, and those written signed out)
    /// the device holds from after the last completed run began (every one before a first run):
    /// changes that have not reached the account.
    std::size_t unsentChanges();
    bool hasUnsentChanges() { return unsentChanges() > 0; }
    /// The changes of other accounts that the last completed run left on the device (not sent).
    std::size_t heldBack() const noexcept { return mHeldBack; }
    /// The account signed in now signs out: the rows of an earlier version are given their
    /// accounts first, while it is known who is signed in, and a run under way ends.
    void accountSigningOut();

private:
    struct Run {
        std::uint64_t generation = 0;
        common::Date localStart;
        common::String user;
        common::String path;
        std::optional<common::Date> watermark;
        rizezivor::Annotations queue;
        /// Ids of the remote copies saved, and of this device's own notes uploaded with the
        /// instant their record carries.
        std::vector<common::String> saved;
        std::vector<std::pair<common::String, SentCopy>> sentNotes;
        /// The queued uploads that carry a mark: id -> the replaced copy's date text.
        std::unordered_map<common::String, common::String> marks;
        /// Of those, the ids of another device's copies sent back (not this device's text).
        std::unordered_set<common::String> sentBack;
        /// The instant of the upload in flight.
        common::Date sending;
        AnnotationHandover::Marks handover;
        std::size_t withheld = 0;
        /// The account of each local change, as read at the run's start.
        AnnotationAccounts accounts;
        /// The local versions of the changes not yet sent, as read with the rows.
        AnnotationVersions unsent;
        /// Of each id read, the upload instant of its newest copy: what an upload of it replaces.
        std::unordered_map<common::String, common::Date> bases;
    };

    void start(std::uint64_t generation);
    void onRead(RemoteDBDelegate::Records records, const RemoteDBDelegate::Error& error);
    /// The records that pass their checks into `remote` (MAX_RECORDS at most); the others, as read,
    /// into `refused`.
    static void checkRecords(const RemoteDBDelegate::Records& records, std::vector<RemoteAnnotation>& remote,
                             std::vector<RefusedRecord>& refused);
    /// Once a process and account, the records kept aside are checked again (a later version may
    /// read them); those that pass join `remote`.
    void retakeKeptAside(std::vector<RemoteAnnotation>& remote);
    /// The account's records read now, readable, replace those kept aside of the same ids.
    void forgetKeptAside(const std::vector<RemoteAnnotation>& remote);
    /// Notes for each id read the upload instant of its newest copy (Run::bases).
    void noteBases(const std::vector<RemoteAnnotation>& remote);
    /// Saves the remote winners and the texts kept apart in one transaction; `passedOver` gets
    /// the winners not saved, their rows changed meanwhile. False when the save failed.
    bool store(const AnnotationMergeResult& merged, const rizezivor::Annotations& apart,
               std::unordered_set<common::String>& passedOver);
    rizezivor::Annotations changedSince(const std::optional<common::Date>& lastRun);
    /// Of the stored annotations, those changed since the overlap before `lastRun` (all before
    /// a first run), as readAnnotationsAfterDateFromDatabase chooses them.
    static rizezivor::Annotations changedAmong(const rizezivor::Annotations& held, const std::optional<common::Date>& lastRun);
    /// What the merge needs remembered; `held` is every stored annotation.
    static AnnotationMergeMemory memory(const std::optional<common::Date>& lastRun, const rizezivor::Annotations& held);
    /// Stores the run's new marks as pending (before the local save) and queues every pending
    /// mark whose copy is still the one stored; gives the conflicts not told before.
    void takeMarks(AnnotationMergeResult& merged);
    void queueMarks(const rizezivor::Annotations& held, const rizezivor::Annotations& saved);
    /// The mark of `id` went up: it is pending no more.
    void forgetMark(const common::String& id);
    /// The dropped texts written here, as notes of their own, dated now.
    rizezivor::Annotations keptApart(const rizezivor::Annotations& dropped) const;
    void tellConflicts(const AnnotationMergeResult& merged, const rizezivor::Annotations& apart);
    /// When the last completed run began, on this device's clock; none before the first.
    std::optional<common::Date> lastRunStart() const;
    /// Gives the rows of an earlier version, which kept no account, theirs (once).
    void assignEarlierAccounts();
    /// The e-mail account signed in now; "" when none is (an anonymous session is none).
    common::String signedInAccount() const;
    /// A change written signed out went up: it is the run's account's from now on.
    void adopt(const rizezivor::Annotation& sent);
    void uploadNext();
    void onWritten(const RemoteDBDelegate::Error& error);
    void storeMarks();
    static AnnotationHandover::Marks handoverMarks(bool firstRun);
    /// The stored PREF_SYNC_SENT_NOTES.
    static SentNotes sentNotes();
    /// Stores the run's uploaded notes, forgets those replaced from remote and the old ones.
    void storeSentNotes();
    void finish(Outcome outcome);
    /// A read or write failed: the run ends, signed out when the service ended the session.
    void failed();
    /// After a failure: one run later, after a longer wait each time; any other end stops it.
    void scheduleRetry(Outcome outcome);
    /// Wraps work for a completion: on the main queue, only for this run of a living object.
    template <typename Work>
    auto guarded(Work work);

    std::shared_ptr<RemoteDBDelegate> mRemote;
    LocalDatabase mLocal;
    common::String mPackageName;
    Clock mClock;
    SavedListener mOnSaved;
    ConflictListener mOnConflict;
    OutcomeListener mOnOutcome;
    WithheldListener mOnWithheld;
    KeptAsideListener mOnKeptAside;
    std::size_t mKeptAside = 0;
    /// The account whose records kept aside were checked again by this object.
    std::optional<common::String> mAsideRetakenFor;
    bool mWithheldTold = false;
    std::size_t mWithheldUnanswered = 0;
    std::size_t mHeldBack = 0;
    std::function<void()> mRetryRequester;
    bool mRunning = false;
    bool mRerun = false;
    std::uint64_t mGeneration = 0;
    Run mRun;
    std::optional<Outcome> mLastOutcome;
    int mFailuresInARow = 0;
    platform::MainQueue::TaskId mRetry = 0;
};

}  // namespace app
