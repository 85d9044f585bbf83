#pragma once

#include "annotations/NoteDraft.h"

#include <functional>
#include <memory>

namespace platform {
class AlertController;
}

namespace app {

/// The question a draft that is not the account's signed in now to save is given back with
/// (NoteDraft::belongsTo): a draft typed while another account was signed in, or kept by an
/// earlier version that did not record its account, is asked about as the annotations of another
/// account are, under the account signed in now. Add gives it back as the account's now; Keep on
/// This Device Only leaves it in its file, asked about again at the next start and given back
/// without a question under its own account. Plain: the screen presents the alert.
class NoteDraftQuestion {
public:
    /// Whether `draft`, of an account not signed in now, waits for an account without a question:
    /// signed out, another account's draft is kept in its file, never added to the notes written
    /// signed out (which go with the account that signs in next). One whose account is not known
    /// is asked about.
    static bool waitsForAnAccount(const NoteDraft& draft, const common::String& accountNow);
    /// The alert for `draft` under `accountNow` ("" signed out); `add` runs on Add.
    static std::shared_ptr<platform::AlertController> alert(const NoteDraft& draft, const common::String& accountNow,
                                                            std::function<void()> add);
    /// What it says: the draft's first words, whose account it is, and what each answer does.
    static common::String message(const NoteDraft& draft, const common::String& accountNow);
};

}  // namespace app
