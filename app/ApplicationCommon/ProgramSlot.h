#pragma once

#include "common/text/String.h"

#include <filesystem>

namespace app {

/// This program's number among the programs that run over one folder at once: the lowest number
/// whose lock in the folder (".program-<n>.lock", `common::FileLock`) no running program holds,
/// taken at the first call for the folder and held until the process ends (a kill too). A program
/// alone is 1; two programs over one data folder are two numbers, so that a file each writes under
/// a fixed name (the player's copy of the chapter it plays, the media of a share) is a file of its
/// own. A child process made by fork takes a number of its own. Any thread.
class ProgramSlot {
public:
    /// The most numbers looked at; more programs than this share the last one.
    static constexpr int MaxSlots = 16;

    /// 1 when no lock file can be made in the folder.
    static int numberIn(const std::filesystem::path& folder);
    /// The name piece as given for number 1, else with "-<n>" put before its last "." (at its end
    /// without one): "current." becomes "current-2." for the second program.
    static common::String ownName(const std::filesystem::path& folder, const common::String& piece);
};

}  // namespace app
