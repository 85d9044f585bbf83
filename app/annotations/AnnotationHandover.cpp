/*
 * Decides which local changes may be uploaded to the signed-in account. The ids the remote list
 * holds are gathered into a set, then each annotation is judged by its recorded owner, that set
 * and the reader's answer.
 */
#include "annotations/AnnotationHandover.h"

#include "rizezivor/annotations/Annotation.h"

#include <unordered_set>

namespace app {

// An unknown owner gives false, an empty one true: for account "b", owners "" and "b" pass while
// "a" does not.
bool AnnotationHandover::sendsTo(const std::optional<common::String>& owner, const common::String& account) {
    return owner && (owner->isEmpty() || *owner == account);
}

AnnotationHandover::Result AnnotationHandover::filter(const rizezivor::Annotations& toUpload,
                                                      const std::vector<RemoteAnnotation>& remote,
                                                      const AnnotationAccounts& accounts, const Marks& marks) {
    std::unordered_set<common::String> here;
    for (const RemoteAnnotation& item : remote) {
        if (item.annotation) here.insert(item.annotation->getId());
    }
    Result result;
    for (const auto& annotation : toUpload) {
        if (!annotation) continue;
        const auto found = accounts.find(annotation->getId());
        const bool other = !sendsTo(found == accounts.end() ? std::nullopt : found->second, marks.account);
        const bool copyHere = here.count(annotation->getId()) > 0;
        const bool agreed = marks.answer == Answer::Add;
        if (annotation->isDeleted()) {
            if (!copyHere && (marks.firstRun || other)) continue;
            if (other && !agreed) continue;
        } else if (other && !agreed) {
            // Account "b", a live change of "a" and no answer: the count goes from 0 to 1. With
            // `Add` it would be uploaded.
            ++result.withheld;
            continue;
        }
        result.toUpload.add(annotation);
    }
    return result;
}

}  // namespace app
