#include "reading/ErrorAlertQueue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace app {

void ErrorAlertQueue::add(Failure failure) { mWaiting.push_back(std::move(failure)); }

bool ErrorAlertQueue::showing() const {
    // An alert dropped before it was shown (its screen went) holds nothing up.
    const auto shown = mShown.lock();
    return shown && !shown->hasGone();
}

std::optional<ErrorAlertQueue::Failure> ErrorAlertQueue::takeNext(const std::shared_ptr<ErrorAlert>& alert) {
    if (showing() || mWaiting.empty()) return std::nullopt;
    Failure next = std::move(mWaiting.front());
    mWaiting.pop_front();
    std::vector<common::String> messages{next.message};
    if (!next.title.isEmpty()) {
        for (auto it = mWaiting.begin(); it != mWaiting.end();) {
            if (it->title != next.title) {
                ++it;
                continue;
            }
            if (std::find(messages.begin(), messages.end(), it->message) == messages.end()) messages.push_back(it->message);
            it = mWaiting.erase(it);
        }
    }
    common::String joined(u"");
    for (const auto& message : messages) {
        if (message.isEmpty()) continue;
        joined = joined.isEmpty() ? message : joined + u"\n\n" + message;
    }
    next.message = joined;
    mShown = alert;
    return next;
}

}  // namespace app
