#include "annotations/AnnotationHandover.h"

#include "annotations/AnnotationMerge.h"
#include "DB/DBDateFormat.h"
#include "rizezivor/annotations/Annotation.h"

#include <unordered_set>

namespace app {

namespace {

/// Dated at or before `until`; an undated one counts as old (it never wins a merge anyway).
bool datedBy(const rizezivor::Annotation& annotation, const std::optional<common::Date>& until) {
    if (!until) return false;
    if (!annotation.hasDateModified()) return true;
    return DBDateFormat::toWholeSecond(*annotation.getDateModified()) <= AnnotationMerge::atStampPrecision(*until);
}

}  // namespace

AnnotationHandover::Result AnnotationHandover::filter(const rizezivor::Annotations& toUpload,
                                                      const std::vector<RemoteAnnotation>& remote, const Marks& marks) {
    std::unordered_set<common::String> here;
    for (const RemoteAnnotation& item : remote) {
        if (item.annotation) here.insert(item.annotation->getId());
    }
    Result result;
    for (const auto& annotation : toUpload) {
        if (!annotation) continue;
        const bool copyHere = here.count(annotation->getId()) > 0;
        const bool other = !copyHere && datedBy(*annotation, marks.otherUntil);
        if (annotation->isDeleted()) {
            if (!copyHere && (marks.firstRun || other)) continue;
        } else if (other && marks.answer != Answer::Add) {
            ++result.withheld;
            continue;
        }
        result.toUpload.add(annotation);
    }
    return result;
}

}  // namespace app
