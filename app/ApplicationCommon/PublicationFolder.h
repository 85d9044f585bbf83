#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <optional>

namespace app {

/// Which data folder a publication keeps its notes, place and settings in, by the identity its
/// definition gives (its package name). The folder named by the application id, which every
/// publication shared before, stays with the first publication that starts after that: it is
/// told so by the file PublicationFolder::ClaimFileName in it, whose text is that identity. Any
/// other publication gets "<application id>.<identity>". A publication without a usable identity
/// keeps the shared folder.
class PublicationFolder {
public:
    inline static const char* const ClaimFileName = "publication-identity";

    /// The package name of the definition "Config.xml" in the assets folder, when the definition
    /// is in plain text and the name is a dotted identifier (letters, digits, "_" and "-", no part
    /// beginning with a digit, at least two parts, at most 200 characters); none otherwise.
    static std::optional<common::String> identityOf(const std::filesystem::path& assetsFolder);
    /// Whether the text is such an identifier.
    static bool isIdentity(const common::String& text);

    /// The data folder's name for the identity under the support folder, claiming the shared
    /// folder for it when no publication has claimed it yet (the claim is written then).
    static common::String folderName(const std::filesystem::path& supportFolder,
                                     const std::optional<common::String>& identity);
};

}  // namespace app
