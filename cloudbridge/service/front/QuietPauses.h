#pragma once

#include "cloudbridge/service/base/IdleTask.h"

#include <vector>

typedef struct _GMainContext GMainContext;
typedef struct _SoupServerMessage SoupServerMessage;

namespace cloudbridge::service {

/// Requests that wait off the loop for their answers (a pool's turn, a worker's statement) cost
/// the loop nothing while they wait. The HTTP server keeps a source for each request paused in its
/// handler, which the loop looks at on every turn, so hundreds waiting would slow every other
/// client's request; pausing a request again once its handler has returned removes that source
/// (it watches nothing), and its answer is written as soon as it is unpaused.
class QuietPauses {
public:
    /// Whether a request still waits for its answer (not answered, its client not gone).
    using Waits = bool (*)(SoupServerMessage* message);

    QuietPauses(GMainContext* context, Waits waits);
    /// Lets go of the requests not yet paused again.
    ~QuietPauses();
    QuietPauses(const QuietPauses&) = delete;
    QuietPauses& operator=(const QuietPauses&) = delete;

    /// A request paused by its handler, which still runs: paused again on the loop's next turn
    /// (however busy the loop, so that none is held long) while it still waits. Called on the
    /// loop's thread.
    void add(SoupServerMessage* message);

private:
    void pauseAgain();

    Waits mWaits;
    std::vector<SoupServerMessage*> mAdded;  // each held by a reference until it is looked at
    IdleTask mTask;
};

}  // namespace cloudbridge::service
