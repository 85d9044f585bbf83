#include "annotations/AnnotationSync.h"

#include "annotations/AnnotationMerge.h"
#include "annotations/AnnotationRecord.h"
#include "accounts/UserAccount.h"
#include "DB/DBDateFormat.h"
#include "DB/DBManagerDelegate.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "common/text/StringUtils.h"
#include "platform/core/MainQueue.h"
#include "platform/core/RandomUuid.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/ValueCodec.h"
#include "rizezivor/annotations/Annotation.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

namespace app {

namespace {

common::String text(std::u16string_view view) { return common::String(std::u16string(view)); }

/// The dictionary the settings hold under the key; empty when there is none.
platform::ValueDictionary storedDictionary(std::u16string_view key) {
    const auto stored = platform::standardUserDefaults().get(text(key));
    const platform::ValueDictionary* entries = stored ? stored->dictionary() : nullptr;
    return entries ? *entries : platform::ValueDictionary{};
}

/// A point in time as the device's "yyyy-MM-dd HH:mm:ss" text.
common::String localText(common::Date date) {
    rizezivor::Annotation stamp;
    stamp.setDateModified(date);
    return stamp.getDateAsString();
}

}  // namespace

AnnotationSync::AnnotationSync(std::shared_ptr<RemoteDBDelegate> remote, LocalDatabase local,
                               common::String packageName)
    : mRemote(std::move(remote)), mLocal(std::move(local)), mPackageName(std::move(packageName)),
      mClock([] { return common::DateUtils::getCurrentDate(); }) {}

common::String AnnotationSync::pathFor(const common::String& userId, const common::String& packageName) {
    std::u16string appId = packageName.str();
    std::replace(appId.begin(), appId.end(), u'.', u'-');
    return common::String(u"/authenticated-users/") + userId + u"/apps/" + common::String(std::move(appId)) + u"/annotations";
}

template <typename Work>
auto AnnotationSync::guarded(Work work) {
    std::weak_ptr<AnnotationSync> weak = weak_from_this();
    const std::uint64_t generation = mRun.generation;
    return [weak, generation, work = std::move(work)](auto&&... arguments) mutable {
        auto call = [weak, generation, work, arguments...]() mutable {
            auto self = weak.lock();
            if (!self || !self->mRunning || self->mRun.generation != generation) return;
            work(*self, std::move(arguments)...);
        };
        platform::runOnMainThread(std::move(call));
    };
}

void AnnotationSync::request() {
    if (mRunning) {
        mRerun = true;
        return;
    }
    mRunning = true;
    mRun = Run{};
    mRun.generation = ++mGeneration;
    std::weak_ptr<AnnotationSync> weak = weak_from_this();
    const std::uint64_t generation = mRun.generation;
    platform::mainQueue().post([weak, generation] {
        if (auto self = weak.lock()) self->start(generation);
    });
}

void AnnotationSync::abandon() {
    scheduleRetry(Outcome::NotSignedIn);  // no retry waits, none counted
    mRunning = false;
    mRerun = false;
    ++mGeneration;
    mRun = Run{};
}

void AnnotationSync::start(std::uint64_t generation) {
    if (!mRunning || mRun.generation != generation) return;
    if (!mRemote || !mRemote->isSignedIn() || mRemote->getCurrentUserId().isEmpty()) {
        finish(Outcome::NotSignedIn);
        return;
    }
    mRun.localStart = mClock();
    mRun.user = mRemote->getCurrentUserId();
    mRun.path = pathFor(mRun.user, mPackageName);
    assignEarlierAccounts();
    // Records are stamped in their uploader's zone: reading from earlier by the spread of
    // zones finds every record uploaded since the last run; equal copies read again are no-ops.
    common::String start = text(DATE_LONG_AGO);
    if (auto last = rizezivor::Annotation::dateFromString(getLastSyncDateTime())) {
        const auto from = *last - std::chrono::duration_cast<std::chrono::milliseconds>(REMOTE_OVERLAP);
        if (auto longAgo = rizezivor::Annotation::dateFromString(start); longAgo && from > *longAgo) {
            start = localText(from);
        }
    }
    mRemote->readItemsInRange(mRun.path, text(SYNC_DATE_KEY), start, text(DATE_FAR_AHEAD),
                              guarded([](AnnotationSync& self, RemoteDBDelegate::Records records,
                                         RemoteDBDelegate::Error error) { self.onRead(std::move(records), error); }));
}

std::optional<common::Date> AnnotationSync::lastRunStart() const {
    auto stored = platform::standardUserDefaults().getText(text(PREF_SYNC_LOCAL_TIME));
    if (!stored) return std::nullopt;
    return DBDateFormat::parse(*stored);
}

std::size_t AnnotationSync::unsentChanges() {
    assignEarlierAccounts();
    const std::optional<common::Date> lastRun = lastRunStart();
    // Read with the overlap of a run (a local text can name a repeated hour), then compared as
    // points in time.
    const rizezivor::Annotations local = changedSince(lastRun);
    // A plain instant beside the flag, not an optional one: GCC's optimiser took an optional made
    // by a conditional for one that may be read unset.
    const bool bounded = lastRun.has_value();
    const common::Date after = bounded ? AnnotationMerge::atStampPrecision(*lastRun) : common::Date{};
    AnnotationAccounts accounts;
    if (!mLocal().readAnnotationAccounts(accounts)) accounts.clear();
    const common::String account = signedInAccount();
    std::size_t unsent = 0;
    for (const auto& annotation : local) {
        if (!annotation || !annotation->hasDateModified()) continue;
        // Another account's changes never go to this one on their own.
        const auto found = accounts.find(annotation->getId());
        if (!AnnotationHandover::sendsTo(found == accounts.end() ? std::nullopt : found->second, account)) continue;
        if (!bounded || DBDateFormat::toWholeSecond(*annotation->getDateModified()) > after) ++unsent;
    }
    return unsent;
}

void AnnotationSync::accountSigningOut() {
    assignEarlierAccounts();
    // A run under way was the account's: nothing it reads after this is saved, sent or told.
    abandon();
    mKeptAside = 0;
}

common::String AnnotationSync::signedInAccount() const {
    if (!mRemote || !UserAccount::hasSignedInAccount(*mRemote)) return common::String(u"");
    return mRemote->getCurrentUserId();
}

void AnnotationSync::assignEarlierAccounts() {
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    if (defaults.getText(text(PREF_SYNC_ACCOUNTS_KEPT))) return;
    const auto when = [&](std::u16string_view key) {
        const auto stored = defaults.getText(text(key));
        return stored ? DBDateFormat::parse(*stored) : std::nullopt;
    };
    // The account of the last run and until when it was known signed in here; the one before
    // it, unnamed, had what is dated up to `otherUntil` (unless the reader added it to the last).
    const common::String last = defaults.getText(text(PREF_SYNC_USER)).value_or(common::String(u""));
    std::optional<common::Date> lastSeen = when(PREF_SYNC_LOCAL_TIME);
    if (const auto seen = when(PREF_SYNC_USER_SEEN); seen && (!lastSeen || *seen > *lastSeen)) lastSeen = seen;
    const std::optional<common::Date> otherUntil = when(PREF_SYNC_OTHER_UNTIL);
    const bool added = defaults.getText(text(PREF_SYNC_OTHER_ANSWER)) == common::String(u"add");
    const common::String now = signedInAccount();
    const auto datedBy = [](const std::optional<common::Date>& date, common::Date until) {
        // An undated row counts as old, as the earlier version took it.
        return !date || DBDateFormat::toWholeSecond(*date) <= AnnotationMerge::atStampPrecision(until);
    };
    const UnknownAccountRule accountOf = [=](const std::optional<common::Date>& date) -> std::optional<common::String> {
        if (otherUntil && !added && datedBy(date, *otherUntil)) return std::nullopt;  // stays not known: asked of every account
        if (last.isEmpty()) return common::String(u"");  // no account ever ran here: written signed out
        if ((lastSeen && datedBy(date, *lastSeen)) || now == last) return last;
        // Written after the last account was last known here: by it, or signed out, or by another
        // account that never completed a run; no mark tells which, so every account is asked.
        return std::nullopt;
    };
    if (!mLocal().assignUnknownAnnotationAccounts(accountOf)) {
        KAV_LOG_WARNING("the annotations of an earlier version could not be given their accounts; tried again later");
        return;
    }
    defaults.set(text(PREF_SYNC_ACCOUNTS_KEPT), common::String(u"yes"));
    defaults.remove(text(PREF_SYNC_USER_SEEN));
    defaults.remove(text(PREF_SYNC_OTHER_UNTIL));
    if (!defaults.synchronize()) KAV_LOG_WARNING("the mark of the annotations' accounts could not be written");
}

void AnnotationSync::adopt(const rizezivor::Annotation& sent) {
    auto found = mRun.accounts.find(sent.getId());
    if (found == mRun.accounts.end() || found->second != common::String(u"") || !sent.hasDateModified()) return;
    if (!mLocal().adoptAnnotations({{sent.getId(), *sent.getDateModified()}}, mRun.user)) {
        KAV_LOG_WARNING("a change written signed out went up but could not be noted as the account's");
        return;
    }
    found->second = mRun.user;
}

rizezivor::Annotations AnnotationSync::changedSince(const std::optional<common::Date>& lastRun) {
    common::String since = text(DATE_LONG_AGO);
    // This device's own clock against its own rows: no other device's clock or zone enters.
    if (lastRun) {
        since = localText(*lastRun - std::chrono::duration_cast<std::chrono::milliseconds>(LOCAL_OVERLAP));
    }
    rizezivor::Annotations local;
    if (!mLocal().readAnnotationsAfterDateFromDatabase(local, since)) local.clear();
    return local;
}

rizezivor::Annotations AnnotationSync::changedAmong(const rizezivor::Annotations& held,
                                                    const std::optional<common::Date>& lastRun) {
    rizezivor::Annotations changed;
    // A plain instant beside the flag, not an optional one: GCC's optimiser took the optional's
    // value for one that may be read unset.
    const bool bounded = lastRun.has_value();
    const std::chrono::sys_seconds since =
        bounded ? std::chrono::floor<std::chrono::seconds>(
                      *lastRun - std::chrono::duration_cast<std::chrono::milliseconds>(LOCAL_OVERLAP))
                : std::chrono::sys_seconds{};
    for (const auto& annotation : held) {
        if (!annotation) continue;
        // An undated row is kept, as the database's own read keeps it: it never wins a merge.
        if (bounded && annotation->hasDateModified() && DBDateFormat::toWholeSecond(*annotation->getDateModified()) < since) {
            continue;
        }
        changed.add(annotation);
    }
    return changed;
}

AnnotationMergeMemory AnnotationSync::memory(const std::optional<common::Date>& lastRun,
                                             const rizezivor::Annotations& held) {
    AnnotationMergeMemory memory;
    memory.lastRun = lastRun;
    memory.sent = sentNotes();
    memory.held = &held;
    for (const auto& [id, value] : storedDictionary(PREF_SYNC_TOLD_KEPT)) {
        const auto when = value.text() ? DBDateFormat::parse(*value.text()) : std::nullopt;
        if (when) memory.toldKept.emplace(id, *when);
    }
    return memory;
}

void AnnotationSync::checkRecords(const RemoteDBDelegate::Records& records, std::vector<RemoteAnnotation>& remote,
                                  std::vector<RefusedRecord>& refused) {
    remote.reserve(std::min(records.size(), MAX_RECORDS));
    for (const platform::Value& element : records) {
        if (remote.size() == MAX_RECORDS) break;
        common::String problem;
        if (auto annotation = AnnotationRecord::fromRemote(element, problem)) {
            remote.push_back(std::move(*annotation));
            continue;
        }
        KAV_LOG_DEBUG("remote record kept aside: " + problem.toUtf8());
        RefusedRecord kept;
        kept.problem = problem;
        kept.record = platform::ValueCodec::encode(element);
        const platform::ValueDictionary* fields = element.dictionary();
        const auto id = fields ? fields->find(text(AnnotationRecord::KEY_ID)) : platform::ValueDictionary::const_iterator{};
        if (fields && id != fields->end() && id->second.text() && !id->second.text()->isEmpty()) {
            // An id of any length names its record aside, at a length an index holds.
            kept.id = common::String(id->second.text()->str().substr(0, AnnotationRecord::MAX_REFERENCE_LENGTH));
        } else {
            // None: the record's own text names it, so that two such records are both kept.
            kept.id = common::String::fromUtf8(std::string("#").append(std::to_string(std::hash<std::string>{}(kept.record))));
        }
        refused.push_back(std::move(kept));
    }
}

void AnnotationSync::retakeKeptAside(std::vector<RemoteAnnotation>& remote) {
    if (mAsideRetakenFor == mRun.user) return;
    std::vector<RefusedRecord> aside;
    if (!mLocal().readRefusedRecords(mRun.user, aside, MAX_RETAKEN_BYTES)) return;
    mAsideRetakenFor = mRun.user;
    for (const RefusedRecord& kept : aside) {
        const auto element = platform::ValueCodec::decode(kept.record);
        common::String problem;
        auto annotation = element ? AnnotationRecord::fromRemote(*element, problem) : std::nullopt;
        if (annotation) remote.push_back(std::move(*annotation));
    }
}

void AnnotationSync::forgetKeptAside(const std::vector<RemoteAnnotation>& remote) {
    if (mKeptAside == 0) return;
    std::vector<common::String> readable;
    readable.reserve(remote.size());
    for (const RemoteAnnotation& item : remote) readable.push_back(item.annotation->getId());
    if (!mLocal().forgetRefusedRecords(mRun.user, readable)) KAV_LOG_WARNING("records kept aside could not be forgotten");
    mKeptAside = mLocal().refusedRecordCount(mRun.user).value_or(mKeptAside);
}

void AnnotationSync::noteBases(const std::vector<RemoteAnnotation>& remote) {
    for (const RemoteAnnotation& item : remote) {
        if (!item.syncInstant) continue;
        auto [at, added] = mRun.bases.emplace(item.annotation->getId(), *item.syncInstant);
        if (!added && at->second < *item.syncInstant) at->second = *item.syncInstant;
    }
}

bool AnnotationSync::store(const AnnotationMergeResult& merged, const rizezivor::Annotations& apart,
                           std::unordered_set<common::String>& passedOver) {
    if (merged.toSave.isEmpty() && apart.isEmpty()) return true;
    // They are this account's: its records, and the texts written here that they replaced. Each
    // copy replaces only the version of its row the merge saw (none read: no row with one).
    SynchronisedSave save;
    save.taken = &merged.toSave;
    save.seen = mRun.unsent;
    save.written = &apart;
    std::vector<common::String> changedMeanwhile;
    if (!mLocal().saveSynchronised(save, mRun.user, changedMeanwhile)) return false;
    passedOver.insert(changedMeanwhile.begin(), changedMeanwhile.end());
    for (const auto& note : apart) mRun.unsent[note->getId()] = 1;
    rizezivor::Annotations stored;
    for (const auto& annotation : merged.toSave) {
        if (passedOver.count(annotation->getId())) continue;
        mRun.saved.push_back(annotation->getId());
        stored.add(annotation);
    }
    for (const auto& note : apart) stored.add(note);
    if (mOnSaved && !stored.isEmpty()) mOnSaved(stored);
    if (!passedOver.empty()) {
        // Changed here while the run merged: the next run meets the change.
        KAV_LOG_INFO(std::to_string(passedOver.size()) + " annotations changed here meanwhile; merged at the next run");
        mRerun = true;
    }
    return true;
}

void AnnotationSync::onRead(RemoteDBDelegate::Records records, const RemoteDBDelegate::Error& error) {
    if (error) {
        KAV_LOG_WARNING("Error reading annotations from the remote database. error: " + error->toUtf8());
        failed();
        return;
    }
    std::vector<RemoteAnnotation> remote;
    std::vector<RefusedRecord> refused;
    checkRecords(records, remote, refused);
    // Kept aside before any mark moves past them: no record of the account is dropped unseen.
    std::size_t newlyAside = 0;
    if (!refused.empty()) {
        KAV_LOG_WARNING(std::to_string(refused.size()) + " remote records failed their checks: kept aside on this device");
        if (!mLocal().keepRefusedRecords(mRun.user, refused, newlyAside)) {
            KAV_LOG_WARNING("the records that failed their checks could not be kept aside; the next run reads them again");
            finish(Outcome::Failed);
            return;
        }
    }
    mKeptAside = mLocal().refusedRecordCount(mRun.user).value_or(mKeptAside + newlyAside);
    retakeKeptAside(remote);
    noteBases(remote);
    const std::optional<common::Date> lastRun = lastRunStart();
    // Every stored row, for the marks that name a copy this run did not change; the changes are
    // taken from them as the database's own read would. What is unsent of each is read with them.
    rizezivor::Annotations held;
    if (!mLocal().readAllAnnotationsFromDatabase(held, false) && !mLocal().holdsNoAnnotationsYet()) {
        // Rows not read are no device without rows: the run would be marked done with its changes
        // unsent, and remote copies saved over changes it did not see.
        KAV_LOG_WARNING("the annotations on this device could not be read; the next run reads them again");
        finish(Outcome::Failed);
        return;
    }
    AnnotationMergeMemory remembered = memory(lastRun, held);
    remembered.unsent = mLocal().readUnsentAnnotations(mRun.unsent) ? &mRun.unsent : nullptr;
    AnnotationMergeResult merged = AnnotationMerge::merge(changedAmong(held, lastRun), remote, remembered);
    if (merged.undatedRemote > 0) {
        KAV_LOG_WARNING("left out " + std::to_string(merged.undatedRemote) + " remote records without a readable date");
    }
    KAV_LOG_INFO("Retrieved " + std::to_string(records.size()) + " items from server; " +
                 std::to_string(merged.toSave.size()) + " to save, " + std::to_string(merged.toUpload.size()) +
                 " to upload");
    // The marks are kept before the save that they go with: a run that ends after it still sends them.
    takeMarks(merged);
    const rizezivor::Annotations apart = keptApart(merged.droppedHere);
    std::unordered_set<common::String> passedOver;
    if (!store(merged, apart, passedOver)) {
        // No mark moves past records that are not stored: a failed save ends the run.
        KAV_LOG_WARNING("saving the remote annotations failed; the next run reads them again");
        finish(Outcome::Failed);
        return;
    }
    forgetKeptAside(remote);
    if (newlyAside > 0 && mOnKeptAside) mOnKeptAside(mKeptAside);
    tellConflicts(merged, apart);
    mRun.watermark = merged.watermark;
    const auto owner = platform::standardUserDefaults().getText(text(PREF_SYNC_USER));
    if (owner && !owner->isEmpty() && *owner != mRun.user) {
        KAV_LOG_WARNING("another account is signed in: local annotations are not uploaded until the reader agrees");
        finish(Outcome::AccountChanged);
        return;
    }
    mRun.handover = handoverMarks(!lastRun);
    mRun.handover.account = mRun.user;
    // Not read: no change is known to be this account's, and none goes without the reader.
    if (!mLocal().readAnnotationAccounts(mRun.accounts)) {
        KAV_LOG_WARNING("the annotations' accounts could not be read: none goes up without the reader's answer");
        mRun.accounts.clear();
    }
    AnnotationHandover::Result handover = AnnotationHandover::filter(merged.toUpload, remote, mRun.accounts, mRun.handover);
    if (handover.withheld > 0) {
        KAV_LOG_INFO(std::to_string(handover.withheld) + " changes of another account stay on the device");
    }
    mRun.withheld = handover.withheld;
    for (const auto& annotation : handover.toUpload) {
        // What the merge read of a row changed meanwhile is not sent: the next run sends the change.
        if (!passedOver.count(annotation->getId())) mRun.queue.add(annotation);
    }
    for (const auto& note : apart) mRun.queue.add(note);
    queueMarks(held, merged.toSave);
    uploadNext();
}

namespace {

std::optional<common::String> entryText(const platform::Value& entry, const char16_t* key) {
    const platform::ValueDictionary* fields = entry.dictionary();
    auto found = fields ? fields->find(key) : platform::ValueDictionary::const_iterator{};
    if (!fields || found == fields->end()) return std::nullopt;
    return found->second.text();
}

}  // namespace

void AnnotationSync::takeMarks(AnnotationMergeResult& merged) {
    platform::ValueDictionary pending = storedDictionary(PREF_SYNC_PENDING_MARKS);
    std::unordered_set<common::String> toldBefore;
    for (const auto& mark : merged.marks) {
        const common::String& id = mark.copy->getId();
        auto before = pending.find(id);
        if (before != pending.end() && entryText(before->second, u"mark") == mark.replacedEdit) toldBefore.insert(id);
        pending.insert_or_assign(
            id, platform::Value(platform::ValueDictionary{
                    {u"mark", platform::Value(mark.replacedEdit)},
                    {u"copy", platform::Value(mark.copy->getDateAsString())},
                    {u"back", platform::Value(common::String(mark.sentBack ? u"true" : u"false"))}}));
    }
    // A conflict whose mark waits already was told when it was found (in a run that failed since).
    rizezivor::Annotations keptHere;
    for (const auto& note : merged.keptHere) {
        if (!toldBefore.count(note->getId())) keptHere.add(note);
    }
    merged.keptHere = std::move(keptHere);
    if (merged.marks.empty()) return;
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    defaults.set(text(PREF_SYNC_PENDING_MARKS), platform::Value(std::move(pending)));
    if (!defaults.synchronize()) KAV_LOG_WARNING("the marks of changed notes could not be written");
}

void AnnotationSync::queueMarks(const rizezivor::Annotations& held, const rizezivor::Annotations& saved) {
    platform::ValueDictionary pending = storedDictionary(PREF_SYNC_PENDING_MARKS);
    if (pending.empty()) return;
    // What is stored now: the rows read, with the copies this run saved over them.
    std::unordered_map<common::String, std::shared_ptr<rizezivor::Annotation>> current;
    for (const auto& annotation : held) {
        if (annotation && annotation->hasId()) current[annotation->getId()] = annotation;
    }
    for (const auto& annotation : saved) current[annotation->getId()] = annotation;
    bool dropped = false;
    for (auto entry = pending.begin(); entry != pending.end();) {
        const common::String& id = entry->first;
        const auto found = current.find(id);
        const auto copy = found == current.end() ? nullptr : found->second;
        const auto mark = entryText(entry->second, u"mark");
        // A copy changed since its mark was made: what goes up now tells the other device anew.
        if (!copy || !mark || entryText(entry->second, u"copy") != copy->getDateAsString()) {
            entry = pending.erase(entry);
            dropped = true;
            continue;
        }
        if (!mRun.queue.getAnnotationFromId(id)) mRun.queue.add(copy);
        mRun.marks[id] = *mark;
        if (entryText(entry->second, u"back") == common::String(u"true")) mRun.sentBack.insert(id);
        ++entry;
    }
    if (dropped) platform::standardUserDefaults().set(text(PREF_SYNC_PENDING_MARKS), platform::Value(std::move(pending)));
}

void AnnotationSync::forgetMark(const common::String& id) {
    if (!mRun.marks.erase(id)) return;
    platform::ValueDictionary pending = storedDictionary(PREF_SYNC_PENDING_MARKS);
    pending.erase(id);
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    defaults.set(text(PREF_SYNC_PENDING_MARKS), platform::Value(std::move(pending)));
    // At once: a mark sent twice would tell the other device twice.
    if (!defaults.synchronize()) KAV_LOG_WARNING("a sent mark could not be forgotten");
}

rizezivor::Annotations AnnotationSync::keptApart(const rizezivor::Annotations& dropped) const {
    rizezivor::Annotations apart;
    for (const auto& mine : dropped) {
        // Only what the reader wrote: a deletion that lost leaves nothing to keep.
        if (!mine || mine->isDeleted() || !common::StringUtils::isNotBlank(mine->getText())) continue;
        auto note = std::make_shared<rizezivor::Annotation>(*mine);
        note->setId(platform::randomUuidString());
        note->setDeleted(false);
        note->setDateModified(common::DateUtils::roundToNearestSecond(mClock()));
        apart.add(note);
    }
    return apart;
}

void AnnotationSync::tellConflicts(const AnnotationMergeResult& merged, const rizezivor::Annotations& apart) {
    // A dropped deletion is told as a note changed twice; a dropped text as kept apart.
    rizezivor::Annotations changedTwice = merged.keptHere;
    for (const auto& mine : merged.droppedHere) {
        if (mine->isDeleted() || !common::StringUtils::isNotBlank(mine->getText())) changedTwice.add(mine);
    }
    if (!changedTwice.isEmpty() || !apart.isEmpty()) {
        KAV_LOG_INFO(std::to_string(changedTwice.size() + apart.size()) +
                     " notes were changed here and elsewhere; the later change was kept, a dropped text kept apart");
        if (mOnConflict) mOnConflict(changedTwice, apart);
    }
    if (merged.toldKept.empty()) return;
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    platform::ValueDictionary told = storedDictionary(PREF_SYNC_TOLD_KEPT);
    for (const auto& [id, instant] : merged.toldKept) told.insert_or_assign(id, platform::Value(DBDateFormat::format(instant)));
    defaults.set(text(PREF_SYNC_TOLD_KEPT), platform::Value(std::move(told)));
    if (!defaults.synchronize()) KAV_LOG_WARNING("the notes told could not be written");
}

void AnnotationSync::uploadNext() {
    if (mRun.queue.isEmpty()) {
        storeMarks();
        mHeldBack = mRun.withheld;
        // Counted over every record of the account only in its first run here.
        const bool unanswered = mRun.handover.answer == AnnotationHandover::Answer::None;
        if (mRun.withheld > 0 && unanswered && mRun.handover.firstRun && !mWithheldTold) {
            mWithheldTold = true;
            mWithheldUnanswered = mRun.withheld;
            if (mOnWithheld) mOnWithheld(mRun.withheld);
        }
        finish(Outcome::Completed);
        return;
    }
    const auto& annotation = mRun.queue.get(0);
    const auto mark = mRun.marks.find(annotation->getId());
    const auto base = mRun.bases.find(annotation->getId());
    mRun.sending = mClock();
    mRemote->addNewItem(mRun.path, annotation->getId(),
                        AnnotationRecord::toRecord(*annotation, mRun.sending,
                                                   mark == mRun.marks.end() ? common::String(u"") : mark->second,
                                                   base == mRun.bases.end() ? std::nullopt : std::optional(base->second)),
                        guarded([](AnnotationSync& self, RemoteDBDelegate::Error error) { self.onWritten(error); }));
}

void AnnotationSync::onWritten(const RemoteDBDelegate::Error& error) {
    if (error) {
        KAV_LOG_WARNING("Error writing annotations to the remote database. error: " + error->toUtf8());
        failed();
        return;
    }
    if (!mRun.queue.isEmpty()) {
        const auto& sentNow = mRun.queue.get(0);
        if (sentNow->isType(rizezivor::AnnotationType::NOTE) && !mRun.sentBack.count(sentNow->getId())) {
            mRun.sentNotes.emplace_back(sentNow->getId(), SentCopy{mRun.sending, sentNow->getDateAsString()});
        }
        forgetMark(sentNow->getId());
        adopt(*sentNow);
        // Sent: unsent no more, unless written again here since it was read.
        const auto unsent = mRun.unsent.find(sentNow->getId());
        if (unsent != mRun.unsent.end() && !mLocal().annotationSent(sentNow->getId(), unsent->second)) {
            KAV_LOG_WARNING("a change went up but could not be noted as sent");
        }
        mRun.queue.removeAt(0);
    }
    uploadNext();
}

void AnnotationSync::storeMarks() {
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    auto last = rizezivor::Annotation::dateFromString(getLastSyncDateTime());
    if (mRun.watermark && (!last || *mRun.watermark > *last)) {
        defaults.set(common::CommonPrefs::PREF_SYNC_DATE_TIME, localText(*mRun.watermark));
    }
    defaults.set(text(PREF_SYNC_LOCAL_TIME), DBDateFormat::format(mRun.localStart));
    defaults.set(text(PREF_SYNC_USER), mRun.user);
    storeSentNotes();
    if (mRun.handover.answer == AnnotationHandover::Answer::Add) {
        // The other accounts' changes went up: nothing is withheld any more.
        defaults.remove(text(PREF_SYNC_OTHER_ANSWER));
    }
    if (!defaults.synchronize()) KAV_LOG_WARNING("the synchronisation marks could not be written");
    KAV_LOG_INFO("Last synchronization with server: " + localText(mClock()).toUtf8());
}

AnnotationHandover::Marks AnnotationSync::handoverMarks(bool firstRun) {
    const platform::UserDefaults& defaults = platform::standardUserDefaults();
    AnnotationHandover::Marks marks;
    marks.firstRun = firstRun;
    const auto answer = defaults.getText(text(PREF_SYNC_OTHER_ANSWER));
    if (answer == common::String(u"add")) marks.answer = AnnotationHandover::Answer::Add;
    if (answer == common::String(u"keep")) marks.answer = AnnotationHandover::Answer::Keep;
    return marks;
}

void AnnotationSync::answerOtherAccount(bool add) {
    mWithheldUnanswered = 0;
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    defaults.set(text(PREF_SYNC_OTHER_ANSWER), common::String(add ? u"add" : u"keep"));
    if (add) {
        // Those changes may be older than the last run: the next one takes every one again.
        defaults.set(common::CommonPrefs::PREF_SYNC_DATE_TIME, text(DATE_LONG_AGO));
        defaults.remove(text(PREF_SYNC_LOCAL_TIME));
    }
    if (!defaults.synchronize()) KAV_LOG_WARNING("the answer on another account's annotations could not be written");
}

SentNotes AnnotationSync::sentNotes() {
    SentNotes sent;
    const auto stored = platform::standardUserDefaults().get(text(PREF_SYNC_SENT_NOTES));
    const platform::ValueDictionary* entries = stored ? stored->dictionary() : nullptr;
    if (!entries) return sent;
    for (const auto& [id, value] : *entries) {
        // {"at", "date"}; a text alone is an earlier version's: the start of the run that sent it.
        const auto at = value.text() ? value.text() : entryText(value, u"at");
        const auto when = at ? DBDateFormat::parse(*at) : std::nullopt;
        if (when) sent.emplace(id, SentCopy{*when, entryText(value, u"date").value_or(common::String(u""))});
    }
    return sent;
}

void AnnotationSync::storeSentNotes() {
    SentNotes sent = sentNotes();
    for (const auto& id : mRun.saved) sent.erase(id);
    for (const auto& [id, copy] : mRun.sentNotes) sent[id] = copy;
    const common::Date oldest = mRun.localStart - std::chrono::duration_cast<std::chrono::milliseconds>(SENT_KEPT);
    platform::ValueDictionary entries;
    for (const auto& [id, copy] : sent) {
        if (copy.at < oldest) continue;
        entries.emplace(id, platform::Value(platform::ValueDictionary{{u"at", platform::Value(DBDateFormat::format(copy.at))},
                                                                      {u"date", platform::Value(copy.dateText)}}));
    }
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    // What was told of a sent copy is remembered only while that copy is.
    const auto stored = defaults.get(text(PREF_SYNC_TOLD_KEPT));
    if (const platform::ValueDictionary* told = stored ? stored->dictionary() : nullptr) {
        platform::ValueDictionary kept;
        for (const auto& [id, value] : *told) {
            if (entries.count(id)) kept.emplace(id, value);
        }
        defaults.set(text(PREF_SYNC_TOLD_KEPT), platform::Value(std::move(kept)));
    }
    defaults.set(text(PREF_SYNC_SENT_NOTES), platform::Value(std::move(entries)));
}

void AnnotationSync::failed() {
    if (mRemote && !mRemote->isSignedIn()) {
        KAV_LOG_WARNING("the service ended the session: signed out");
        finish(Outcome::SignedOut);
        return;
    }
    finish(Outcome::Failed);
}

void AnnotationSync::finish(Outcome outcome) {
    mRunning = false;
    mRun.queue.clear();
    mLastOutcome = outcome;
    scheduleRetry(outcome);
    if (mOnOutcome) mOnOutcome(outcome);
    if (mRerun && outcome != Outcome::NotSignedIn && outcome != Outcome::SignedOut) {
        mRerun = false;
        request();
    }
    mRerun = false;
}

void AnnotationSync::scheduleRetry(Outcome outcome) {
    if (mRetry != 0) platform::mainQueue().cancel(std::exchange(mRetry, 0));
    if (outcome != Outcome::Failed) {
        mFailuresInARow = 0;
        return;
    }
    const int doublings = std::min(mFailuresInARow++, 5);
    const auto wait = std::min<std::chrono::milliseconds>(RETRY_FIRST * (1 << doublings), RETRY_LONGEST);
    std::weak_ptr<AnnotationSync> weak = weak_from_this();
    mRetry = platform::mainQueue().postDelayed(wait, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->mRetry = 0;
        if (self->mRetryRequester) {
            self->mRetryRequester();
        } else {
            self->request();
        }
    });
}

common::String AnnotationSync::getLastSyncDateTime() const {
    auto stored = platform::standardUserDefaults().getText(common::CommonPrefs::PREF_SYNC_DATE_TIME);
    if (stored && !stored->isEmpty()) return *stored;
    return text(DATE_LONG_AGO);
}

void AnnotationSync::resetLastSyncDateTime() {
    // A run under way was of the session before: the next one is this account's.
    abandon();
    mKeptAside = 0;
    mWithheldTold = false;
    mWithheldUnanswered = 0;
    mHeldBack = 0;
    // Before the marks of the account before are gone.
    assignEarlierAccounts();
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    const auto owner = defaults.getText(text(PREF_SYNC_USER));
    const bool signedIn = mRemote && mRemote->isSignedIn() && !mRemote->getCurrentUserId().isEmpty();
    // An answer was another account's: this one is asked anew.
    if (!signedIn || !owner || *owner != mRemote->getCurrentUserId()) defaults.remove(text(PREF_SYNC_OTHER_ANSWER));
    defaults.set(common::CommonPrefs::PREF_SYNC_DATE_TIME, text(DATE_LONG_AGO));
    defaults.remove(text(PREF_SYNC_LOCAL_TIME));
    defaults.remove(text(PREF_SYNC_SENT_NOTES));
    defaults.remove(text(PREF_SYNC_TOLD_KEPT));
    // The marks that wait still go to the account they were made for, signed in again.
    if (!signedIn || !owner || *owner != mRemote->getCurrentUserId()) defaults.remove(text(PREF_SYNC_PENDING_MARKS));
    if (signedIn) defaults.set(text(PREF_SYNC_USER), mRemote->getCurrentUserId());
    if (!defaults.synchronize()) KAV_LOG_WARNING("the synchronisation time could not be written");
}

}  // namespace app
