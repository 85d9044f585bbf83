#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <optional>

namespace app {

/// The application id: the id under which the desktop knows the app (its desktop file), and the
/// name of the data folder of the publication that had the app's data first (PublicationFolder).
const common::String& applicationId();

/// The name of the app's own folder inside the user's data folder for the publication that runs:
/// the application id until the process entry chooses the publication's (PublicationFolder).
const common::String& dataFolderName();
/// Sets the folder name (main thread, before the first folder is asked for); empty gives the
/// application id back.
void setDataFolderName(const common::String& name);

/// The user's application-support folder: $XDG_DATA_HOME when it is an absolute path, else
/// $HOME/.local/share; none when neither is set.
std::optional<std::filesystem::path> userApplicationSupportFolder();

/// The app's folder <support>/<data folder name>/<subfolder>, created with its parents when missing.
/// An empty subfolder names the application-id folder itself; "a/b" names a deeper folder. With
/// excludeFromBackup the folder is marked to stay out of backups at every call. None (logged)
/// when the folder cannot be found or made, or the subfolder would leave the app's folder.
std::optional<std::filesystem::path> getCreateSupportDirectory(const common::String& subfolder,
                                                               bool excludeFromBackup = false);

/// As getCreateSupportDirectory, a folder of this program alone among those over the data folder
/// (ProgramSlot): the subfolder's own name for a program alone, "<subfolder>-<n>" for the n-th.
std::optional<std::filesystem::path> getCreateOwnSupportDirectory(const common::String& subfolder,
                                                                  bool excludeFromBackup = false);

/// <support>/<bundle id>/<subfolder>, not created. A null bundle id means the data folder name.
/// None when there is no support folder or the names would leave it.
std::optional<std::filesystem::path> getSupportSubdirectoryUrl(const common::String& subfolder,
                                                               const common::String& bundleId = nullptr);

/// True when any item (file or folder) exists at that folder's path.
bool supportDirectoryExists(const common::String& subfolder, const common::String& bundleId = nullptr);

/// Copies the source item with all its contents to the support folder; the target on success,
/// none (not logged) when the copy fails, also when the target exists already.
std::optional<std::filesystem::path> copyDirectoryToSupport(const common::String& subfolder,
                                                            const common::String& bundleId,
                                                            const std::filesystem::path& source);

/// Removes the support folder with its contents when it exists; a failure is logged.
void removeDirectory(const common::String& subfolder, const common::String& bundleId = nullptr);

/// Removes the support folder when it exists, then copies the source there. When the removal
/// fails the old folder stays, nothing is copied and the result is none.
std::optional<std::filesystem::path> removeAndCopyDirectoryToSupport(const common::String& subfolder,
                                                                     const common::String& bundleId,
                                                                     const std::filesystem::path& source);

} // namespace app
