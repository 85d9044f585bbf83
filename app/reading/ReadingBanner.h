#pragma once

#include "common/text/String.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace app {

/// The reading screen's banner: one notice at a time, each for its time on screen or until the
/// reader closes it. A notice that tells of the reader's own text (a note changed here and on
/// another device) is never replaced: whatever comes while it shows waits and follows it, in
/// order. A routine notice (a failure, changes sent) gives way to any newer one, shown or
/// waiting: what it said no longer holds. Main thread only.
class ReadingBanner {
public:
    enum class Kind { Routine, ReadersText };
    /// A notice slides in over 0.4 s, stays 10 s and slides out over 0.4 s.
    static constexpr std::chrono::milliseconds ShownFor{400 + 10000 + 400};

    ReadingBanner();
    /// Runs whenever the text shown changes (its view shows it).
    void onChange(std::function<void()> changed);

    void show(const common::String& text, Kind kind = Kind::Routine);
    /// Takes the notice away, shown or waiting (what it said no longer holds).
    void withdraw(const common::String& text);
    /// The reader closed the notice shown: the next one waiting follows.
    void closed();
    /// The notice shown; empty when none is.
    const common::String& text() const;
    bool waiting() const;

private:
    struct Notice {
        common::String text;
        Kind kind = Kind::Routine;
    };
    struct State {
        Notice shown;
        std::deque<Notice> waiting;
        unsigned long generation = 0;
        std::function<void()> changed;
    };
    /// Shows the next notice waiting, or none; its time starts now.
    static void next(const std::shared_ptr<State>& state);
    static void display(const std::shared_ptr<State>& state, Notice notice);

    std::shared_ptr<State> mState;
};

}  // namespace app
