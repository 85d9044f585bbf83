/*
 * Reads and writes a notification list as one property-list file, and merges a process's changes
 * into what another program left there. Both write paths take the file's lock first and end in the
 * same helper, which encodes the list and swaps the file. `read` takes no lock, so the merging
 * write can call it while holding its own. Failures come back as a fallback list, false or an
 * empty optional.
 */
#include "Notifications/NotificationListFile.h"

#include "common/io/FileLock.h"
#include "common/io/FileReplacer.h"
#include "common/io/ListChanges.h"
#include "common/lang/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace app {

namespace {

// Expects the caller to hold the file's lock. An empty encoding counts as a failure, so it cannot
// replace a good file with nothing.
bool writeWhole(const UserNotificationList& list, const std::filesystem::path& file, const common::String& fileName) {
    std::string bytes = list.toPropertyList();
    std::string reason;
    if (bytes.empty()) reason = "the list was not encoded";
    else if (common::FileReplacer::replace(file.string(), bytes.data(), bytes.size(), reason)) return true;
    common::Log::write(common::LogLevel::Info, "NotificationManager writeToPlist",
                       "Error writing to plist file " + fileName.toUtf8() + ". Error: " + reason);
    return false;
}

}  // namespace

bool NotificationListFile::exists(const std::filesystem::path& folder, const common::String& fileName) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / fileName.toUtf8(), error);
}

UserNotificationList NotificationListFile::read(const std::filesystem::path& folder, const common::String& fileName,
                                                platform::Date now) {
    UserNotificationList fallback(now, {});
    auto path = folder / fileName.toUtf8();
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    // A missing file ends here through `error`; one of exactly MaxBytes is still read.
    if (error || size > MaxBytes) return fallback;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened, such as one removed since its size was taken: its
    // stream has failbit without eofbit.
    if (!in.good() && !in.eof()) return fallback;
    std::string reason;
    auto list = UserNotificationList::fromPropertyList(bytes, reason);
    if (!list) {
        common::Log::write(common::LogLevel::Info, "NotificationManager readFromPlist",
                           "Error reading from plist file " + fileName.toUtf8() + ". Error: " + reason);
        return fallback;
    }
    return *list;
}

bool NotificationListFile::write(const UserNotificationList& list, const std::filesystem::path& folder,
                                 const common::String& fileName) {
    const std::filesystem::path file = folder / fileName.toUtf8();
    const auto lock = common::FileLock::wait(file.string());
    return writeWhole(list, file, fileName);
}

std::optional<UserNotificationList> NotificationListFile::writeChanges(const UserNotificationList& list,
                                                                       const UserNotificationList& base,
                                                                       const std::filesystem::path& folder,
                                                                       const common::String& fileName) {
    const std::filesystem::path file = folder / fileName.toUtf8();
    // Another program's write waits for this one's, and reads what it left.
    const auto lock = common::FileLock::wait(file.string());
    // With no usable file the merge starts from no records and the base's end, so the process's
    // own additions still get written.
    UserNotificationList merged = read(folder, fileName, base.lastEntryDate);
    merged.notifications = common::replayListChanges(std::move(merged.notifications), base.notifications,
                                                     list.notifications,
                                                     [](const UserNotification& n) { return n.identifier.toUtf8(); });
    // With a base end of 10 March, a list end of 12 March and 14 March on disk, 14 March stays.
    if (list.lastEntryDate != base.lastEntryDate) merged.lastEntryDate = std::max(merged.lastEntryDate, list.lastEntryDate);
    if (!writeWhole(merged, file, fileName)) return std::nullopt;
    return merged;
}

}  // namespace app
