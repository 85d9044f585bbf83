#pragma once

#include "annotations/AnnotationRecord.h"

#include "common/dates/DateUtils.h"
#include "rizezivor/annotations/Annotations.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace app {

/// Which of a run's local winners go up to the account signed in now, when another account was
/// signed in on the device before. A pure decision: nothing is read or written.
///
/// An annotation dated at or before the other account was last known signed in here
/// (`otherUntil`: its sign-out, or its latest run's start, at the precision of the annotations'
/// dates) and without a copy in this account was the other one's, sent to it or not: it goes up
/// only once the reader agreed (Answer::Add), else it is withheld and counted, so that the reader
/// can be asked with the number. One dated later was made since, signed out: it goes with this
/// account, as annotations made signed out go with the first account. A deleted one (a tombstone) without a copy in this account never goes up
/// to it: not in the account's first run, nor when it belongs to the other account.
class AnnotationHandover {
public:
    enum class Answer { None, Add, Keep };
    struct Marks {
        std::optional<common::Date> otherUntil;
        Answer answer = Answer::None;
        /// The account's first run on this device: every local annotation is a candidate.
        bool firstRun = false;
    };
    struct Result {
        rizezivor::Annotations toUpload;
        /// Live annotations of the other account left on the device.
        std::size_t withheld = 0;
    };

    static Result filter(const rizezivor::Annotations& toUpload, const std::vector<RemoteAnnotation>& remote,
                         const Marks& marks);
};

}  // namespace app
