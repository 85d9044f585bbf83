/*
 * Keeps one notice on display and a queue behind it, and times them with delayed tasks on the main
 * queue. A new notice is either queued or passed to display, which raises the generation and
 * starts its time; timeout, closing and withdrawal all go through next, which displays the front
 * of the queue or an empty notice. Queued tasks are not cancelled: each carries the generation,
 * and for the reader's text the slice, it began with, and does nothing once that has moved on.
 * They hold the shared state weakly, so they may outlive the banner.
 */
#include "reading/ReadingBanner.h"

#include "platform/core/MainQueue.h"

#include <algorithm>

namespace app {

ReadingBanner::ReadingBanner() : mState(std::make_shared<State>()) {}

void ReadingBanner::onChange(std::function<void()> changed) { mState->changed = std::move(changed); }

const common::String& ReadingBanner::text() const { return mState->shown.text; }

bool ReadingBanner::waiting() const { return !mState->waiting.empty(); }

bool ReadingBanner::visible() const { return mState->visible; }

void ReadingBanner::show(const common::String& text, Kind kind) {
    auto& waiting = mState->waiting;
    // A routine notice waiting says what this newer one says better.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Notice& notice) { return notice.kind == Kind::Routine; }),
                  waiting.end());
    // What waits now tells of the reader's text: it goes first.
    const bool readersTextAhead = (mState->shown.kind == Kind::ReadersText && !mState->shown.text.isEmpty()) || !waiting.empty();
    if (readersTextAhead) {
        waiting.push_back({text, kind});
        return;
    }
    display(mState, {text, kind});
}

void ReadingBanner::withdraw(const common::String& text) {
    auto& waiting = mState->waiting;
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [&](const Notice& notice) { return notice.text == text; }),
                  waiting.end());
    // The same text may be both shown and waiting; the queue is purged first so that next cannot
    // bring it back.
    if (mState->shown.text == text) next(mState);
}

void ReadingBanner::closed() {
    if (!mState->shown.text.isEmpty()) next(mState);
}

void ReadingBanner::setVisible(bool visible) { seenChanged(mState, visible); }

void ReadingBanner::seenChanged(const std::shared_ptr<State>& state, bool visible) {
    // A repeated report of the same state must stop here, or it would drop the slice under way and
    // begin it again.
    if (state->visible == visible) return;
    state->visible = visible;
    // The slice under way counts nothing once hidden; a new one begins when seen again.
    ++state->slice;
    if (visible && state->shown.kind == Kind::ReadersText && !state->shown.text.isEmpty()) countSeen(state);
    if (state->reported) state->reported();
}

void ReadingBanner::next(const std::shared_ptr<State>& state) {
    Notice following;
    if (!state->waiting.empty()) {
        following = std::move(state->waiting.front());
        state->waiting.pop_front();
    }
    display(state, std::move(following));
}

void ReadingBanner::display(const std::shared_ptr<State>& state, Notice notice) {
    state->shown = std::move(notice);
    const unsigned long generation = ++state->generation;
    if (state->changed) state->changed();
    if (state->reported) state->reported();
    // An empty notice clears the banner: the callbacks have run by now, and no timer is started.
    if (state->shown.text.isEmpty()) return;
    if (state->shown.kind == Kind::ReadersText) {
        state->seen = std::chrono::milliseconds(0);
        ++state->slice;
        if (state->visible) countSeen(state);
        return;
    }
    std::weak_ptr<State> weak = state;
    platform::mainQueue().postDelayed(ShownFor, [weak, generation] {
        auto held = weak.lock();
        if (held && held->generation == generation) next(held);
    });
}

void ReadingBanner::countSeen(const std::shared_ptr<State>& state) {
    const unsigned long generation = state->generation;
    const unsigned long slice = state->slice;
    std::weak_ptr<State> weak = state;
    platform::mainQueue().postDelayed(SeenSlice, [weak, generation, slice] {
        auto held = weak.lock();
        if (!held || held->generation != generation || held->slice != slice) return;
        held->seen += SeenSlice;
        // ShownFor is 10800 ms, so the notice gives way after 54 full slices of 200 ms.
        if (held->seen >= ShownFor) {
            next(held);
            return;
        }
        countSeen(held);
    });
}

}  // namespace app
