/*
 * Registers a font file in steps that end at the first failure: the name is checked, the folder
 * resolved, the file read within a size cap, its face read from the bytes, and the path then given
 * to fontconfig. Pango and the change count hear of it only after fontconfig has accepted the
 * file. Two maps remember successes, one by the folder and name as asked and one by resolved path.
 * A refusal is logged and not remembered, so asking again repeats the checks.
 */
#include "platform/text/FontconfigFontService.h"

#include "common/lang/Log.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform {

namespace {

/// The whole of a regular file of at most `cap` bytes, opened without following a link.
std::optional<std::string> readCapped(const std::filesystem::path& path, std::uintmax_t cap, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = "it cannot be opened (missing, or a link)";
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    // The type and size come from the open descriptor, so they describe the very file that is read
    // below, even if the path is renamed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > cap) {
        why = "it is larger than " + std::to_string(cap) + " bytes";
    } else {
        std::string read(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        // One read may return less than was asked, so the loop goes on from `done`. An end of file
        // before the expected size leaves `done` short and the result empty.
        while (done < read.size()) {
            const ssize_t got = ::read(fd, read.data() + done, read.size() - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        if (done == read.size()) {
            bytes = std::move(read);
        } else {
            why = "it could not be read whole";
        }
    }
    ::close(fd);
    return bytes;
}

/// Tells Pango's font map (GTK's text) that fontconfig's fonts changed.
void tellFontMap() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (map && PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
}

}  // namespace

std::optional<FontFace> FontconfigFontService::registerFile(const std::filesystem::path& folder,
                                                            const common::String& name) {
    const std::string shown = name.toUtf8();
    const auto asked = std::make_pair(folder.string(), shown);
    if (auto known = mAsked.find(asked); known != mAsked.end()) return known->second;
    if (auto bad = badFileName(name)) {
        KAV_LOG_WARNING("FontService: the font file \"" + shown + "\" is not used: " + *bad);
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path inside = std::filesystem::canonical(folder, error);
    if (error) {
        KAV_LOG_WARNING("FontService: the font file \"" + shown + "\" is not used: its folder is missing");
        return std::nullopt;
    }
    const std::filesystem::path path = inside / std::filesystem::path(shown);
    // Two spellings of one folder, such as "fonts" and "./fonts", miss each other in mAsked but
    // meet here under one canonical path, so the file is not added to fontconfig twice.
    if (auto known = mRegistered.find(path.string()); known != mRegistered.end()) {
        mAsked.emplace(asked, known->second);
        return known->second;
    }
    std::string why;
    auto bytes = readCapped(path, MaxFileSize, why);
    auto face = bytes ? readFace(*bytes) : std::nullopt;
    // With no bytes, `why` already holds readCapped's reason and must not be overwritten.
    if (bytes && !face) why = "it is no font, or one without a PostScript name";
    if (!face) {
        KAV_LOG_WARNING("FontService: the font file \"" + shown + "\" is not used: " + why);
        return std::nullopt;
    }
    if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()))) {
        KAV_LOG_WARNING("FontService: fontconfig did not take the font file \"" + shown + "\"");
        return std::nullopt;
    }
    tellFontMap();
    ++mChanges;
    mRegistered.emplace(path.string(), *face);
    mAsked.emplace(asked, *face);
    return face;
}

}  // namespace platform
