#pragma once

#include "DB/RemoteDBDelegate.h"

#include "common/text/String.h"

namespace app {

/// What the account screens ask of the account container: move on to a named screen, show the
/// page that fits the signed-in state again, start the annotation synchronisation, hand out the
/// remote database and close the account-change screens. Main thread only.
class UserAccountSegueHandler {
public:
    virtual ~UserAccountSegueHandler() = default;

    virtual void segueToNext(const common::String& identifier) = 0;
    virtual void loggedIn() = 0;
    /// Starts one synchronisation of the reader's annotations with the signed-in account; with
    /// `resetLastSync` the next one reads every record of the account.
    virtual void synchronizeAnnotations(bool resetLastSync) = 0;
    virtual RemoteDBDelegate& remoteDatabase() = 0;
    /// Takes the reader from an account-change screen back to the container's page.
    virtual void returnToContainer() = 0;
};

}  // namespace app
