#pragma once

#include "common/text/String.h"

namespace rizezivor {
class Reference;
}

namespace app {

/// Where the deep-link support hands links and tapped reminders: the reading screen. The
/// support keeps the latest delegate strongly; the reading screen takes itself back when it
/// goes (DeepLinkingSupport::removeDelegate). Main thread only.
class DeepLinkingDelegate {
public:
    virtual ~DeepLinkingDelegate() = default;

    /// Goes to the reference of a deep link, a universal link or a notification, turning
    /// chapter audio on when asked.
    virtual void goToDeepLinkReference(const rizezivor::Reference& reference, bool audioOn) = 0;
    /// Goes to the reference of the verse-of-the-day reminder with that identifier.
    virtual void goToVerseOfDayReference(const common::String& identifier) = 0;
    /// Goes to the reference of the reading-plan reminder with that identifier.
    virtual void goToPlanReference(const common::String& identifier) = 0;
};

}  // namespace app
