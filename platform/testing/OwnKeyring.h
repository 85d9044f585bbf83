#pragma once

// A session bus of a test's own and, on it, a keyring daemon of its own (gnome-keyring's Secret
// Service) unlocked with a test password, its keyrings in a folder of its own that goes with it;
// or a bus on which no Secret Service answers. The bus starts no service on demand, so that what
// answers is only what the test started. Both end with the object.

#include "platform/testing/ChildProcess.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::testsupport {

class OwnKeyring {
public:
    enum class Kind { Unlocked, NoSecretService };
    static constexpr const char* Password = "kav-test-keyring-password";
    /// The keyring the daemon makes and takes as the default one.
    static constexpr const char* Collection = "/org/freedesktop/secrets/collection/login";
    static constexpr std::chrono::seconds StartTimeout{30};

    /// Why a keyring cannot be started here; none when it can.
    static std::optional<std::string> unavailable() {
        if (std::system("command -v dbus-daemon >/dev/null && command -v dbus-send >/dev/null && "
                        "command -v gnome-keyring-daemon >/dev/null && command -v secret-tool >/dev/null") != 0) {
            return "dbus-daemon, dbus-send, gnome-keyring-daemon or secret-tool is not installed (scripts/install-deps)";
        }
        return std::nullopt;
    }

    /// `prompter`, given the bus's address, starts the keyring's prompter there and gives its bus
    /// name, which the daemon then asks for the reader's answers (an unlock's password); without
    /// one, every prompt is dismissed at once.
    explicit OwnKeyring(Kind kind = Kind::Unlocked, std::function<std::string(const std::string& bus)> prompter = {}) {
        char pattern[] = "/tmp/kav-keyring-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = pattern;
        std::filesystem::create_directories(folder / "data");
        std::filesystem::create_directories(folder / "run");
        chmod((folder / "run").c_str(), 0700);
        if (!startBus()) return;
        if (prompter) mPrompter = prompter(busAddress);
        if (kind == Kind::Unlocked && !startKeyring()) return;
        mReady = true;
    }
    ~OwnKeyring() {
        stopKeyring();
        if (mBusPid > 0) kill(mBusPid, SIGTERM);
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    OwnKeyring(const OwnKeyring&) = delete;
    OwnKeyring& operator=(const OwnKeyring&) = delete;

    bool ready() const { return mReady; }
    /// What a program needs in its environment to find the bus.
    std::vector<std::string> environment() const { return {"DBUS_SESSION_BUS_ADDRESS=" + busAddress}; }
    /// Where the daemon keeps its keyrings (encrypted with the password).
    std::filesystem::path keyrings() const { return folder / "data" / "keyrings"; }

    /// Ends the keyring daemon; the bus stays, and no Secret Service answers on it any more.
    void stopKeyring() { mKeyring.stop(std::chrono::milliseconds(2000)); }
    /// Starts the keyring daemon again when it was ended, its keyrings unlocked; false when it did not start.
    bool ensureKeyring() { return mKeyring.running() || startKeyring(); }

    /// Locks the keyring, as a desktop does when asked to.
    bool lock() const {
        return runProgram({"env", "DBUS_SESSION_BUS_ADDRESS=" + busAddress, "dbus-send", "--session", "--print-reply",
                           "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                           "org.freedesktop.Secret.Service.Lock", "array:objpath:" + std::string(Collection)},
                          std::chrono::seconds(10))
            .has_value();
    }
    /// Unlocks it with its password, as the login does (the daemon's own interface for that: no
    /// prompt is shown).
    bool unlock() const {
        static const char* const script =
            "import dbus, sys\n"
            "bus = dbus.SessionBus()\n"
            "root = bus.get_object('org.freedesktop.secrets', '/org/freedesktop/secrets')\n"
            "_, session = dbus.Interface(root, 'org.freedesktop.Secret.Service').OpenSession('plain', "
            "dbus.String('', variant_level=1))\n"
            "dbus.Interface(root, 'org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface').UnlockWithMasterPassword("
            "dbus.ObjectPath(sys.argv[1]), dbus.Struct((session, dbus.ByteArray(b''), dbus.ByteArray(sys.argv[2].encode()), "
            "'text/plain'), signature='oayays'))\n"
            "print('unlocked')\n";
        auto said = runProgram({"env", "DBUS_SESSION_BUS_ADDRESS=" + busAddress, "/usr/bin/python3", "-c", script,
                                Collection, Password},
                               std::chrono::seconds(10));
        return said && said->find("unlocked") != std::string::npos;
    }

    /// The secret of the item with these attributes, read as any client of the keyring reads it;
    /// none when there is none.
    std::optional<std::string> secret(const std::vector<std::pair<std::string, std::string>>& attributes) const {
        std::vector<std::string> argv{"env", "DBUS_SESSION_BUS_ADDRESS=" + busAddress, "secret-tool", "lookup"};
        for (const auto& [name, value] : attributes) argv.insert(argv.end(), {name, value});
        auto found = runProgram(argv, std::chrono::seconds(10));
        if (!found || found->empty()) return std::nullopt;
        return found;
    }

    std::string busAddress;
    std::filesystem::path folder;

private:
    bool startBus() {
        // A session bus without service folders: nothing is started on demand.
        std::ofstream(folder / "bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><keep_umask/><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        auto started = runProgram({"dbus-daemon", "--config-file=" + (folder / "bus.conf").string(), "--fork",
                                   "--print-address=1", "--print-pid=1"},
                                  std::chrono::seconds(10));
        if (!started) return false;
        std::istringstream lines(*started);
        std::getline(lines, busAddress);
        lines >> mBusPid;
        return mBusPid > 0 && !busAddress.empty();
    }

    bool startKeyring() {
        {
            std::ofstream password(folder / "password");
            password << Password;
        }
        chmod((folder / "password").c_str(), 0600);
        ChildProcess::Options options;
        options.argv = {"sh", "-c",
                        "exec gnome-keyring-daemon --unlock --components=secrets --foreground < \"$1\"", "sh",
                        (folder / "password").string()};
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + busAddress, "HOME=" + folder.string(),
                               "XDG_DATA_HOME=" + (folder / "data").string(),
                               "XDG_CONFIG_HOME=" + (folder / "config").string(),
                               "XDG_RUNTIME_DIR=" + (folder / "run").string()};
        if (!mPrompter.empty()) options.environment.push_back("GNOME_KEYRING_TEST_PROMPTER=" + mPrompter);
        options.logFile = (folder / "keyring.log").string();
        if (!mKeyring.start(options)) return false;
        // Ready once the unlocked keyring it made is the default one.
        const std::vector<std::string> ask{"env", "DBUS_SESSION_BUS_ADDRESS=" + busAddress, "dbus-send", "--session",
                                           "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                                           "org.freedesktop.Secret.Service.ReadAlias", "string:default"};
        for (auto deadline = std::chrono::steady_clock::now() + StartTimeout; std::chrono::steady_clock::now() < deadline;
             std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
            if (!mKeyring.running()) return false;
            auto answer = runProgram(ask, std::chrono::seconds(5));
            if (answer && answer->find("/org/freedesktop/secrets/collection/") != std::string::npos) return true;
        }
        return false;
    }

    ChildProcess mKeyring;
    std::string mPrompter;
    pid_t mBusPid = -1;
    bool mReady = false;
};

}  // namespace platform::testsupport
