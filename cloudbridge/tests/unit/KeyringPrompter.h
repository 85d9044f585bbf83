#pragma once

// The keyring's prompts answered as a reader answers them: the prompter that gcr's base library
// carries for tests (its mock prompter, on a thread of its own, loaded from the library the
// keyring daemon itself uses), on the test's bus. The daemon asks it (GNOME_KEYRING_TEST_PROMPTER)
// where a desktop's would show its dialog; the test says beforehand how the next prompt is
// answered: the password after a while, or dismissed.

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace cloudbridgetest {

class KeyringPrompter {
public:
    static constexpr const char* Library = "libgcr-base-3.so.1";

    KeyringPrompter() : mLibrary(dlopen(Library, RTLD_NOW | RTLD_LOCAL)) {
        if (!mLibrary) return;
        mStart = reinterpret_cast<const char* (*)()>(dlsym(mLibrary, "gcr_mock_prompter_start"));
        mStop = reinterpret_cast<void (*)()>(dlsym(mLibrary, "gcr_mock_prompter_stop"));
        mDelay = reinterpret_cast<void (*)(unsigned)>(dlsym(mLibrary, "gcr_mock_prompter_set_delay_msec"));
        mPasswordOk = reinterpret_cast<void (*)(const char*, const char*, ...)>(
            dlsym(mLibrary, "gcr_mock_prompter_expect_password_ok"));
        mPasswordCancel = reinterpret_cast<void (*)()>(dlsym(mLibrary, "gcr_mock_prompter_expect_password_cancel"));
        mExpecting = reinterpret_cast<int (*)()>(dlsym(mLibrary, "gcr_mock_prompter_is_expecting"));
    }
    ~KeyringPrompter() {
        if (mStarted) mStop();
        // The library stays loaded: its types stay registered with GLib for the process.
    }
    KeyringPrompter(const KeyringPrompter&) = delete;
    KeyringPrompter& operator=(const KeyringPrompter&) = delete;

    /// Why no prompter can run here; none when one can.
    std::optional<std::string> unavailable() const {
        if (!mLibrary) return std::string(Library) + " cannot be loaded (gcr, which gnome-keyring brings)";
        if (!mStart || !mStop || !mDelay || !mPasswordOk || !mPasswordCancel || !mExpecting) {
            return std::string(Library) + " has no mock prompter";
        }
        return std::nullopt;
    }

    /// Starts it on the bus, which becomes this process's session bus (before anything here
    /// connected to one); its bus name, empty when it cannot run.
    std::string start(const std::string& bus) {
        if (unavailable()) return {};
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        const char* name = mStart();
        mStarted = name != nullptr;
        return name ? name : "";
    }

    /// The next prompt is answered with the password, `after` it was shown.
    void answerWithPassword(const std::string& password, std::chrono::milliseconds after) {
        mDelay(static_cast<unsigned>(after.count()));
        mPasswordOk(password.c_str(), nullptr);
    }
    /// The next prompt is dismissed at once.
    void dismiss() {
        mDelay(0);
        mPasswordCancel();
    }
    /// An answer set is still waiting for its prompt.
    bool expecting() const { return mExpecting() != 0; }

private:
    void* mLibrary;
    const char* (*mStart)() = nullptr;
    void (*mStop)() = nullptr;
    void (*mDelay)(unsigned) = nullptr;
    void (*mPasswordOk)(const char*, const char*, ...) = nullptr;
    void (*mPasswordCancel)() = nullptr;
    int (*mExpecting)() = nullptr;
    bool mStarted = false;
};

}  // namespace cloudbridgetest
