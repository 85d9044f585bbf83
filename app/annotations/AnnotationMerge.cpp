#include "annotations/AnnotationMerge.h"

#include "DB/DBDateFormat.h"
#include "rizezivor/annotations/Annotation.h"

#include <unordered_map>

namespace app {

namespace {

using AnnotationPtr = std::shared_ptr<rizezivor::Annotation>;
using ById = std::unordered_map<common::String, AnnotationPtr>;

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

/// The latest remote copy of every id (the last of equal ones); an undated copy is taken only
/// when no dated one is there, and it never wins against a dated local copy.
ById latestRemote(const std::vector<RemoteAnnotation>& remote) {
    ById byId;
    byId.reserve(remote.size());
    for (const RemoteAnnotation& item : remote) {
        if (!item.annotation) continue;
        AnnotationPtr& slot = byId[item.annotation->getId()];
        if (!slot || !isNewer(*slot, item.annotation)) slot = item.annotation;
    }
    return byId;
}

/// Both copies of a note changed after `since` (a copy of that very second was there before)
/// and differ in what the reader wrote.
bool changedOnBothSides(const rizezivor::Annotation& mine, const rizezivor::Annotation& theirs, common::Date since) {
    if (!mine.isType(rizezivor::AnnotationType::NOTE) && !theirs.isType(rizezivor::AnnotationType::NOTE)) return false;
    const auto mineDate = wholeSecond(mine);
    const auto theirDate = wholeSecond(theirs);
    if (!mineDate || !theirDate || *mineDate <= since || *theirDate <= since) return false;
    return mine.getText() != theirs.getText() || mine.isDeleted() != theirs.isDeleted();
}

/// The remote copy replaces this device's own sent text of a note, and was made before that
/// text went up: its device could not have seen this one's text, which is dropped.
bool replacesSentText(const rizezivor::Annotation& mine, const rizezivor::Annotation& theirs, const SentNotes* sent) {
    if (!sent || !mine.isType(rizezivor::AnnotationType::NOTE)) return false;
    auto found = sent->find(mine.getId());
    if (found == sent->end()) return false;
    const common::Date wentUp = AnnotationMerge::atStampPrecision(found->second);
    const auto mineDate = wholeSecond(mine);
    const auto theirDate = wholeSecond(theirs);
    // A local copy dated after its upload is a later edit here, not the text that went up.
    if (!mineDate || !theirDate || *mineDate > wentUp || *theirDate >= wentUp) return false;
    return mine.getText() != theirs.getText() || mine.isDeleted() != theirs.isDeleted();
}

/// The record tells that another device's edit was dropped for this device's own sent copy,
/// since the last run here.
bool keptMySentCopy(const RemoteAnnotation& item, const SentNotes* sent, const std::optional<common::Date>& since) {
    if (!item.replacedEdit || !item.syncDate || !since || !sent || !item.annotation) return false;
    auto found = sent->find(item.annotation->getId());
    if (found == sent->end()) return false;
    const auto theirDate = wholeSecond(*item.annotation);
    // The copy kept is the one this device sent, not an edit made after it went up.
    return theirDate && *theirDate <= AnnotationMerge::atStampPrecision(found->second) &&
           DBDateFormat::toWholeSecond(*item.syncDate) > *since;
}

}  // namespace

common::Date AnnotationMerge::atStampPrecision(common::Date runStart) {
    return common::DateUtils::roundToNearestSecond(runStart);
}

AnnotationMergeResult AnnotationMerge::merge(const rizezivor::Annotations& local,
                                             const std::vector<RemoteAnnotation>& remote,
                                             std::optional<common::Date> lastRun, const SentNotes* sent) {
    AnnotationMergeResult result;
    ById localById;
    localById.reserve(static_cast<std::size_t>(local.size()));
    for (const AnnotationPtr& annotation : local) {
        if (annotation && annotation->hasId()) localById.emplace(annotation->getId(), annotation);
    }
    const ById remoteById = latestRemote(remote);
    for (const RemoteAnnotation& item : remote) {
        if (item.syncDate && (!result.watermark || *item.syncDate > *result.watermark)) result.watermark = item.syncDate;
        if (!item.annotation) continue;
        auto latest = remoteById.find(item.annotation->getId());
        if (latest->second != item.annotation) continue;  // an older record of the same id
        if (!item.annotation->hasDateModified()) {
            ++result.undatedRemote;
            continue;
        }
        auto mine = localById.find(item.annotation->getId());
        if (isNewer(*item.annotation, mine == localById.end() ? nullptr : mine->second)) {
            result.toSave.add(item.annotation);
        }
    }
    std::optional<common::Date> since;
    if (lastRun) since = atStampPrecision(*lastRun);
    for (const AnnotationPtr& annotation : local) {
        if (!annotation || !annotation->hasId()) continue;
        auto theirs = remoteById.find(annotation->getId());
        const AnnotationPtr other = theirs == remoteById.end() ? nullptr : theirs->second;
        if (isNewer(*annotation, other)) result.toUpload.add(annotation);
        if (!other) continue;
        if (since && changedOnBothSides(*annotation, *other, *since)) {
            const bool theirsKept = isNewer(*other, annotation);
            result.changedTwice.add(theirsKept ? other : annotation);
            if (theirsKept) result.keptOverMine.emplace_back(other, *wholeSecond(*annotation));
        } else if (isNewer(*other, annotation) && replacesSentText(*annotation, *other, sent)) {
            result.changedTwice.add(other);
        }
    }
    for (const RemoteAnnotation& item : remote) {
        auto latest = item.annotation ? remoteById.find(item.annotation->getId()) : remoteById.end();
        if (latest == remoteById.end() || latest->second != item.annotation) continue;
        if (!keptMySentCopy(item, sent, since)) continue;
        bool told = false;
        for (const auto& noted : result.changedTwice) told = told || noted->getId() == item.annotation->getId();
        if (!told) result.changedTwice.add(item.annotation);
    }
    return result;
}

}  // namespace app
