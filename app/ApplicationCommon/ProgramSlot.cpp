#include "ApplicationCommon/ProgramSlot.h"

#include "common/io/FileLock.h"
#include "common/lang/Log.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <unistd.h>

namespace app {

namespace {

struct Held {
    /// The process that took the number: a child made by fork is another program.
    pid_t process = 0;
    int number = 1;
    std::unique_ptr<common::FileLock> lock;
};

/// The number held in each folder asked about, for the process's life.
std::map<std::filesystem::path, Held>& heldNumbers(std::unique_lock<std::mutex>& lock) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, Held> held;
    lock = std::unique_lock(mutex);
    return held;
}

Held take(const std::filesystem::path& folder) {
    for (int number = 1; number <= ProgramSlot::MaxSlots; ++number) {
        const auto file = folder / (".program-" + std::to_string(number));
        if (auto lock = common::FileLock::tryTake(file.string())) return {::getpid(), number, std::move(lock)};
        std::error_code error;
        // No lock file can be made: nothing there is shared through it.
        if (!std::filesystem::exists(file.string() + ".lock", error)) return {::getpid(), 1, nullptr};
    }
    KAV_LOG_WARNING("ProgramSlot: every number of " + folder.string() + " is held; the last one is shared");
    return {::getpid(), ProgramSlot::MaxSlots, nullptr};
}

}  // namespace

int ProgramSlot::numberIn(const std::filesystem::path& given) {
    // One folder, one number, however its path is written ("a/b/" and "a/./b" too).
    std::filesystem::path folder = given.lexically_normal();
    if (!folder.has_filename() && folder.has_parent_path()) folder = folder.parent_path();
    std::unique_lock<std::mutex> lock;
    auto& held = heldNumbers(lock);
    auto found = held.find(folder);
    if (found == held.end()) found = held.emplace(folder, take(folder)).first;
    // A forked child shares its parent's lock: it takes a number of its own.
    else if (found->second.process != ::getpid()) found->second = take(folder);
    return found->second.number;
}

common::String ProgramSlot::ownName(const std::filesystem::path& folder, const common::String& piece) {
    const int number = numberIn(folder);
    if (number == 1) return piece;
    const common::String mark = u"-" + common::String::number(number);
    const std::u16string_view text = piece.view();
    const auto dot = text.find_last_of(u'.');
    if (dot == std::u16string_view::npos) return piece + mark;
    return common::String(std::u16string(text.substr(0, dot))) + mark + common::String(std::u16string(text.substr(dot)));
}

}  // namespace app
