/*
 * Settles which data folder a publication uses, in two steps. First the package name is cut out of
 * the definition by plain text search and checked as an identifier. Then that name is compared
 * with the claim file in the shared folder, which is written if absent. The claim file is the only
 * state kept between runs, so the same identity gets the same answer at a later start.
 */
#include "ApplicationCommon/PublicationFolder.h"

#include "ApplicationCommon/SupportFolders.h"
#include "common/lang/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {

/// The most of the definition read for its package name: the name stands near its start.
constexpr std::streamsize DefinitionHead = 1 << 20;
constexpr std::size_t LongestIdentity = 200;

// None means the file could not be opened; an empty file gives empty text. A file shorter than the
// limit is cut to the bytes actually read.
std::optional<std::string> readHead(const fs::path& file, std::streamsize most) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(most), '\0');
    in.read(text.data(), most);
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Writes the claim only where none is: of two publications starting at once, one claims.
bool writeClaim(const fs::path& claim, const std::string& identity) {
    const int descriptor = ::open(claim.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const bool written = ::write(descriptor, identity.data(), identity.size()) == static_cast<ssize_t>(identity.size());
    ::close(descriptor);
    return written;
}

} // namespace

// The name becomes part of a folder name, so "/" and empty parts must not pass. "org.kav.reader"
// has three parts and passes; "reader" has one, "a..b" fails at the second dot, and "org." ends
// with a part still to begin. Length is counted in UTF-8 bytes.
bool PublicationFolder::isIdentity(const common::String& text) {
    const std::string name = text.toUtf8();
    if (name.empty() || name.size() > LongestIdentity) return false;
    int parts = 0;
    bool partStart = true;
    for (const char c : name) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-') return false;
        if (partStart && (digit || c == '-')) return false;
        if (partStart) ++parts;
        partStart = false;
    }
    return !partStart && parts >= 2;
}

std::optional<common::String> PublicationFolder::identityOf(const fs::path& assetsFolder) {
    const auto text = readHead(assetsFolder / "Config.xml", DefinitionHead);
    if (!text) return std::nullopt;
    const std::string open = "<package>";
    const auto start = text->find(open);
    // A missing opening tag passes its npos on, so one check covers both tags.
    const auto end = start == std::string::npos ? start : text->find("</package>", start);
    if (end == std::string::npos) return std::nullopt;
    // For "<package>a.b</package>" at 0, the end is 12 and the tag 9 long, leaving 3 characters.
    const auto name = common::String::fromUtf8(trimmed(text->substr(start + open.size(), end - start - open.size())));
    if (!isIdentity(name)) {
        KAV_LOG_WARNING("PublicationFolder: the definition's package name is no identifier; the shared data folder is used");
        return std::nullopt;
    }
    return name;
}

common::String PublicationFolder::folderName(const fs::path& supportFolder, const std::optional<common::String>& identity) {
    const common::String& shared = applicationId();
    if (!identity || !isIdentity(*identity)) return shared;
    const fs::path sharedFolder = supportFolder / shared.toUtf8();
    const fs::path claim = sharedFolder / ClaimFileName;
    const std::string own = identity->toUtf8();
    // Reading past the longest identity keeps an overlong text from being cut down to a matching
    // name.
    auto claimed = readHead(claim, static_cast<std::streamsize>(LongestIdentity) + 2);
    if (!claimed) {
        std::error_code error;
        fs::create_directories(sharedFolder, error);
        if (writeClaim(claim, own)) {
            KAV_LOG_INFO("PublicationFolder: " + own + " keeps the data folder " + shared.toUtf8());
            return shared;
        }
        // Another program may have made the claim since the first read, perhaps for this same
        // identity, so its text decides.
        claimed = readHead(claim, static_cast<std::streamsize>(LongestIdentity) + 2);
    }
    if (claimed && trimmed(*claimed) == own) return shared;
    // Also reached when the claim can be neither written nor read.
    return shared + u"." + *identity;
}

} // namespace app
