#pragma once

#include "annotations/AnnotationRecord.h"
#include "DB/DBManagerDelegate.h"

#include "common/text/String.h"
#include "rizezivor/annotations/Annotations.h"

#include <cstddef>
#include <vector>

namespace app {

/// Which of a run's local winners go up to the account signed in now, by the account each change
/// was written under (kept with its row). A pure decision: nothing is read or written.
///
/// A change written under the account signed in now goes up to it, whenever it is signed in; so
/// does one written signed out ("": it goes with the account it reaches first, and is that
/// account's from then on). A change written under another account, or under an account not known
/// (rows of an earlier version that no date could give one), goes up only once the reader agreed
/// (Answer::Add), else it is withheld and counted, so that the reader can be asked with the
/// number. A deleted one (a tombstone) without a copy in this account never goes up to it: not in
/// the account's first run, nor when it is another account's; another account's deletion of a
/// copy this account has goes only with the reader's agreement, and is not counted ("deleted ones
/// are not added").
class AnnotationHandover {
public:
    enum class Answer { None, Add, Keep };
    struct Marks {
        /// The account signed in now, which the run sends to.
        common::String account{u""};
        Answer answer = Answer::None;
        /// The account's first run on this device: every local annotation is a candidate.
        bool firstRun = false;
    };
    struct Result {
        rizezivor::Annotations toUpload;
        /// Live changes of other accounts left on the device.
        std::size_t withheld = 0;
    };

    /// `accounts` names each annotation's account (one missing from it is not known).
    static Result filter(const rizezivor::Annotations& toUpload, const std::vector<RemoteAnnotation>& remote,
                         const AnnotationAccounts& accounts, const Marks& marks);
    /// Whether a change of `owner` is the account's own to send (its own, or written signed out).
    static bool sendsTo(const std::optional<common::String>& owner, const common::String& account);
};

}  // namespace app
