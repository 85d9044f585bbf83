/*
 * Collects requests paused in their handlers and, on the loop's next turn, pauses again those that
 * still wait, holding a reference to each in between.
 */
#include "cloudbridge/service/front/QuietPauses.h"

#include <libsoup/soup.h>

namespace cloudbridge::service {

QuietPauses::QuietPauses(GMainContext* context, Waits waits)
    : mWaits(waits), mTask(context, [this] { pauseAgain(); }, IdleTask::NextTurn) {}

QuietPauses::~QuietPauses() {
    for (SoupServerMessage* message : mAdded) g_object_unref(message);
}

void QuietPauses::add(SoupServerMessage* message) {
    mAdded.push_back(SOUP_SERVER_MESSAGE(g_object_ref(message)));
    mTask.ask();
}

void QuietPauses::pauseAgain() {
    std::vector<SoupServerMessage*> added;
    // Swapped out first, so a request added while these are looked at lands in a fresh list for
    // another turn.
    added.swap(mAdded);
    for (SoupServerMessage* message : added) {
        // A request answered meanwhile is unpaused already: pausing it would hold its answer.
        if (mWaits(message)) soup_server_message_pause(message);
        g_object_unref(message);
    }
}

}  // namespace cloudbridge::service
