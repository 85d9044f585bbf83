#include "annotations/AnnotationSync.h"

#include "annotations/AnnotationMerge.h"
#include "annotations/AnnotationRecord.h"
#include "DB/DBDateFormat.h"
#include "DB/DBManagerDelegate.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/annotations/Annotation.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

common::String text(std::u16string_view view) { return common::String(std::u16string(view)); }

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

bool AnnotationSync::hasUnsentChanges() {
    const std::optional<common::Date> lastRun = lastRunStart();
    // Read with the overlap of a run (a local text can name a repeated hour), then compared as
    // points in time.
    const rizezivor::Annotations local = changedSince(lastRun);
    const std::optional<common::Date> after =
        lastRun ? std::optional(AnnotationMerge::atStampPrecision(*lastRun)) : std::nullopt;
    for (const auto& annotation : local) {
        if (!annotation || !annotation->hasDateModified()) continue;
        if (!after || DBDateFormat::toWholeSecond(*annotation->getDateModified()) > *after) return true;
    }
    return false;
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

void AnnotationSync::onRead(RemoteDBDelegate::Records records, const RemoteDBDelegate::Error& error) {
    if (error) {
        KAV_LOG_WARNING("Error reading annotations from the remote database. error: " + error->toUtf8());
        failed();
        return;
    }
    std::vector<RemoteAnnotation> remote;
    remote.reserve(std::min(records.size(), MAX_RECORDS));
    std::size_t dropped = 0;
    for (const platform::Value& element : records) {
        if (remote.size() == MAX_RECORDS) break;
        common::String problem;
        if (auto annotation = AnnotationRecord::fromRemote(element, problem)) {
            remote.push_back(std::move(*annotation));
        } else {
            ++dropped;
            KAV_LOG_DEBUG("remote record dropped: " + problem.toUtf8());
        }
    }
    if (dropped > 0) KAV_LOG_WARNING("dropped " + std::to_string(dropped) + " remote records that failed their checks");
    const std::optional<common::Date> lastRun = lastRunStart();
    rizezivor::Annotations local = changedSince(lastRun);
    const SentNotes sent = sentNotes();
    AnnotationMergeResult merged = AnnotationMerge::merge(local, remote, lastRun, &sent);
    if (merged.undatedRemote > 0) {
        KAV_LOG_WARNING("left out " + std::to_string(merged.undatedRemote) + " remote records without a readable date");
    }
    KAV_LOG_INFO("Retrieved " + std::to_string(records.size()) + " items from server; " +
                 std::to_string(merged.toSave.size()) + " to save, " + std::to_string(merged.toUpload.size()) +
                 " to upload");
    if (!merged.toSave.isEmpty()) {
        // No mark moves past records that are not stored: a failed save ends the run.
        if (!mLocal().saveAnnotationsToDatabase(merged.toSave)) {
            KAV_LOG_WARNING("saving the remote annotations failed; the next run reads them again");
            finish(Outcome::Failed);
            return;
        }
        for (const auto& annotation : merged.toSave) mRun.saved.push_back(annotation->getId());
        if (mOnSaved) mOnSaved(merged.toSave);
    }
    if (!merged.changedTwice.isEmpty()) {
        KAV_LOG_INFO(std::to_string(merged.changedTwice.size()) + " notes were changed here and elsewhere; the later change was kept");
        if (mOnChangedTwice) mOnChangedTwice(merged.changedTwice);
    }
    mRun.watermark = merged.watermark;
    const auto owner = platform::standardUserDefaults().getText(text(PREF_SYNC_USER));
    if (owner && !owner->isEmpty() && *owner != mRun.user) {
        KAV_LOG_WARNING("another account is signed in: local annotations are not uploaded until the reader agrees");
        finish(Outcome::AccountChanged);
        return;
    }
    mRun.handover = handoverMarks(!lastRun);
    AnnotationHandover::Result handover = AnnotationHandover::filter(merged.toUpload, remote, mRun.handover);
    if (handover.withheld > 0) {
        KAV_LOG_INFO(std::to_string(handover.withheld) + " annotations synchronised with another account stay on the device");
    }
    mRun.withheld = handover.withheld;
    mRun.queue = std::move(handover.toUpload);
    // The copies kept over this device's edits go up again telling so, for the device that sent
    // them, which met no other edit when it did.
    mRun.keptOverMine.clear();
    for (const auto& [kept, dropped] : merged.keptOverMine) {
        if (mRun.keptOverMine.emplace(kept->getId(), dropped).second) mRun.queue.add(kept);
    }
    uploadNext();
}

void AnnotationSync::uploadNext() {
    if (mRun.queue.isEmpty()) {
        storeMarks();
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
    const auto kept = mRun.keptOverMine.find(annotation->getId());
    const auto replaced = kept == mRun.keptOverMine.end() ? std::nullopt : std::optional(kept->second);
    mRemote->addNewItem(mRun.path, annotation->getId(), AnnotationRecord::toRecord(*annotation, mClock(), replaced),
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
        if (sentNow->isType(rizezivor::AnnotationType::NOTE) && !mRun.keptOverMine.count(sentNow->getId())) {
            mRun.sentNotes.push_back(sentNow->getId());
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
        // The other account's annotations went up: nothing is withheld any more.
        defaults.remove(text(PREF_SYNC_OTHER_UNTIL));
        defaults.remove(text(PREF_SYNC_OTHER_ANSWER));
    }
    if (!defaults.synchronize()) KAV_LOG_WARNING("the synchronisation marks could not be written");
    KAV_LOG_INFO("Last synchronization with server: " + localText(mClock()).toUtf8());
}

AnnotationHandover::Marks AnnotationSync::handoverMarks(bool firstRun) {
    const platform::UserDefaults& defaults = platform::standardUserDefaults();
    AnnotationHandover::Marks marks;
    marks.firstRun = firstRun;
    if (auto until = defaults.getText(text(PREF_SYNC_OTHER_UNTIL))) marks.otherUntil = DBDateFormat::parse(*until);
    const auto answer = defaults.getText(text(PREF_SYNC_OTHER_ANSWER));
    if (answer == common::String(u"add")) marks.answer = AnnotationHandover::Answer::Add;
    if (answer == common::String(u"keep")) marks.answer = AnnotationHandover::Answer::Keep;
    return marks;
}

void AnnotationSync::answerOtherAccount(bool add) {
    mWithheldUnanswered = 0;
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    if (!defaults.getText(text(PREF_SYNC_OTHER_UNTIL))) return;
    defaults.set(text(PREF_SYNC_OTHER_ANSWER), common::String(add ? u"add" : u"keep"));
    if (add) {
        // Those annotations are older than the last run: the next one takes every one again.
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
        const auto when = value.text() ? DBDateFormat::parse(*value.text()) : std::nullopt;
        if (when) sent.emplace(id, *when);
    }
    return sent;
}

void AnnotationSync::storeSentNotes() {
    SentNotes sent = sentNotes();
    for (const auto& id : mRun.saved) sent.erase(id);
    for (const auto& id : mRun.sentNotes) sent[id] = mRun.localStart;
    const common::Date oldest = mRun.localStart - std::chrono::duration_cast<std::chrono::milliseconds>(SENT_KEPT);
    platform::ValueDictionary entries;
    for (const auto& [id, when] : sent) {
        if (when >= oldest) entries.emplace(id, platform::Value(DBDateFormat::format(when)));
    }
    platform::standardUserDefaults().set(text(PREF_SYNC_SENT_NOTES), platform::Value(std::move(entries)));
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
    mWithheldTold = false;
    mWithheldUnanswered = 0;
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    const auto owner = defaults.getText(text(PREF_SYNC_USER));
    const auto ownersLastRun = defaults.getText(text(PREF_SYNC_LOCAL_TIME));
    const bool signedIn = mRemote && mRemote->isSignedIn() && !mRemote->getCurrentUserId().isEmpty();
    if (signedIn && owner && !owner->isEmpty() && *owner != mRemote->getCurrentUserId() && ownersLastRun) {
        // What the device synchronised with the account before goes to this one only if the reader agrees.
        defaults.set(text(PREF_SYNC_OTHER_UNTIL), *ownersLastRun);
        defaults.remove(text(PREF_SYNC_OTHER_ANSWER));
    }
    defaults.set(common::CommonPrefs::PREF_SYNC_DATE_TIME, text(DATE_LONG_AGO));
    defaults.remove(text(PREF_SYNC_LOCAL_TIME));
    defaults.remove(text(PREF_SYNC_SENT_NOTES));
    if (signedIn) defaults.set(text(PREF_SYNC_USER), mRemote->getCurrentUserId());
    if (!defaults.synchronize()) KAV_LOG_WARNING("the synchronisation time could not be written");
}

}  // namespace app
