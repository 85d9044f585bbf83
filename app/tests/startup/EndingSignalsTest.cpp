// The signals that end the session are taken from the main loop, except one the program was
// started with ignored: under nohup, SIGHUP ended the program all the same, the handler having
// replaced the SIG_IGN it inherited.

#include "startup/EndingSignals.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace {

/// The handler of `signal` now.
void (*handlerOf(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST(EndingSignalsTest, ASignalIgnoredAtTheStartStaysIgnoredAndTheOthersEndTheSession) {
    struct sigaction before {};
    sigaction(SIGHUP, nullptr, &before);
    for (const bool nohup : {false, true}) {
        SCOPED_TRACE(nohup ? "under nohup" : "from a terminal");
        std::signal(SIGHUP, nohup ? SIG_IGN : SIG_DFL);
        int endings = 0;
        {
            app::EndingSignals signals([&endings] { ++endings; });
            if (nohup) {
                EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN) << "the handler replaced the SIG_IGN nohup gave";
            } else {
                EXPECT_NE(handlerOf(SIGHUP), SIG_DFL) << "SIGHUP is not taken";
            }
            EXPECT_NE(handlerOf(SIGTERM), SIG_DFL) << "SIGTERM is not taken";
            // SIGTERM reaches the main loop, which runs the ending.
            std::raise(SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            const guint wake = g_timeout_add(50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
            while (endings == 0 && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
            g_source_remove(wake);
            EXPECT_EQ(endings, 1);
        }
    }
    sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
