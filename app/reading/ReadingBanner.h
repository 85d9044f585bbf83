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
/// order; and its time runs only while the banner can be seen (its window shown, not minimized,
/// the reading screen in it), so that it stays until it has been seen for its whole time. A
/// routine notice (a failure, changes sent) gives way to any newer one, shown or waiting: what it
/// said no longer holds. Main thread only.
class ReadingBanner {
public:
    enum class Kind { Routine, ReadersText };
    /// A notice slides in over 0.4 s, stays 10 s and slides out over 0.4 s.
    static constexpr std::chrono::milliseconds ShownFor{400 + 10000 + 400};
    /// A notice of the reader's text counts the time it is seen in whole slices of this.
    static constexpr std::chrono::milliseconds SeenSlice{200};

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

    /// Whether the banner can be seen now (at first it can).
    void setVisible(bool visible);
    bool visible() const;
    /// Follows whether the widget, the root of the banner's screen, can be seen: mapped, in a
    /// window that is mapped and not minimized (ReadingBannerGtk.cpp). The test build reports it
    /// ("error-banner-seen").
    void watchVisibility(void* widget);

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
        /// The test build's report of what is shown and whether it can be seen.
        std::function<void()> reported;
        bool visible = true;
        /// The time the notice of the reader's text shown has been seen, and the slice counted
        /// now (a slice the banner was hidden in counts nothing).
        std::chrono::milliseconds seen{0};
        unsigned long slice = 0;
    };
    /// Shows the next notice waiting, or none; its time starts now.
    static void next(const std::shared_ptr<State>& state);
    static void display(const std::shared_ptr<State>& state, Notice notice);
    /// The next slice of the notice of the reader's text, while it can be seen.
    static void countSeen(const std::shared_ptr<State>& state);
    static void seenChanged(const std::shared_ptr<State>& state, bool visible);

    std::shared_ptr<State> mState;
};

}  // namespace app
