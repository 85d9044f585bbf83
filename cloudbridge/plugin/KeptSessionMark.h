#pragma once

#include <filesystem>
#include <string>

namespace cloudbridge {

/// What this installation knows of the session kept in the keyring, as one word in a file of its
/// own (never the session, nor the account): that one is kept there, or that the one kept there
/// must not be used (a sign-out could not remove it). No file: nothing is known.
class KeptSessionMark {
public:
    enum class State { Unknown, Kept, Dropped };

    explicit KeptSessionMark(std::filesystem::path file) : mFile(std::move(file)) {}

    /// The file of this accounts service and project in the user's data folder (XDG_DATA_HOME,
    /// else ~/.local/share): "cloudbridge/session-<digest of both>"; none without a data folder.
    static std::filesystem::path fileFor(const std::string& accountsService, const std::string& project);

    State read() const;
    /// Writes the state whole and on the disk before it takes the old one's place (Unknown removes
    /// the file); false (logged) when it could not.
    bool write(State state) const;

private:
    std::filesystem::path mFile;
};

}  // namespace cloudbridge
