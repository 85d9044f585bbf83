#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// What a font file holds, as the app's own text draws it.
struct FontFace {
    common::String postScriptName;
    common::String family;
    /// fontconfig's weight scale (80 regular, 200 bold).
    int weight = 0;
    bool italic = false;
};

/// The process's fonts: a publication's font files made known to the app's own text (labels,
/// buttons) alone, never to other programs. Registrations last for the process; pages keep
/// their own font faces. Main thread only.
class FontService {
public:
    /// The largest font file read.
    static constexpr std::uintmax_t MaxFileSize = 64u * 1024 * 1024;

    virtual ~FontService() = default;

    /// The process's service: fontconfig's until another is installed.
    static FontService& current();
    /// Installs the service (the caller keeps it alive); nullptr puts fontconfig's back.
    static void setCurrent(FontService* service);

    /// Why a font file name from a publication cannot be opened inside its folder; nothing
    /// when it is a plain file name there (no folder parts, no "..", not absolute, no NUL).
    static std::optional<std::string> badFileName(const common::String& name);
    /// The face of font bytes (the first face of a collection); nothing for bytes that are no
    /// font or a font without a PostScript name.
    static std::optional<FontFace> readFace(std::string_view bytes);

    /// Makes the font file `name` of `folder` known to the app's text and gives its face. A
    /// file registered before answers from memory; a failure (logged with its reason) is not
    /// kept, so the next call tries again.
    virtual std::optional<FontFace> registerFile(const std::filesystem::path& folder, const common::String& name) = 0;
    /// How many registrations changed the app's fonts.
    virtual std::uint64_t fontsChanged() const = 0;
};

}  // namespace platform
