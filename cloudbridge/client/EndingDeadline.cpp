#include "cloudbridge/client/EndingDeadline.h"

namespace cloudbridge {

void EndingDeadline::endBy(Clock::time_point deadline) {
    const Clock::rep wanted = deadline.time_since_epoch().count();
    Clock::rep held = mEndBy.load();
    while (wanted < held && !mEndBy.compare_exchange_weak(held, wanted)) {
    }
}

EndingDeadline::Clock::time_point EndingDeadline::deadline() const {
    return Clock::time_point(Clock::duration(mEndBy.load()));
}

bool EndingDeadline::passed() const { return Clock::now() >= deadline(); }

}  // namespace cloudbridge
