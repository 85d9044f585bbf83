#pragma once

// The desktop's notification service for tests that run the program: dunst on the test's own
// session bus and display, driven and read back through `dunstctl`. Notifications never time
// out by themselves, so a slow start cannot lose one before the test acts on it. Every wait is
// bounded; the service is ended when the handle goes.

#include "platform/testing/ChildProcess.h"

#include <gio/gio.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class NotificationServer {
public:
    /// Why no service can be started here, or nothing when one can.
    static std::optional<std::string> unavailable() {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") || !std::getenv("DISPLAY")) return "needs a session bus and a display";
        for (const char* tool : {"dunst", "dunstctl"}) {
            gchar* found = g_find_program_in_path(tool);
            if (!found) return std::string(tool) + " is not installed";
            g_free(found);
        }
        if (nameOwned()) return "another notification service runs on this bus";
        return std::nullopt;
    }

    explicit NotificationServer(std::filesystem::path folder) : mFolder(std::move(folder)) {}
    ~NotificationServer() { mServer.stop(std::chrono::milliseconds(2000)); }
    NotificationServer(const NotificationServer&) = delete;
    NotificationServer& operator=(const NotificationServer&) = delete;

    /// Starts dunst and waits until it holds the service's name.
    bool start() {
        std::error_code error;
        std::filesystem::create_directories(mFolder, error);
        std::ofstream(mFolder / "dunstrc") << "[urgency_low]\n    timeout = 0\n[urgency_normal]\n    timeout = 0\n"
                                              "[urgency_critical]\n    timeout = 0\n";
        if (!mServer.start({{"dunst", "-config", (mFolder / "dunstrc").string()}, {}, (mFolder / "dunst.log").string()}))
            return false;
        return waitUntil([] { return nameOwned(); });
    }

    /// How many notifications are on screen.
    int displayed() const {
        auto out = run({"dunstctl", "count", "displayed"});
        return out ? std::atoi(out->c_str()) : -1;
    }
    bool waitForDisplayed(int count) const {
        return waitUntil([this, count] { return displayed() >= count; });
    }
    /// Runs the default action of the newest notification on screen, as a click on it does.
    bool invokeNewest() const { return run({"dunstctl", "action", "0"}).has_value(); }
    /// Closes every notification on screen: they go to the history.
    bool closeAll() const { return run({"dunstctl", "close-all"}).has_value(); }
    /// What was shown and has been closed, as `dunstctl history` gives it (JSON).
    std::string history() const { return run({"dunstctl", "history"}).value_or(""); }
    /// What dunst wrote.
    std::string log() const {
        std::ifstream in(mFolder / "dunst.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    static constexpr std::chrono::milliseconds kWait{20000};

    static std::optional<std::string> run(const std::vector<std::string>& argv) {
        return platform::testsupport::runProgram(argv, std::chrono::milliseconds(5000));
    }

    template <typename Condition>
    static bool waitUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    static bool nameOwned() {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (!bus) return false;
        GVariant* answer = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
            g_variant_new("(s)", "org.freedesktop.Notifications"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000,
            nullptr, nullptr);
        gboolean owned = FALSE;
        if (answer) {
            g_variant_get(answer, "(b)", &owned);
            g_variant_unref(answer);
        }
        g_object_unref(bus);
        return owned;
    }

    std::filesystem::path mFolder;
    platform::testsupport::ChildProcess mServer;
};
