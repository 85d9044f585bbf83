#include "ApplicationCommon/SupportFolders.h"

#include "ApplicationCommon/FileHelpers.h"
#include "ApplicationCommon/ProgramSlot.h"
#include "ApplicationCommon/TextHelpers.h"
#include "common/lang/Log.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {

// The relative path <bundle id>[/<subfolder>]. Both come from the app, but a bundle id holding
// "/" or a subfolder that is absolute, holds "..", NUL or a backslash could leave the app's own
// folder, so such names give none.
std::optional<fs::path> relativeSupportPath(const common::String& subfolder, const common::String& bundleId) {
    const common::String& id = bundleId.isNull() ? dataFolderName() : bundleId;
    if (id.isEmpty() || id.contains(u'/') || id.contains(u'\0') || id == u"." || id == u"..") return std::nullopt;
    fs::path relative(id.toUtf8());
    if (subfolder.isNull() || subfolder.isEmpty()) return relative;
    if (subfolder.startsWith(u"/") || subfolder.contains(u'\0') || subfolder.contains(u'\\')) return std::nullopt;
    fs::path sub(subfolder.toUtf8());
    for (const auto& part : sub) {
        if (part == "..") return std::nullopt;
    }
    return relative / sub;
}

} // namespace

const common::String& applicationId() {
    // Made on first use, so that static objects elsewhere may ask for it.
    static const common::String id{u"org.kav.reader"};
    return id;
}

namespace {

common::String& chosenDataFolderName() {
    static common::String name = applicationId();
    return name;
}

} // namespace

const common::String& dataFolderName() { return chosenDataFolderName(); }

void setDataFolderName(const common::String& name) {
    chosenDataFolderName() = name.isNull() || name.isEmpty() ? applicationId() : name;
}

std::optional<fs::path> userApplicationSupportFolder() {
    // The base-directory convention ignores a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return fs::path(dataHome);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share";
    return std::nullopt;
}

namespace {

// The folder under the support folder; none, with the reason, when there is none.
std::optional<fs::path> supportPath(const common::String& subfolder, const common::String& bundleId,
                                    std::string& reason) {
    auto base = userApplicationSupportFolder();
    if (!base) {
        reason = "No path found for directory in domain. (DirectoryLocationDomain error 0)";
        return std::nullopt;
    }
    auto relative = relativeSupportPath(subfolder, bundleId);
    if (!relative) {
        reason = "refused folder name " + subfolder.toUtf8();
        return std::nullopt;
    }
    fs::path folder = (*base / *relative).lexically_normal();
    // "a/b/" names the same folder as "a/b".
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder;
}

} // namespace

std::optional<fs::path> getSupportSubdirectoryUrl(const common::String& subfolder, const common::String& bundleId) {
    std::string reason;
    auto folder = supportPath(subfolder, bundleId, reason);
    if (!folder && userApplicationSupportFolder()) KAV_LOG_WARNING(reason);
    return folder;
}

std::optional<fs::path> getCreateSupportDirectory(const common::String& subfolder, bool excludeFromBackup) {
    std::string reason;
    auto folder = supportPath(subfolder, nullptr, reason);
    if (!folder) {
        KAV_LOG_ERROR("Error on application Support Directory" + reason);
        return std::nullopt;
    }
    std::error_code error;
    fs::create_directories(*folder, error);
    if (error || !fs::is_directory(*folder)) {
        std::string description = error ? error.message() : "not a folder: " + folder->string();
        KAV_LOG_ERROR("Error on application Support Directory" + description);
        return std::nullopt;
    }
    if (excludeFromBackup && !addSkipBackupAttributeToItemAtURL(*folder)) {
        KAV_LOG_WARNING("Failed to exclude folder from backup");
    }
    return folder;
}

std::optional<fs::path> getCreateOwnSupportDirectory(const common::String& subfolder, bool excludeFromBackup) {
    // The programs over the data folder are counted in the data folder itself.
    const auto dataFolder = getCreateSupportDirectory(u"");
    if (!dataFolder) return std::nullopt;
    return getCreateSupportDirectory(ProgramSlot::ownName(*dataFolder, subfolder), excludeFromBackup);
}

bool supportDirectoryExists(const common::String& subfolder, const common::String& bundleId) {
    auto folder = getSupportSubdirectoryUrl(subfolder, bundleId);
    if (!folder) return false;
    std::error_code error;
    return fs::exists(fs::symlink_status(*folder, error));
}

std::optional<fs::path> copyDirectoryToSupport(const common::String& subfolder, const common::String& bundleId,
                                               const fs::path& source) {
    auto target = getSupportSubdirectoryUrl(subfolder, bundleId);
    if (!target) return std::nullopt;
    std::error_code error;
    // An existing target is a failure, as for a copy onto an existing item.
    if (fs::exists(fs::symlink_status(*target, error))) return std::nullopt;
    if (!fs::exists(source, error)) return std::nullopt;
    fs::create_directories(target->parent_path(), error);
    if (error) return std::nullopt;
    fs::copy(source, *target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        // Leave no half copy behind.
        std::error_code ignored;
        fs::remove_all(*target, ignored);
        return std::nullopt;
    }
    return target;
}

namespace {

// Removes the item with its contents; false (logged) when that fails.
bool removeItemLogged(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        KAV_LOG_ERROR("Failed to remove " + path.string() + "(Error: " + error.message() + ")");
        return false;
    }
    return true;
}

// Replaces a removal that must not leave a half-removed folder: the folder is first renamed
// aside in one step, so a failure leaves it whole; the renamed copy is removed afterwards.
bool moveAsideAndRemove(const fs::path& target) {
    fs::path aside = target;
    aside += ".removing-" + randomString(8).toUtf8();
    std::error_code error;
    fs::rename(target, aside, error);
    if (error) {
        KAV_LOG_ERROR("Failed to remove " + target.string() + "(Error: " + error.message() + ")");
        return false;
    }
    removeItemLogged(aside);
    return true;
}

} // namespace

void removeDirectory(const common::String& subfolder, const common::String& bundleId) {
    auto target = getSupportSubdirectoryUrl(subfolder, bundleId);
    if (!target || !supportDirectoryExists(subfolder, bundleId)) return;
    removeItemLogged(*target);
}

std::optional<fs::path> removeAndCopyDirectoryToSupport(const common::String& subfolder,
                                                        const common::String& bundleId, const fs::path& source) {
    auto target = getSupportSubdirectoryUrl(subfolder, bundleId);
    if (!target) return std::nullopt;
    if (supportDirectoryExists(subfolder, bundleId) && !moveAsideAndRemove(*target)) return std::nullopt;
    return copyDirectoryToSupport(subfolder, bundleId, source);
}

} // namespace app
