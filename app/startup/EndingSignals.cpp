/*
 * Turns the ending signals into GLib main-loop sources, so the callback runs as ordinary loop code
 * and not inside a signal handler, where few calls are allowed.
 */
#include "startup/EndingSignals.h"

#include <glib-unix.h>

#include <csignal>
#include <utility>

namespace app {

std::vector<int> EndingSignals::taken() {
    std::vector<int> signals;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A null new action makes sigaction only read the present one; if that read fails, the
        // signal is still taken.
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
        signals.push_back(signal);
    }
    return signals;
}

EndingSignals::EndingSignals(std::function<void()> ending) : mEnding(std::move(ending)) {
    for (const int signal : taken()) {
        mSources.push_back(g_unix_signal_add(
            signal,
            +[](gpointer data) -> gboolean {
                auto* self = static_cast<EndingSignals*>(data);
                if (self->mEnding) self->mEnding();
                // The source stays, so a repeated signal runs the callback again and the
                // destructor has a valid id to remove.
                return G_SOURCE_CONTINUE;
            },
            this));
    }
}

EndingSignals::~EndingSignals() {
    for (const unsigned source : mSources) g_source_remove(source);
}

}  // namespace app
