#include "annotations/AnnotationMerge.h"

#include "DB/DBDateFormat.h"
#include "rizezivor/annotations/Annotation.h"

#include <unordered_map>
#include <unordered_set>

namespace app {

namespace {

using AnnotationPtr = std::shared_ptr<rizezivor::Annotation>;
using ById = std::unordered_map<common::String, AnnotationPtr>;
using RecordsById = std::unordered_map<common::String, const RemoteAnnotation*>;

std::optional<common::Date> wholeSecond(const rizezivor::Annotation& annotation) {
    if (!annotation.hasDateModified()) return std::nullopt;
    return DBDateFormat::toWholeSecond(*annotation.getDateModified());
}

/// True when `candidate` has a date strictly later than that of `other` (or `other` has none).
bool isNewer(const rizezivor::Annotation& candidate, const AnnotationPtr& other) {
    const auto date = wholeSecond(candidate);
    if (!date) return false;
    if (!other) return true;
    const auto otherDate = wholeSecond(*other);
    return !otherDate || *date > *otherDate;
}

/// The latest remote record of every id (the last of equal ones); an undated copy is taken only
/// when no dated one is there, and it never wins against a dated local copy.
RecordsById latestRemote(const std::vector<RemoteAnnotation>& remote) {
    RecordsById byId;
    byId.reserve(remote.size());
    for (const RemoteAnnotation& item : remote) {
        if (!item.annotation) continue;
        const RemoteAnnotation*& slot = byId[item.annotation->getId()];
        if (!slot || !isNewer(*slot->annotation, item.annotation)) slot = &item;
    }
    return byId;
}

ById byId(const rizezivor::Annotations& annotations) {
    ById found;
    found.reserve(static_cast<std::size_t>(annotations.size()));
    for (const AnnotationPtr& annotation : annotations) {
        if (annotation && annotation->hasId()) found.emplace(annotation->getId(), annotation);
    }
    return found;
}

AnnotationPtr find(const ById& annotations, const common::String& id) {
    auto found = annotations.find(id);
    return found == annotations.end() ? nullptr : found->second;
}

/// The same writing: what the reader wrote, and whether it is deleted.
bool sameWriting(const rizezivor::Annotation& a, const rizezivor::Annotation& b) {
    return a.getText() == b.getText() && a.isDeleted() == b.isDeleted();
}

/// The record is this device's own upload of its note: the instant it wrote, of the copy it sent.
bool isOwnUpload(const RemoteAnnotation& record, const SentNotes& sent) {
    auto found = sent.find(record.annotation->getId());
    if (!record.syncInstant || found == sent.end() || found->second.at != *record.syncInstant) return false;
    return found->second.dateText.isEmpty() || found->second.dateText == record.dateText;
}

/// The record's copy went up from another device after this device's last run began: by the
/// instant of its upload; a record of a reader that writes none, by its date.
bool uploadedElsewhereSince(const RemoteAnnotation& record, const AnnotationMergeMemory& memory, common::Date since) {
    if (record.syncInstant) return !isOwnUpload(record, memory.sent) && *record.syncInstant > *memory.lastRun;
    const auto theirDate = wholeSecond(*record.annotation);
    return theirDate && *theirDate > since;
}

/// Both copies of a note changed since the last run (none before a first run), to different
/// writings: by date, or for a change written here and not yet sent, whenever the other copy
/// would replace it.
bool changedOnBothSides(const rizezivor::Annotation& mine, const RemoteAnnotation& theirs,
                        const AnnotationMergeMemory& memory, const std::optional<common::Date>& since) {
    const rizezivor::Annotation& other = *theirs.annotation;
    if (!mine.isType(rizezivor::AnnotationType::NOTE) && !other.isType(rizezivor::AnnotationType::NOTE)) return false;
    const auto mineDate = wholeSecond(mine);
    const auto otherDate = wholeSecond(other);
    if (!mineDate || !otherDate || sameWriting(mine, other)) return false;
    const bool unsent = memory.unsent && memory.unsent->count(mine.getId()) > 0;
    if (unsent && *otherDate > *mineDate) return true;
    if (!since || (!unsent && *mineDate <= *since)) return false;
    return uploadedElsewhereSince(theirs, memory, *since);
}

/// The marked record names this device's own sent copy, which it still holds, as the one
/// replaced: another device kept its own copy over it.
bool dropsMySentCopy(const RemoteAnnotation& record, const AnnotationPtr& held, const SentNotes& sent) {
    if (record.replacedEdit.isEmpty() || !held || !held->isType(rizezivor::AnnotationType::NOTE)) return false;
    if (!sent.count(held->getId()) || isOwnUpload(record, sent)) return false;
    return AnnotationMerge::namesDate(record.replacedEdit, *held) && !sameWriting(*held, *record.annotation);
}

/// The marked record is another device's copy of this device's own sent text, as it holds it,
/// not told before: that device dropped its edit for this one.
bool keepsMySentCopy(const RemoteAnnotation& record, const AnnotationPtr& held, const AnnotationMergeMemory& memory) {
    if (record.replacedEdit.isEmpty() || !held || !record.syncInstant) return false;
    if (!memory.sent.count(held->getId()) || isOwnUpload(record, memory.sent)) return false;
    auto told = memory.toldKept.find(held->getId());
    if (told != memory.toldKept.end() && told->second == *record.syncInstant) return false;
    return sameWriting(*held, *record.annotation) && wholeSecond(*held) == wholeSecond(*record.annotation);
}

/// The record of another device wrote over this device's own sent copy, which it still holds, without
/// its uploader having read it: the copy it replaced (its "baseInstant") went up before this one.
bool overwritesMySentCopyUnseen(const RemoteAnnotation& record, const AnnotationPtr& held, const SentNotes& sent) {
    if (!record.baseInstant || !record.replacedEdit.isEmpty() || !held || !held->isType(rizezivor::AnnotationType::NOTE)) {
        return false;
    }
    const auto found = sent.find(held->getId());
    if (found == sent.end() || isOwnUpload(record, sent) || !(*record.baseInstant < found->second.at)) return false;
    const bool stillSent = found->second.dateText.isEmpty() || found->second.dateText == held->getDateAsString();
    return stillSent && wholeSecond(*held) && wholeSecond(*record.annotation) && !sameWriting(*held, *record.annotation);
}

/// The date text a mark names the remote copy by: as its record wrote it.
common::String dateTextOf(const RemoteAnnotation& record) {
    return record.dateText.isEmpty() ? record.annotation->getDateAsString() : record.dateText;
}

}  // namespace

common::Date AnnotationMerge::atStampPrecision(common::Date runStart) {
    return common::DateUtils::roundToNearestSecond(runStart);
}

bool AnnotationMerge::namesDate(const common::String& dateText, const rizezivor::Annotation& annotation) {
    if (dateText.isEmpty() || !annotation.hasDateModified()) return false;
    if (dateText == annotation.getDateAsString()) return true;
    const auto named = rizezivor::Annotation::dateFromString(dateText);
    return named && DBDateFormat::toWholeSecond(*named) == *wholeSecond(annotation);
}

AnnotationMergeResult AnnotationMerge::merge(const rizezivor::Annotations& local,
                                             const std::vector<RemoteAnnotation>& remote,
                                             const AnnotationMergeMemory& memory) {
    AnnotationMergeResult result;
    const ById localById = byId(local);
    const ById heldById = memory.held ? byId(*memory.held) : ById{};
    const ById& held = memory.held ? heldById : localById;
    const RecordsById remoteById = latestRemote(remote);
    std::unordered_set<common::String> decidedByMark;
    for (const RemoteAnnotation& item : remote) {
        if (item.syncDate && (!result.watermark || *item.syncDate > *result.watermark)) result.watermark = item.syncDate;
        if (!item.annotation) continue;
        if (remoteById.at(item.annotation->getId()) != &item) continue;  // an older record of the same id
        if (!item.annotation->hasDateModified()) {
            ++result.undatedRemote;
            continue;
        }
        const common::String& id = item.annotation->getId();
        const AnnotationPtr mine = find(held, id);
        if (dropsMySentCopy(item, mine, memory.sent)) {
            // The other device decided which copy stays: this one follows, and keeps its own text.
            result.toSave.add(item.annotation);
            result.droppedHere.add(mine);
            decidedByMark.insert(id);
            continue;
        }
        if (overwritesMySentCopyUnseen(item, mine, memory.sent)) {
            // Both changed, and the other never saw this one: merged as any change on both sides.
            decidedByMark.insert(id);
            if (isNewer(*item.annotation, mine)) {
                result.toSave.add(item.annotation);
                result.droppedHere.add(mine);
                result.marks.push_back({item.annotation, mine->getDateAsString(), true});
            } else {
                result.keptHere.add(mine);
                result.toUpload.add(mine);
                result.marks.push_back({mine, dateTextOf(item), false});
            }
            continue;
        }
        if (keepsMySentCopy(item, mine, memory)) {
            result.keptHere.add(item.annotation);
            result.toldKept.emplace_back(id, *item.syncInstant);
        }
        if (isNewer(*item.annotation, find(localById, id))) result.toSave.add(item.annotation);
    }
    std::optional<common::Date> since;
    if (memory.lastRun) since = atStampPrecision(*memory.lastRun);
    for (const AnnotationPtr& annotation : local) {
        if (!annotation || !annotation->hasId() || decidedByMark.count(annotation->getId())) continue;
        auto found = remoteById.find(annotation->getId());
        const RemoteAnnotation* theirs = found == remoteById.end() ? nullptr : found->second;
        const AnnotationPtr other = theirs ? theirs->annotation : nullptr;
        const bool upload = isNewer(*annotation, other);
        if (upload) result.toUpload.add(annotation);
        if (!theirs || !changedOnBothSides(*annotation, *theirs, memory, since)) continue;
        if (isNewer(*other, annotation)) {
            result.droppedHere.add(annotation);
            result.marks.push_back({other, annotation->getDateAsString(), true});
        } else {
            // Kept, also against a copy of the same date: sent with the mark, so that the other
            // device takes it and keeps its own text apart rather than each keeping its own.
            result.keptHere.add(annotation);
            if (!upload) result.toUpload.add(annotation);
            result.marks.push_back({annotation, dateTextOf(*theirs), false});
        }
    }
    return result;
}

}  // namespace app
